package com.lib.x;

import com.zavolo.host.Device;

/** Hands out the current SDK of each kind; the account SDK can be replaced by class name. Any thread. */
public final class SDKCenter {
    private static volatile AccountSDK account = new AccountSDK();
    private static final PurchaseSDK PURCHASE = new PurchaseSDK();
    private static final ShareSDK SHARE = new ShareSDK();
    private static final InviteSDK INVITE = new InviteSDK();
    private static final AppsFlyerSDK APPS_FLYER = new AppsFlyerSDK();
    private static final AnalysisSDK ANALYSIS = new AnalysisSDK();

    private SDKCenter() {}

    public static AccountSDK account() {
        return account;
    }

    public static PurchaseSDK purchase() {
        return PURCHASE;
    }

    public static ShareSDK share() {
        return SHARE;
    }

    public static InviteSDK invite() {
        return INVITE;
    }

    public static AppsFlyerSDK appsFlyer() {
        return APPS_FLYER;
    }

    public static AnalysisSDK analysis() {
        return ANALYSIS;
    }

    /**
     * Makes an instance of the account SDK class named with dots, as "com.lib.x.AccountSDK", the current one. A name
     * that is no account SDK keeps the current one.
     */
    public static void setDefaultAccountSDKByClassName(String className) {
        if (className == null || className.isEmpty()) {
            return;
        }
        try {
            Class<? extends AccountSDK> type = Class.forName(className).asSubclass(AccountSDK.class);
            account = type.getDeclaredConstructor().newInstance();
        } catch (ReflectiveOperationException | ClassCastException notAnAccount) {
            Device.warning("SDK centre: " + className + " is not an account SDK");
        }
    }
}
