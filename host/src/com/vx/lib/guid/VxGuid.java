package com.vx.lib.guid;

import java.nio.ByteBuffer;
import java.nio.ByteOrder;
import java.util.UUID;

/** Makes the device GUID that the native client asks for. */
public final class VxGuid {
    private VxGuid() {}

    /** A new random GUID as 16 bytes, laid out as the native side reads them: its words in little-endian order. */
    public static byte[] randGuid() {
        UUID guid = UUID.randomUUID();
        long high = guid.getMostSignificantBits();
        ByteBuffer bytes = ByteBuffer.allocate(16).order(ByteOrder.LITTLE_ENDIAN);
        bytes.putInt((int) (high >>> 32));
        bytes.putShort((short) (high >>> 16));
        bytes.putShort((short) high);
        bytes.order(ByteOrder.BIG_ENDIAN).putLong(guid.getLeastSignificantBits());
        return bytes.array();
    }
}
