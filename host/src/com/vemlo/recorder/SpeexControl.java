package com.vemlo.recorder;

import com.zavolo.host.Device;
import java.io.File;
import java.io.IOException;
import java.nio.file.Files;
import java.util.Arrays;
import java.util.concurrent.locks.LockSupport;
import javax.sound.sampled.AudioFormat;
import javax.sound.sampled.AudioSystem;
import javax.sound.sampled.LineUnavailableException;
import javax.sound.sampled.SourceDataLine;
import javax.sound.sampled.TargetDataLine;

/**
 * Records and plays the chat's voice clips. A recording listens to the microphone, or, where the setting
 * "device-recorder-wav" names a WAV file, to that file as if it were spoken at that moment; it ends when the program
 * stops it, when the file's sound has all been heard, or after 16 seconds, and is saved as a Speex clip. Its end is
 * always reported, with the clip's path, or with "" when nothing could be recorded; but a recording that a new one
 * replaces ends unheard, so that its report cannot reach the callback of the new one.
 *
 * <p>Starting and playing take a hand-shake: "beginStartRecord" and "beginPlayRecord" (GL thread) make the device
 * services' thread ask the native side, which answers on that thread by calling "startRecord" or "playRecord" with
 * the path it keeps.
 */
public final class SpeexControl {
    public static final String WAV_SETTING = "device-recorder-wav";
    public static final double LONGEST_SECONDS = 16;

    private static final SpeexControl INSTANCE = new SpeexControl();
    private static final int PIECES_A_SECOND = 50;

    private final Object lock = new Object();
    private File wavInput;
    /** A start has been asked for and the native side has not answered yet. */
    private boolean startAsked;
    private boolean stoppedBeforeStart;
    private Recording recording;
    private Thread recordingThread;
    private Playing playing;
    private Thread playingThread;

    private SpeexControl() {}

    public static SpeexControl getInstance() {
        return INSTANCE;
    }

    private static native void noticeBeginStartRecord();

    private static native void noticeBeginPlayRecord();

    private static native void noticeRecordFinish(String path);

    public void beginStartRecord() {
        String wav = Device.settingOf(WAV_SETTING);
        synchronized (lock) {
            wavInput = wav.isEmpty() ? null : new File(wav);
            startAsked = true;
            stoppedBeforeStart = false;
        }
        Device.post(SpeexControl::noticeBeginStartRecord);
    }

    public void beginPlayRecord() {
        Device.post(SpeexControl::noticeBeginPlayRecord);
    }

    /** Starts recording into `path`, ending a recording still running first. */
    public void startRecord(String path) {
        Recording started;
        synchronized (lock) {
            if (recording != null) {
                recording.replace();
            }
            started = new Recording(path == null ? "" : path, wavInput);
            startAsked = false;
            if (stoppedBeforeStart) {
                // Released before the hand-shake was done: it ends at once, and says so.
                started.stop();
                stoppedBeforeStart = false;
            }
            recording = started;
            recordingThread = new Thread(started::run, "voice recorder");
            recordingThread.setDaemon(true);
            recordingThread.start();
        }
    }

    /** Stops the recording that runs, and the one asked for whose start is still on its way. */
    public void stopRecord() {
        synchronized (lock) {
            if (recording != null) {
                recording.stop();
                recording = null;
            }
            if (startAsked) {
                stoppedBeforeStart = true;
            }
        }
    }

    /** Plays the clip at `path`, in place of one still playing. */
    public void playRecord(String path) {
        Playing started = new Playing(new File(path == null ? "" : path));
        synchronized (lock) {
            if (playing != null) {
                playing.stop();
            }
            playing = started;
            playingThread = new Thread(started::run, "voice player");
            playingThread.setDaemon(true);
            playingThread.start();
        }
    }

    public void stopPlay() {
        synchronized (lock) {
            if (playing != null) {
                playing.stop();
                playing = null;
            }
        }
    }

    /**
     * Stops recording and playing and waits, for at most `seconds`, until both have ended, so that nothing reports to
     * a program that has stopped. The launcher calls it as the client closes.
     */
    public void shutDown(double seconds) {
        Thread recorder;
        Thread player;
        synchronized (lock) {
            if (recording != null) {
                recording.replace();
                recording = null;
            }
            stopPlay();
            recorder = recordingThread;
            player = playingThread;
        }
        long deadline = System.nanoTime() + (long) (seconds * 1e9);
        try {
            for (Thread thread : new Thread[] {recorder, player}) {
                long left = deadline - System.nanoTime();
                if (thread != null && left > 0) {
                    thread.join(Math.max(1, left / 1_000_000));
                }
            }
        } catch (InterruptedException interrupted) {
            Thread.currentThread().interrupt();
        }
    }

    /** Where a recording's sound comes from, a twentieth of a second or so at a time. */
    private interface Source extends AutoCloseable {
        int sampleRate();

        /** The next samples, as soon as they have been heard; null when the source has no more. */
        short[] next();

        @Override void close();
    }

    /** A WAV file's sound, handed out at the pace at which it would be heard. */
    private static final class WavSource implements Source {
        private final Wav wav;
        private final int piece;
        private final long started = System.nanoTime();
        private int at;

        WavSource(Wav wav) {
            this.wav = wav;
            piece = Math.max(1, wav.sampleRate / PIECES_A_SECOND);
        }

        @Override
        public int sampleRate() {
            return wav.sampleRate;
        }

        @Override
        public short[] next() {
            if (at >= wav.samples.length) {
                return null;
            }
            int end = Math.min(wav.samples.length, at + piece);
            long heardAt = started + (long) (1e9 * end / wav.sampleRate);
            for (long wait; (wait = heardAt - System.nanoTime()) > 0;) {
                LockSupport.parkNanos(wait);
            }
            short[] samples = Arrays.copyOfRange(wav.samples, at, end);
            at = end;
            return samples;
        }

        @Override
        public void close() {}
    }

    /** The microphone, at the clips' own rate. */
    private static final class MicrophoneSource implements Source {
        private final TargetDataLine line;
        private final byte[] buffer = new byte[2 * SpeexCodec.SAMPLE_RATE / PIECES_A_SECOND];

        MicrophoneSource() throws LineUnavailableException {
            AudioFormat format = new AudioFormat(SpeexCodec.SAMPLE_RATE, 16, 1, true, false);
            line = AudioSystem.getTargetDataLine(format);
            line.open(format);
            line.start();
        }

        @Override
        public int sampleRate() {
            return SpeexCodec.SAMPLE_RATE;
        }

        @Override
        public short[] next() {
            int read = line.read(buffer, 0, buffer.length);
            if (read <= 0) {
                return null;
            }
            short[] samples = new short[read / 2];
            for (int i = 0; i < samples.length; ++i) {
                samples[i] = (short) ((buffer[2 * i] & 0xFF) | (buffer[2 * i + 1] << 8));
            }
            return samples;
        }

        @Override
        public void close() {
            line.stop();
            line.close();
        }
    }

    /** One recording, run on a thread of its own until it is stopped or its source ends. */
    private static final class Recording {
        private final String path;
        private final File wavInput;
        private volatile boolean stopped;
        private volatile boolean replaced;

        Recording(String path, File wavInput) {
            this.path = path;
            this.wavInput = wavInput;
        }

        void stop() {
            stopped = true;
        }

        void replace() {
            replaced = true;
            stopped = true;
        }

        void run() {
            String finished = "";
            try (Source source = open()) {
                if (source != null) {
                    Device.info("recorder: listening to " + (wavInput != null ? wavInput.getName() : "the microphone"));
                    short[] heard = listen(source);
                    finished = replaced ? "" : save(heard, source.sampleRate());
                }
            } finally {
                if (!replaced) {
                    noticeRecordFinish(finished);
                }
            }
        }

        private Source open() {
            if (wavInput != null) {
                try {
                    return new WavSource(Wav.read(wavInput));
                } catch (IOException unreadable) {
                    Device.error("recorder: " + unreadable.getMessage());
                    return null;
                }
            }
            try {
                return new MicrophoneSource();
            } catch (LineUnavailableException | IllegalArgumentException | SecurityException noMicrophone) {
                Device.warning("recorder: there is no microphone, and no setting " + WAV_SETTING);
                return null;
            }
        }

        private short[] listen(Source source) {
            int longest = (int) (LONGEST_SECONDS * source.sampleRate());
            short[] heard = new short[0];
            while (!stopped && heard.length < longest) {
                short[] next = source.next();
                if (next == null) {
                    break;
                }
                int kept = Math.min(next.length, longest - heard.length);
                heard = Arrays.copyOf(heard, heard.length + kept);
                System.arraycopy(next, 0, heard, heard.length - kept, kept);
            }
            return heard;
        }

        /** The clip's path once it is saved; "" when there is nothing to save or it cannot be. */
        private String save(short[] samples, int sampleRate) {
            byte[] clip = samples.length == 0 ? new byte[0] : SpeexCodec.encode(samples, sampleRate);
            if (clip == null || clip.length == 0 || path.isEmpty()) {
                return "";
            }
            File file = new File(path);
            try {
                File folder = file.getAbsoluteFile().getParentFile();
                if (!folder.isDirectory() && !folder.mkdirs()) {
                    throw new IOException("no folder " + folder);
                }
                Files.write(file.toPath(), clip);
            } catch (IOException unwritable) {
                Device.error("recorder: the clip cannot be saved: " + unwritable.getMessage());
                return "";
            }
            Device.info(String.format(
                "recorder: recorded %.2f s in %d bytes", (double) samples.length / sampleRate, clip.length));
            return path;
        }
    }

    /** One clip played on a thread of its own until it ends or is stopped. */
    private static final class Playing {
        private final File clip;
        private volatile boolean stopped;

        Playing(File clip) {
            this.clip = clip;
        }

        void stop() {
            stopped = true;
        }

        void run() {
            short[] samples;
            try {
                samples = SpeexCodec.decode(Files.readAllBytes(clip.toPath()));
            } catch (IOException unreadable) {
                Device.warning("recorder: there is no clip to play");
                return;
            }
            if (samples == null || samples.length == 0) {
                Device.warning("recorder: the file to play is no voice clip");
                return;
            }
            double seconds = (double) samples.length / SpeexCodec.SAMPLE_RATE;
            AudioFormat format = new AudioFormat(SpeexCodec.SAMPLE_RATE, 16, 1, true, false);
            try {
                SourceDataLine line = AudioSystem.getSourceDataLine(format);
                line.open(format);
                line.start();
                Device.info(String.format("recorder: playing a clip of %.2f s", seconds));
                byte[] bytes = new byte[2 * SpeexCodec.SAMPLE_RATE / PIECES_A_SECOND];
                for (int at = 0; at < samples.length && !stopped;) {
                    int count = Math.min(bytes.length / 2, samples.length - at);
                    for (int i = 0; i < count; ++i) {
                        bytes[2 * i] = (byte) samples[at + i];
                        bytes[2 * i + 1] = (byte) (samples[at + i] >> 8);
                    }
                    line.write(bytes, 0, 2 * count);
                    at += count;
                }
                if (!stopped) {
                    line.drain();
                }
                line.stop();
                line.close();
            } catch (LineUnavailableException | IllegalArgumentException | SecurityException noOutput) {
                Device.warning(String.format("recorder: no sound output to play a clip of %.2f s on", seconds));
            }
        }
    }
}
