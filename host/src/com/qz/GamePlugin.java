package com.qz;

import com.zavolo.host.Device;

/**
 * What the device tells about this build, and the soft keyboard. The desktop types on its own keyboard, which covers
 * nothing, so the keyboard counts as shown while a text field has it and its height, in design points, is the setting
 * "device-keyboard-height" (0 when unset; a phone's would be about 500). Each change is reported from the device
 * services' thread, as a phone reports it from its own.
 */
public final class GamePlugin {
    public static final int VERSION_CODE = 1;
    public static final String VERSION_NAME = "1.0.0";
    public static final String EDITION = "desktop";
    public static final String KEYBOARD_HEIGHT_SETTING = "device-keyboard-height";

    private static final GamePlugin INSTANCE = new GamePlugin();

    private boolean keyboardShown;

    private GamePlugin() {}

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
        if (wanted == keyboardShown) {
            return;
        }
        keyboardShown = wanted;
        int height = wanted ? Math.max(0, Device.intSettingOf(KEYBOARD_HEIGHT_SETTING, 0)) : 0;
        Device.post(() -> didSoftKeyBoardVisibleFinish(wanted, height));
    }
}
