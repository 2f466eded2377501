/*
 * Drives the social sign-in through the bridge between the C++ Account and its Java side. A
 * properties file in the data folder decides what the network answers; login() starts the sign-in,
 * and the result comes from a Java thread to the installed delegate. The tests then read the
 * account and its friends back through the getters. They also cover how long a delegate must live,
 * which matters because it may uninstall itself in its own callback, and what an SDK that throws
 * leads to.
 */
#include "engine/io/Files.h"
#include "engine/jni/Jni.h"
#include "platform/Account.h"
#include "platform/SDKCenter.h"
#include "platform/SdkJniHelper.h"
#include "tests/platform/JavaHost.h"

namespace zavolo {
namespace {

namespace jni = engine::jni;

// The login screen's side of the sign-in: a counted delegate, as the screen is.
class SignIn : public Ref, public AccountDelegate {
public:
    std::vector<std::string> heard;
    // Runs inside the delegate's callback, so a test can change the installed delegate while the
    // bridge is still calling it.
    std::function<void()> onHeard;

    // A null error means success.
    void didLoginFinished(const char* error) override { hear(error ? std::string("failed: ") + error : "signed in"); }
    void didLoginCancel() override { hear("cancelled"); }
    void didLogoutFinished(_AccountLogoutFrom from) override { hear("signed out from " + std::to_string(from)); }

private:
    // Notes what it heard after its own reaction, which may drop it, as a screen goes on after its reaction.
    void hear(std::string what) {
        if (onHeard)
            onHeard();
        // Writes to a member after the reaction. If the bridge did not keep the delegate alive for
        // the whole callback, this would touch a destroyed object.
        heard.push_back(std::move(what));
    }
};

class SocialSignIn : public JavaTest {
protected:
    Account& account = *SDKCenter::getAccount();
    RefPtr<SignIn> screen = makeRef<SignIn>();

    SocialSignIn() { account.setDelegate(screen); }
    // The account is shared beyond this test, so the delegate is taken out again before the screen
    // goes.
    ~SocialSignIn() override { account.setDelegate(nullptr); }

    void writeAccount(std::string_view properties) {
        writeFile(files().writablePath() + "SocialAccount.properties", properties);
    }
    // Signs in and waits for the result, which comes from a Java thread.
    void signIn() {
        // Results from earlier sign-ins stay in the list, so only growth past this count shows
        // that the new one has arrived.
        const std::size_t before = screen->heard.size();
        account.login();
        ASSERT_TRUE(waitUntil([&] { return screen->heard.size() > before; }));
    }
};

TEST_F(SocialSignIn, TheAccountAndItsFriendsReachTheScreenWithRealUtf8) {
    writeAccount(
        "id=1000234\nname=Zo\\u00eb \\ud83c\\udccf\nemail=zoe@example.org\ngender=female\n"
        "profileImage=http\\://pictures.example.org/zoe.png\n"
        "friend.1.id=11\nfriend.1.name=\\u674e\\u96f7\nfriend.1.profileImage=http\\://p/11.png\n"
        "friend.2.id=12\nfriend.2.name=Ann\nfriend.2.middleName=B.\n"
        "friend.3.id=13\n");
    signIn();
    EXPECT_EQ(screen->heard, std::vector<std::string>{"signed in"});

    // A caller has to copy a text before it calls another getter: after getId() this same pointer
    // reads "1000234".
    const char* name = account.getName();
    EXPECT_STREQ(name, "Zoë 🃏");
    EXPECT_STREQ(account.getId(), "1000234");
    EXPECT_STREQ(name, "1000234") << "the getters share one buffer, as their callers know";
    EXPECT_STREQ(account.getEmail(), "zoe@example.org");
    EXPECT_STREQ(account.getProfileImage(), "http://pictures.example.org/zoe.png");
    EXPECT_STREQ(account.getFirstName(), "") << "a text the account lacks comes as a null String";

    ASSERT_EQ(account.getFriendCount(), 3);
    // The file numbers friends from 1, the getter from 0. An index outside the list gives null, as
    // the checks of -1 and 3 show.
    EXPECT_STREQ(account.getFriend(0)->getName(), "李雷");
    EXPECT_STREQ(account.getFriend(0)->getProfileIamge(), "http://p/11.png");
    EXPECT_STREQ(account.getFriend(1)->getMiddleName(), "B.");
    EXPECT_STREQ(account.getFriend(2)->getId(), "13");
    EXPECT_EQ(account.getFriend(-1), nullptr);
    EXPECT_EQ(account.getFriend(3), nullptr);

    writeAccount("id=7\nfriend.1.id=71\n");
    signIn();
    EXPECT_EQ(account.getFriendCount(), 1) << "each sign-in lists the friends anew";
}

TEST_F(SocialSignIn, FailureAndCancelReachTheScreenAndLeaveTheFriendsAlone) {
    // No account file has been written yet, so this first sign-in fails on the Java side.
    signIn();
    EXPECT_EQ(screen->heard.back(), "failed: No social account is set up on this device");

    writeAccount("id=5\nfriend.1.id=51\n");
    signIn();
    writeAccount("error=The network said no \\u2639\n");
    signIn();
    EXPECT_EQ(screen->heard.back(), "failed: The network said no ☹") << "the SDK's error passes unchanged";
    writeAccount("cancel=true\n");
    signIn();
    EXPECT_EQ(screen->heard.back(), "cancelled");
    EXPECT_EQ(account.getFriendCount(), 1) << "a failed sign-in rebuilds the list from what the SDK still lists";
}

TEST_F(SocialSignIn, SigningOutTellsTheScreenAtOnceAndASignOutFromJavaComesInTheNextFrame) {
    writeAccount("id=5\nfriend.1.id=51\n");
    signIn();
    account.logout();
    // Read without waiting: the program's own sign-out reaches the delegate before logout()
    // returns.
    EXPECT_EQ(screen->heard.back(), "signed out from 1");
    EXPECT_STREQ(account.getId(), "");

    const jni::LocalRef sdk = SdkJniHelper::getAccount();
    // Passes the int 2 as the origin of the sign-out. This one comes through Java, so the test has
    // to wait for a third entry after "signed in" and "signed out from 1".
    jni::callVoid(sdk.get(), Account::kClass, "signedOutElsewhere", "(I)V", {2});
    ASSERT_TRUE(waitUntil([&] { return screen->heard.size() == 3; }));
    EXPECT_EQ(screen->heard.back(), "signed out from 2");
    EXPECT_EQ(account.getFriendCount(), 1) << "signing out keeps the list until the login screen cleans it";
    account.clean();
    EXPECT_EQ(account.getFriendCount(), 0);
}

TEST_F(SocialSignIn, DelegatesAreRetainedWhileInstalledAndOneMayDropItselfFromItsCallback) {
    RefPtr<SignIn> other = makeRef<SignIn>();
    // One reference is the fixture's, the other the bridge's.
    EXPECT_EQ(screen->referenceCount(), 2);
    account.setDelegate(screen);
    EXPECT_EQ(screen->referenceCount(), 2) << "installing the same delegate again changes nothing";
    account.setDelegate(other);
    EXPECT_EQ(screen->referenceCount(), 1);
    EXPECT_EQ(other->referenceCount(), 2);

    // Held by the bridge alone, it is released from its own callback and must live until that returns.
    other->onHeard = [this] { account.setDelegate(nullptr); };
    // A bare pointer adds no reference, so the count of 1 is the bridge's alone. It must not be
    // used after login(), whose callback gives up that last reference.
    SignIn* const installed = other.get();
    other = nullptr;
    EXPECT_EQ(installed->referenceCount(), 1);
    account.login();
    // Waits on the account and not on the delegate, which may be gone by then.
    ASSERT_TRUE(waitUntil([&] { return account.getDelegate() == nullptr; }));

    // The program's own sign-out tells the delegate at once, which may drop itself there too.
    RefPtr<SignIn> signingOut = makeRef<SignIn>();
    account.setDelegate(signingOut);
    signingOut->onHeard = [this] { account.setDelegate(nullptr); };
    signingOut = nullptr;
    account.logout();
    EXPECT_EQ(account.getDelegate(), nullptr);
}

TEST_F(SocialSignIn, AFaultySdkAnswersNeutrallyAndLeavesNoExceptionPending) {
    // The class is named with slashes, as JNI expects. Its getName() throws: the caller gets an
    // empty text and the log gets the message.
    account.setDefaultAccountSDKByClassName("zavolo/tests/ThrowingAccount");
    EXPECT_STREQ(account.getName(), "");
    EXPECT_TRUE(logged("no name today"));
    writeAccount("id=5\nfriend.1.id=51\n");
    signIn();
    EXPECT_EQ(screen->heard.back(), "signed in");
    // The file lists one friend, but nothing of it comes through this SDK, while the sign-in
    // itself still succeeds.
    EXPECT_EQ(account.getFriendCount(), 0);
    // With an exception left pending, most further JNI calls would not be allowed on this thread.
    EXPECT_FALSE(jni::env()->ExceptionCheck());
    clearLog();
}

}  // namespace
}  // namespace zavolo
