package com.zavolo.host;

import com.lib.sdk.firebase.MyFirebaseInstanceIDService;
import com.qz.GamePlugin;
import com.vemlo.recorder.SpeexControl;
import java.io.File;
import java.net.URISyntaxException;
import java.nio.charset.StandardCharsets;
import java.util.Locale;
import java.util.concurrent.locks.LockSupport;
import java.util.regex.Pattern;

/**
 * Runs the client on the desktop. It loads the native library, starts the engine and the program on the main thread,
 * and then runs one frame per tick on that same thread, paced to the program's frame interval, until the window is
 * closed. After each frame it lets the plug-in follow the keyboard; the device services start with the program and
 * end before it.
 *
 * <p>With --offscreen it draws into memory and needs no display, for a run that the program drives by itself. The
 * process ends with the exit status that the program asks for, 0 when it asks for none.
 *
 * <p>The library is the system property "zavolo.library", or libzavolo.so beside the jar; the package (res and
 * configs) is "zavolo.package", or the folder "package" beside the jar's folder.
 */
public final class Launcher {
    private static final String USAGE =
        "Usage: java -jar zavolo.jar [--data DIR] [--overlay DIR] [--locale xx_YY] [--offscreen]";
    private static final Pattern LOCALE = Pattern.compile("[a-z]{2,3}(_[A-Z]{2})?");
    private static final float LONGEST_STEP = 0.25f;
    private static final double DEVICE_SHUT_DOWN_SECONDS = 2;

    private static native boolean start(
        byte[] packageFolder, byte[] overlayFolder, byte[] dataFolder, byte[] locale, boolean offscreen);

    private static native boolean frame(float elapsedSeconds);

    private static native float frameInterval();

    private static native int exitStatus();

    private static native void stop();

    /** What the command line asks for; an empty folder is the engine's default. */
    private static final class Options {
        String dataFolder = "";
        String overlayFolder = "";
        boolean offscreen = false;

        static Options parse(String[] args) {
            Options options = new Options();
            for (int i = 0; i < args.length; i++) {
                if (args[i].equals("--offscreen")) {
                    options.offscreen = true;
                    continue;
                }
                if (i + 1 == args.length) {
                    throw new IllegalArgumentException(args[i] + " needs a value");
                }
                String value = args[++i];
                switch (args[i - 1]) {
                    case "--data" -> options.dataFolder = absolute(value);
                    case "--overlay" -> options.overlayFolder = absolute(value);
                    case "--locale" -> Locale.setDefault(locale(value));
                    default -> throw new IllegalArgumentException("Unknown option " + args[i - 1]);
                }
            }
            return options;
        }

        private static String absolute(String folder) {
            return new File(folder).getAbsolutePath();
        }

        private static Locale locale(String name) {
            if (!LOCALE.matcher(name).matches()) {
                throw new IllegalArgumentException("A locale is written like en_US or zh_CN, not " + name);
            }
            return Locale.forLanguageTag(name.replace('_', '-'));
        }
    }

    public static void main(String[] args) {
        Options options;
        try {
            options = Options.parse(args);
        } catch (IllegalArgumentException error) {
            System.err.println(error.getMessage());
            System.err.println(USAGE);
            System.exit(2);
            return;
        }
        if (!options.offscreen && !hasDisplay()) {
            System.err.println("No display: set DISPLAY or run under Xvfb");
            System.exit(1);
        }

        File home = jarFolder();
        System.load(setting("zavolo.library", new File(home, "libzavolo.so")));
        String packageFolder = setting("zavolo.package", new File(home.getParentFile(), "package"));
        boolean started = start(utf8(packageFolder), utf8(options.overlayFolder), utf8(options.dataFolder),
                                utf8(Locale.getDefault().toString()), options.offscreen);
        if (started) {
            MyFirebaseInstanceIDService.start();
            runFrames();
        }
        // The device services report to the program, so they end before it does.
        SpeexControl.getInstance().shutDown(DEVICE_SHUT_DOWN_SECONDS);
        Device.shutDown(DEVICE_SHUT_DOWN_SECONDS);
        int status = started ? exitStatus() :
                        1;
                        stop();
                        if (!started) {
                            System.err.println("The client could not start; the lines above say why.");
                        }
                        System.exit(status);
                }

                /** A path from a system property, or the default, made absolute. */
                private static String setting(String property, File fallback) {
                    String value = System.getProperty(property);
                    if (value == null) {
                        return fallback.getAbsolutePath();
                    }
                    return new File(value).getAbsolutePath();
                }

                private static boolean hasDisplay() {
                    return !System.getenv().getOrDefault("DISPLAY", "").isEmpty()
                        || !System.getenv().getOrDefault("WAYLAND_DISPLAY", "").isEmpty();
                }

                /**
                 * Steps the engine by the time that really passed, so that animations keep time when a frame runs late,
                 * but never by more than a quarter of a second, so that a stall (a dragged window, a suspended machine)
                 * does not jump.
                 */
                private static void runFrames() {
                    long last = System.nanoTime() - nanos(frameInterval());
                    long deadline = System.nanoTime();
                    while (true) {
                        long now = System.nanoTime();
                        float elapsed = Math.min((now - last) / 1e9f, LONGEST_STEP);
                        last = now;
                        if (!frame(elapsed)) {
                            return;
                        }
                        GamePlugin.getInstance().followKeyboard();
                        long interval = nanos(frameInterval());
                        deadline += interval;
                        if (deadline < System.nanoTime() - interval) {
                            deadline = System.nanoTime();
                        }
                        for (long wait; (wait = deadline - System.nanoTime()) > 0;) {
                            LockSupport.parkNanos(wait);
                        }
                    }
                }

                private static long nanos(float seconds) {
                    return (long) (seconds * 1e9);
                }

                private static byte[] utf8(String text) {
                    return text.getBytes(StandardCharsets.UTF_8);
                }

                private static File jarFolder() {
                    try {
                        return new File(Launcher.class.getProtectionDomain().getCodeSource().getLocation().toURI())
                            .getParentFile();
                    } catch (URISyntaxException error) {
                        throw new IllegalStateException("The launcher cannot tell where its jar is", error);
                    }
                }
            }
