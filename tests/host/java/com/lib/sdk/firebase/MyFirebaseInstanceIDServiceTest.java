package com.lib.sdk.firebase;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.io.File;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.attribute.PosixFilePermissions;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;

class MyFirebaseInstanceIDServiceTest {
    @TempDir Path folder;

    @Test
    void aTokenIsMadeOnceForEachDataFolder() {
        File kept = folder.resolve("PushToken.txt").toFile();
        String token = MyFirebaseInstanceIDService.tokenOf(kept);
        assertTrue(token.matches("desktop-[0-9a-f]{64}"), token);
        assertEquals(token, MyFirebaseInstanceIDService.tokenOf(kept));
        assertNotEquals(token, MyFirebaseInstanceIDService.tokenOf(folder.resolve("other.txt").toFile()));
        assertEquals("", MyFirebaseInstanceIDService.tokenOf(folder.resolve("no/such/folder/PushToken.txt").toFile()));
    }

    @Test
    void theTokenIsReadableByItsOwnerAlone() throws IOException {
        File made = folder.resolve("PushToken.txt").toFile();
        MyFirebaseInstanceIDService.tokenOf(made);
        assertEquals("rw-------", PosixFilePermissions.toString(Files.getPosixFilePermissions(made.toPath())));

        // One that an earlier version left open to others is closed when it is read.
        Path open = folder.resolve("Open.txt");
        Files.writeString(open, "desktop-kept\n");
        Files.setPosixFilePermissions(open, PosixFilePermissions.fromString("rw-r--r--"));
        assertEquals("desktop-kept", MyFirebaseInstanceIDService.tokenOf(open.toFile()));
        assertEquals("rw-------", PosixFilePermissions.toString(Files.getPosixFilePermissions(open)));
    }
}
