package com.lib.x;

import com.zavolo.host.Device;

/** Sharing. The desktop has nobody to share with, so each request is written to the log, with what it would share. */
public class ShareSDK extends DesktopSDK {
    @Override
    protected String name() {
        return "share SDK";
    }

    private static void shared(String what, int target) {
        Device.info("share SDK: would share " + what + " with target " + target);
    }

    public void shareTextInGLThread(String text, int target) {
        shared("a text of " + (text == null ? 0 : text.codePointCount(0, text.length())) + " characters", target);
    }

    public void shareImageInGLThread(String title, String description, String imagePath, String thumbPath, String url,
        String extra, String tag, int kind, int target) {
        shared("the picture " + imagePath, target);
    }

    public void shareMusicURLInGLThread(
        String title, String description, String musicUrl, String thumbPath, String url, int target) {
        shared("music", target);
    }

    public void shareVideoURLInGLThread(
        String title, String description, String videoUrl, String thumbPath, int target) {
        shared("a video", target);
    }

    public void shareLinkURLInGLThread(
        String title, String description, String url, String thumbPath, String tag, int target) {
        shared("a link", target);
    }
}
