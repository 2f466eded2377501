package com.vemlo.recorder;

/** The coding of voice clips, which the native side does: Speex at 8 kHz; decoding gives as many samples as went in. */
public final class SpeexCodec {
    public static final int SAMPLE_RATE = 8000;

    private SpeexCodec() {}

    /** A clip of mono 16-bit samples at `sampleRate` Hz; empty for no samples. */
    public static native byte[] encode(short[] samples, int sampleRate);

    /** The mono 16-bit samples at 8 kHz of a clip; empty for bytes that are not one. */
    public static native short[] decode(byte[] clip);
}
