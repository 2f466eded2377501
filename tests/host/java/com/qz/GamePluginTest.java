package com.qz;

import static org.junit.jupiter.api.Assertions.assertEquals;

import java.util.ArrayList;
import java.util.List;
import org.junit.jupiter.api.Test;

class GamePluginTest {
    private final List<String> reported = new ArrayList<>();
    private final GamePlugin plugin = new GamePlugin((visible, height) -> reported.add(visible + " " + height));

    @Test
    void aKeyboardWithAHeightIsReportedShownOnceAndHiddenOnce() {
        plugin.follow(true, 500);
        plugin.follow(true, 500);
        plugin.follow(false, 0);
        plugin.follow(false, 0);
        assertEquals(List.of("true 500", "false 0"), reported);
    }

    @Test
    void withNoHeightThereIsNoSoftKeyboardToReport() {
        for (int height : new int[] {0, -20}) {
            plugin.follow(true, height);
            plugin.follow(false, 0);
        }
        assertEquals(List.of(), reported);
        plugin.follow(true, 300);
        assertEquals(List.of("true 300"), reported, "a height set later shows the next one");
    }
}
