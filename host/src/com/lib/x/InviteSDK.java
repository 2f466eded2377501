package com.lib.x;

import com.zavolo.host.Device;

/** Inviting friends to the application. The desktop has no friends to ask, so the invitation is written to the log. */
public class InviteSDK extends DesktopSDK {
    @Override
    protected String name() {
        return "invite SDK";
    }

    public void inviteFriendAppInGLThread() {
        Device.info("invite SDK: would invite friends to the application");
    }
}
