package com.lib.x;

import com.zavolo.host.Device;

/** Install attribution. The desktop has no attribution service, so each event is written to the log. */
public class AppsFlyerSDK extends DesktopSDK {
    @Override
    protected String name() {
        return "attribution SDK";
    }

    public void afRegisterNoticeInGLThread(int memberId) {
        Device.info("attribution SDK: registration of member " + memberId);
    }

    public void afLoginNoticeInGLThread(int memberId) {
        Device.info("attribution SDK: login of member " + memberId);
    }

    public void afRechaseNoticeInGLThread(int memberId, float price, String productId) {
        Device.info("attribution SDK: recharge of member " + memberId + ", price " + price + ", product " + productId);
    }
}
