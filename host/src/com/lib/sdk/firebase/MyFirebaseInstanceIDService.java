package com.lib.sdk.firebase;

import com.zavolo.host.Device;
import java.io.File;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.attribute.PosixFilePermission;
import java.nio.file.attribute.PosixFilePermissions;
import java.security.SecureRandom;
import java.util.HexFormat;
import java.util.Set;

/**
 * The push service's token for this device. The desktop has no push service, so the token is made once for each data
 * folder, kept in PushToken.txt there, and handed to the native side each time the service starts, from the device
 * services' thread, as a push service hands over each token that it issues. Like every file in the data folder, it
 * is readable by its owner alone.
 */
public final class MyFirebaseInstanceIDService {
    public static final String FILE = "PushToken.txt";
    private static final int TOKEN_BYTES = 32;
    private static final Set<PosixFilePermission> OWNER_ONLY = PosixFilePermissions.fromString("rw-------");

    private MyFirebaseInstanceIDService() {}

    private static native void noticeFireBaseInstanceIDService(String token);

    /** Hands the data folder's token over, making it first when there is none. Any thread. */
    public static void start() {
        Device.post(() -> {
            String token = tokenOf(Device.file(FILE));
            if (!token.isEmpty()) {
                noticeFireBaseInstanceIDService(token);
            }
        });
    }

    /** The token kept in `file`, made and kept there when the file holds none; "" when it cannot be kept. */
    static String tokenOf(File file) {
        try {
            if (file.isFile()) {
                String kept = Files.readString(file.toPath(), StandardCharsets.UTF_8).strip();
                if (!kept.isEmpty()) {
                    // One kept by an earlier version may be readable by others.
                    Files.setPosixFilePermissions(file.toPath(), OWNER_ONLY);
                    return kept;
                }
            }
            byte[] random = new byte[TOKEN_BYTES];
            new SecureRandom().nextBytes(random);
            String token = "desktop-" + HexFormat.of().formatHex(random);
            // Made private before the token is in it.
            Path partial = Path.of(file.getPath() + ".new");
            Files.deleteIfExists(partial);
            Files.createFile(partial, PosixFilePermissions.asFileAttribute(OWNER_ONLY));
            Files.writeString(partial, token + "\n", StandardCharsets.UTF_8);
            if (!partial.toFile().renameTo(file)) {
                throw new IOException("cannot replace " + file.getName());
            }
            return token;
        } catch (IOException unwritable) {
            Device.error("push service: the token cannot be kept: " + unwritable.getMessage());
            return "";
        }
    }
}
