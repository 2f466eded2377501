package com.lib.x;

import com.zavolo.host.Device;
import java.io.File;
import java.io.IOException;
import java.io.Reader;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.util.ArrayList;
import java.util.List;
import java.util.Properties;
import java.util.UUID;

/**
 * The social-network sign-in. The desktop has no social network, so the account is the one written in
 * SocialAccount.properties in the data folder: "id", "name", "gender", "email", "firstName", "lastName", "locale",
 * "profileImage" (the picture's address), and friends as "friend.1.id", "friend.1.name" and so on from 1 up. An
 * "error" key makes the sign-in fail with its text, "cancel=true" stands for a user who gives up. The result comes
 * back through the native methods from the device services' thread.
 */
public class AccountSDK extends DesktopSDK {
    public static final String FILE = "SocialAccount.properties";

    /** One friend of the signed-in account. */
    public static final class Friend {
        private final String id;
        private final String profileImage;
        private final String name;
        private final String gender;
        private final String firstName;
        private final String middleName;
        private final String lastName;

        Friend(Properties account, String prefix) {
            id = account.getProperty(prefix + "id");
            profileImage = account.getProperty(prefix + "profileImage");
            name = account.getProperty(prefix + "name");
            gender = account.getProperty(prefix + "gender");
            firstName = account.getProperty(prefix + "firstName");
            middleName = account.getProperty(prefix + "middleName");
            lastName = account.getProperty(prefix + "lastName");
        }

        public String getId() {
            return id;
        }

        public String getProfileIamge() {
            return profileImage;
        }

        public String getName() {
            return name;
        }

        public String getGender() {
            return gender;
        }

        public String getFirstName() {
            return firstName;
        }

        public String getMiddleName() {
            return middleName;
        }

        public String getLastName() {
            return lastName;
        }
    }

    /** The signed-in account, or null; replaced whole, so readers on any thread see one account. */
    private volatile Properties account;
    private volatile List<Friend> friends = List.of();
    private volatile String sessionId;

    private static native void didLoginFinished(String error);

    private static native void didLogoutFinished(int from);

    private static native void didLoginCancel();

    @Override
    protected String name() {
        return "account SDK";
    }

    public void loginInGLThread() {
        File file = Device.file(FILE);
        Device.post(() -> signIn(file));
    }

    private void signIn(File file) {
        Properties read = new Properties();
        try (Reader reader = Files.newBufferedReader(file.toPath(), StandardCharsets.UTF_8)) {
            read.load(reader);
        } catch (IOException missing) {
            Device.warning("account SDK: no social account is set up (" + FILE + " in the data folder)");
            didLoginFinished("No social account is set up on this device");
            return;
        }
        if (Boolean.parseBoolean(read.getProperty("cancel"))) {
            didLoginCancel();
            return;
        }
        String error = read.getProperty("error", "");
        if (!error.isEmpty()) {
            didLoginFinished(error);
            return;
        }
        if (read.getProperty("id", "").isEmpty()) {
            didLoginFinished("The social account has no id");
            return;
        }
        List<Friend> listed = new ArrayList<>();
        for (int i = 1; read.getProperty("friend." + i + ".id") != null; ++i) {
            listed.add(new Friend(read, "friend." + i + "."));
        }
        friends = List.copyOf(listed);
        sessionId = UUID.randomUUID().toString();
        account = read;
        didLoginFinished(null);
    }

    /** Signs out here; the native side tells its delegate itself. */
    public void logoutInGLThread() {
        account = null;
        friends = List.of();
        sessionId = null;
    }

    /** Reports a sign-out that did not come from the program, such as an expired session, with its origin code. */
    public void signedOutElsewhere(int from) {
        logoutInGLThread();
        Device.post(() -> didLogoutFinished(from));
    }

    public void swtichAccountInGLThread() {
        logoutInGLThread();
        loginInGLThread();
    }

    public void gotoUserCetnerInGLThread() {
        Device.info("account SDK: the desktop has no user centre");
    }

    public void gotoBBSInGLThread() {
        Device.info("account SDK: the desktop has no forum");
    }

    public void gotoEnterAPPCetnerInGLThread() {
        Device.info("account SDK: the desktop has no application centre");
    }

    public void showToolbarInGLThread(boolean show) {
        showToolbarInGLThread(show, 0);
    }

    public void showToolbarInGLThread(boolean show, int place) {
        Device.info("account SDK: the desktop has no tool bar to " + (show ? "show" : "hide"));
    }

    private String text(String key) {
        Properties current = account;
        return current == null ? null : current.getProperty(key);
    }

    public String getName() {
        return text("name");
    }

    public String getAccountId() {
        return text("id");
    }

    public String getSessionId() {
        return account == null ? null : sessionId;
    }

    public String getGender() {
        return text("gender");
    }

    public String getFirstName() {
        return text("firstName");
    }

    public String getLastName() {
        return text("lastName");
    }

    public String getLocale() {
        return text("locale");
    }

    public String getEmail() {
        return text("email");
    }

    public String getProfileImage() {
        return text("profileImage");
    }

    public String getChannelId() {
        return "desktop";
    }

    public String getChannelName() {
        return "Desktop";
    }

    public String getAppId() {
        return text("appId");
    }

    public String getAppKey() {
        return text("appKey");
    }

    public int getFriendCount() {
        return friends.size();
    }

    /** The friend at `index`, or null out of range. */
    public Friend getFriend(int index) {
        List<Friend> current = friends;
        return index >= 0 && index < current.size() ? current.get(index) : null;
    }
}
