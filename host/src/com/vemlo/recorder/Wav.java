package com.vemlo.recorder;

import java.io.File;
import java.io.IOException;
import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import javax.sound.sampled.AudioFormat;
import javax.sound.sampled.AudioInputStream;
import javax.sound.sampled.AudioSystem;
import javax.sound.sampled.UnsupportedAudioFileException;

/** The sound of a WAV file as mono 16-bit samples at the file's own rate. */
public final class Wav {
    public final short[] samples;
    public final int sampleRate;

    private Wav(short[] samples, int sampleRate) {
        this.samples = samples;
        this.sampleRate = sampleRate;
    }

    /** Reads a PCM WAV file of any sample size and channel count; the channels are mixed into one. */
    public static Wav read(File file) throws IOException {
        try (AudioInputStream source = AudioSystem.getAudioInputStream(file)) {
            AudioFormat given = source.getFormat();
            int channels = Math.max(1, given.getChannels());
            AudioFormat wanted = new AudioFormat(AudioFormat.Encoding.PCM_SIGNED, given.getSampleRate(), 16, channels,
                2 * channels, given.getSampleRate(), false);
            try (AudioInputStream pcm = AudioSystem.getAudioInputStream(wanted, source)) {
                ByteBuffer bytes = ByteBuffer.wrap(pcm.readAllBytes()).order(ByteOrder.LITTLE_ENDIAN);
                short[] mono = new short[bytes.remaining() / (2 * channels)];
                for (int i = 0; i < mono.length; ++i) {
                    int sum = 0;
                    for (int channel = 0; channel < channels; ++channel) {
                        sum += bytes.getShort();
                    }
                    mono[i] = (short) (sum / channels);
                }
                return new Wav(mono, Math.round(given.getSampleRate()));
            }
        } catch (UnsupportedAudioFileException | IllegalArgumentException notPcm) {
            throw new IOException(file.getName() + " is not a PCM WAV file", notPcm);
        }
    }
}
