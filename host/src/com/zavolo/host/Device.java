package com.zavolo.host;

import java.io.File;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.TimeUnit;

/**
 * What the desktop's device services share: the thread on which they do their work and report to the native side, as
 * a phone's services report from threads of their own, and the engine's folder, settings and log.
 *
 * <p>The settings are the engine's: a key that the data folder's Settings.xml does not hold has the value in the
 * package's configs/Settings.xml (an overlay's copy wins). They are read on the GL thread only, that is from the
 * methods that the native side calls.
 */
public final class Device {
    private static final Object LOCK = new Object();
    private static ExecutorService services;

    private Device() {}

    private static native String writablePath();

    private static native String setting(String key);

    private static native boolean keyboardWanted();

    private static native void log(int level, String line);

    /** Runs `work` on the device services' thread, after the work given before it. */
    public static void post(Runnable work) {
        synchronized (LOCK) {
            if (services == null) {
                services = Executors.newSingleThreadExecutor(task -> {
                    Thread thread = new Thread(task, "device services");
                    thread.setDaemon(true);
                    return thread;
                });
            }
            services.execute(() -> {
                try {
                    work.run();
                } catch (RuntimeException | LinkageError error) {
                    error("device services: " + error);
                }
            });
        }
    }

    /** Lets the work posted so far finish, for at most `seconds`, and ends the thread. */
    public static void shutDown(double seconds) {
        ExecutorService ending;
        synchronized (LOCK) {
            ending = services;
            services = null;
        }
        if (ending == null) {
            return;
        }
        ending.shutdown();
        try {
            ending.awaitTermination((long) (seconds * 1000), TimeUnit.MILLISECONDS);
        } catch (InterruptedException interrupted) {
            Thread.currentThread().interrupt();
        }
    }

    /** The engine's writable folder, which holds its settings; any thread once the engine runs. */
    public static File folder() {
        return new File(writablePath());
    }

    /** A file in the writable folder. */
    public static File file(String name) {
        return new File(folder(), name);
    }

    /** The engine's setting `key`, "" when it has none. GL thread. */
    public static String settingOf(String key) {
        String value = setting(key);
        return value == null ? "" : value.trim();
    }

    /** A whole-number setting, `fallback` when it is missing or not a number. GL thread. */
    public static int intSettingOf(String key, int fallback) {
        try {
            return Integer.parseInt(settingOf(key));
        } catch (NumberFormatException notANumber) {
            return fallback;
        }
    }

    /** Whether a text field has the keyboard. GL thread. */
    public static boolean isKeyboardWanted() {
        return keyboardWanted();
    }

    public static void info(String line) {
        write(0, line);
    }

    public static void warning(String line) {
        write(1, line);
    }

    public static void error(String line) {
        write(2, line);
    }

    /** A line in the engine's log; on standard error when no library has been loaded, as in the Java tests. */
    private static void write(int level, String line) {
        try {
            log(level, line);
        } catch (UnsatisfiedLinkError noLibrary) {
            System.err.println(line);
        }
    }
}
