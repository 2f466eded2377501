package com.lib.sdk.firebase;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.io.File;
import java.nio.file.Path;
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
}
