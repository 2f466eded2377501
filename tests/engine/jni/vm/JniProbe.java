package zavolo.tests;

import java.lang.ref.WeakReference;
import java.util.ArrayList;
import java.util.List;

// What the JNI tests call: it echoes, counts and fails on request.
public final class JniProbe {
    private static final List<WeakReference<String>> made = new ArrayList<>();
    private static String lastText = "";
    private static long lastSum;

    public static void remember(String text, int number, boolean flag, long big) {
        lastText = text;
        lastSum = number + (flag ? 1 : 0) + big;
    }

    public static String lastText() {
        return lastText;
    }

    public static long lastSum() {
        return lastSum;
    }

    public static String echo(String text) {
        return text;
    }

    public static int codePoints(String text) {
        return text.codePointCount(0, text.length());
    }

    public static boolean isSpade(String text) {
        return text.equals("\u2660");
    }

    public static String cards() {
        return "\uD83C\uDCA1 A\u2660 \u4E2D";
    }

    public static String nothing() {
        return null;
    }

    public static int fail(String why) {
        throw new IllegalStateException(why);
    }

    public static String make(int number) {
        String text = new String("made " + number);
        made.add(new WeakReference<>(text));
        return text;
    }

    // How many of the strings made since the last call something still holds.
    public static int stillReachable() {
        System.gc();
        int reachable = 0;
        for (WeakReference<String> reference : made) {
            if (reference.get() != null)
                ++reachable;
        }
        made.clear();
        return reachable;
    }

    public static int threads() {
        return Thread.activeCount();
    }

    // An object to call methods on: it keeps what it was given.
    public static final class Seat {
        private String player;
        private float stake;

        public void take(String who, float amount) {
            player = who;
            stake = amount;
        }

        public String player() {
            return player;
        }

        public boolean isEmpty() {
            return player == null;
        }

        public int cents() {
            return Math.round(stake * 100);
        }

        public Seat next() {
            Seat seat = new Seat();
            seat.player = player == null ? null : player + "'";
            return seat;
        }

        public void fail() {
            throw new IllegalArgumentException("no seat");
        }
    }

    public static Seat seat() {
        return new Seat();
    }

    public static Seat noSeat() {
        return null;
    }

    private static native int nativeAdd(int a, int b);

    public static int add(int a, int b) {
        return nativeAdd(a, b);
    }
}
