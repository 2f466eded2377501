package com;

import java.io.File;

/**
 * What the native crash handler calls on the crashed thread once it has written a minidump. On a device this would
 * send the logs; the desktop has nowhere to send them to, so it says which dump is waiting and where.
 */
public final class Tool {
    private Tool() {}

    /** The folder that the native crash handler writes its dumps into. */
    private static native String dumpFolder();

    public static void autoSendLog() {
        File folder = new File(dumpFolder());
        File newest = null;
        File[] dumps = folder.listFiles((unused, name) -> name.endsWith(".dmp"));
        for (File dump : dumps == null ? new File[0] : dumps) {
            if (newest == null || dump.lastModified() > newest.lastModified()) {
                newest = dump;
            }
        }
        if (newest == null) {
            System.err.println("autoSendLog: the client crashed and left no crash dump in " + folder);
        } else {
            System.err.println(
                "autoSendLog: the client crashed; its crash dump " + newest.getName() + " is in " + folder);
        }
        System.err.flush();
    }
}
