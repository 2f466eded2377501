package com.vemlo.recorder;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;

import java.io.ByteArrayInputStream;
import java.io.File;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import javax.sound.sampled.AudioFileFormat;
import javax.sound.sampled.AudioFormat;
import javax.sound.sampled.AudioInputStream;
import javax.sound.sampled.AudioSystem;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;

class WavTest {
    @TempDir Path folder;

    private File wav(byte[] frames, AudioFormat format) throws IOException {
        File file = folder.resolve("speech.wav").toFile();
        AudioInputStream stream =
            new AudioInputStream(new ByteArrayInputStream(frames), format, frames.length / format.getFrameSize());
        AudioSystem.write(stream, AudioFileFormat.Type.WAVE, file);
        return file;
    }

    @Test
    void stereoIsMixedIntoOneChannelAtTheFilesRate() throws IOException {
        byte[] frames = {0x10, 0x00, 0x30, 0x00, (byte) 0xF0, (byte) 0xFF, 0x10, 0x00};
        Wav read = Wav.read(wav(frames, new AudioFormat(22050, 16, 2, true, false)));
        assertEquals(22050, read.sampleRate);
        assertArrayEquals(new short[] {0x20, 0}, read.samples);
    }

    @Test
    void eightBitSoundIsWidenedAndAnythingElseIsRefused() throws IOException {
        Wav read = Wav.read(wav(new byte[] {(byte) 0x80, (byte) 0xC0}, new AudioFormat(8000, 8, 1, false, false)));
        assertEquals(2, read.samples.length);
        assertEquals(0, read.samples[0] >> 8);
        assertEquals(0x40, read.samples[1] >> 8, "a quarter of the way up stays a quarter of the way up");
        File text = folder.resolve("notes.wav").toFile();
        Files.writeString(text.toPath(), "RIFF and nothing else");
        assertThrows(IOException.class, () -> Wav.read(text));
    }
}
