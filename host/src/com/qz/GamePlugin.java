package com.qz;

import com.zavolo.host.Device;

/**
 * What the device tells about this build, and the soft keyboard. The desktop types on its own keyboard, which covers
 * nothing: a soft keyboard is reported only where the setting "device-keyboard-height" gives it a height, in design
 * points (a phone's would be about 500), shown while a text field has the keyboard. With no height there is no soft
 * keyboard, and nothing is reported. Each change is reported from the device services' thread, as a phone reports it
 * from its own.
 */
public final class GamePlugin {
    public static final int VERSION_CODE = 1;
    public static final String VERSION_NAME = "1.0.0";
    public static final String EDITION = "desktop";
    public static final String KEYBOARD_HEIGHT_SETTING = "device-keyboard-height";

    private static final GamePlugin INSTANCE =
        new GamePlugin((visible, height) -> Device.post(() -> didSoftKeyBoardVisibleFinish(visible, height)));

    /** Where the keyboard's comings and goings are told. */
    interface KeyboardReports {
        void report(boolean visible, int height);
    }

    private final KeyboardReports reports;
    private boolean keyboardShown;

    GamePlugin(KeyboardReports reports) {
        this.reports = reports;
    }

    public static GamePlugin getInstance() {
        return INSTANCE;
    }

    private static native void didSoftKeyBoardVisibleFinish(boolean visible, int keyHeight);

    public int getVersionCode() {
        return VERSION_CODE;
    }

    public String getGameEdition() {
        return EDITION;
    }

    public String getVersionName() {
        return VERSION_NAME;
    }

    /** Reports the keyboard when it has come or gone since the last call. The launcher calls it after each frame. */
    public void followKeyboard() {
        boolean wanted = Device.isKeyboardWanted();
        if (wanted != keyboardShown) {
            follow(wanted, wanted ? Device.intSettingOf(KEYBOARD_HEIGHT_SETTING, 0) : 0);
        }
    }

    /**
     * A text field has taken the keyboard (`wanted`) or given it up: a soft keyboard of `height` shows or hides. One
     * of no height is none, so it is neither shown nor, later, hidden.
     */
    void follow(boolean wanted, int height) {
        if (wanted == keyboardShown) {
            return;
        }
        if (wanted && height <= 0) {
            return;
        }
        keyboardShown = wanted;
        reports.report(wanted, wanted ? height : 0);
    }
}
