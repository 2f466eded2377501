/*
 * Calls the account, invite, share, purchase, attribution and recorder singletons from C++ and
 * checks that each call reaches its Java SDK. Most of these calls return nothing, so the log that
 * the desktop SDKs write is read back as the evidence; where a call does return a value, that is
 * compared directly. Much of the input is null, unknown or not ASCII, to show that it crosses into
 * Java without leaving an exception behind. Work that ends later than its call is awaited with
 * waitUntil.
 */
#include "engine/jni/Jni.h"
#include "platform/Account.h"
#include "platform/Invite.h"
#include "platform/Purchase.h"
#include "platform/QzAppsFlyer.h"
#include "platform/QzSoundRecord.h"
#include "platform/SDKCenter.h"
#include "platform/SdkJniHelper.h"
#include "platform/Share.h"
#include "tests/platform/JavaHost.h"

namespace zavolo {
namespace {

namespace jni = engine::jni;

using OneWaySdks = JavaTest;

TEST_F(OneWaySdks, AttributionShareAndInviteReachTheirSdksWithTheirArguments) {
    QzAppsFlyer::getInstance()->afRegisterNotice(7);
    QzAppsFlyer::getInstance()->afLoginNotice(8);
    // One recharge has a null product and one a real name, since a null must arrive in Java as
    // null and is logged by that word. The prices 1.5 and 2.25 are exact in binary, so they print
    // without rounding digits.
    QzAppsFlyer::getInstance()->afRechaseNotice(9, 1.5F, nullptr);
    QzAppsFlyer::getInstance()->afRechaseNotice(9, 2.25F, "gold");
    SDKCenter::getInvite()->inviteFriendApp();
    Share& share = *SDKCenter::getShare();
    // The card is one character but four bytes in UTF-8 and two units in a Java string. The
    // expected 7 is six characters for "hello " plus one for the card, so bytes (10) or Java units
    // (8) would fail.
    share.shareText("hello 🂡", 1);
    // The last argument of each share call is its target. The targets run from 1 to 5, so a call
    // that ends up in the wrong Java method shows in the log.
    share.shareImage("title", nullptr, "/tmp/table.png", nullptr, nullptr, nullptr, nullptr, 0, 2);
    share.shareMusicURL(nullptr, nullptr, nullptr, nullptr, nullptr, 3);
    share.shareVideoURL("a", "b", "c", "d", 4);
    share.shareLinkURL("a", "b", "c", "d", "e", 5);

    // The whole log is compared, so an extra line or a changed order fails as well as a missing
    // one.
    EXPECT_EQ(logLines(), (std::vector<std::string>{
                              "[info] attribution SDK: registration of member 7",
                              "[info] attribution SDK: login of member 8",
                              "[info] attribution SDK: recharge of member 9, price 1.5, product null",
                              "[info] attribution SDK: recharge of member 9, price 2.25, product gold",
                              "[info] invite SDK: would invite friends to the application",
                              "[info] share SDK: would share a text of 7 characters with target 1",
                              "[info] share SDK: would share the picture /tmp/table.png with target 2",
                              "[info] share SDK: would share music with target 3",
                              "[info] share SDK: would share a video with target 4",
                              "[info] share SDK: would share a link with target 5",
                          }));
}

TEST_F(OneWaySdks, EverySdkIsPreparedOnceAndAnswersTheCommonCalls) {
    SDKCenter::getAccount()->prepare();
    SDKCenter::getInvite()->prepare();
    SDKCenter::getShare()->prepare();
    // This second call must log nothing. If it prepared the SDK again, another "invite SDK: ready"
    // would stand before the attribution line.
    SDKCenter::getInvite()->prepare();
    QzAppsFlyer::getInstance()->prepare();
    EXPECT_EQ(logLines(), (std::vector<std::string>{"[info] account SDK: ready", "[info] invite SDK: ready",
                                                    "[info] share SDK: ready", "[info] attribution SDK: ready"}));
    EXPECT_TRUE(SDKCenter::getAccount()->isDefault());

    Account& account = *SDKCenter::getAccount();
    account.setOtherInfo("key", "value");
    EXPECT_STREQ(account.getOtherInfo("key"), "value");
    // Setting null clears the value. EXPECT_STREQ tells a null pointer from an empty string, so
    // the next check also shows that the getter returns a real, empty string.
    account.setOtherInfo("key", nullptr);
    EXPECT_STREQ(account.getOtherInfo("key"), "");
    // A named function is called in steps: begin, add the parameters, call, end. A name the SDK
    // does not know gives a warning and no failure.
    account.callFuntionBegin();
    account.addFunctionParam("a", "1");
    account.callFunction("shareScore");
    account.callFunctionEnd();
    EXPECT_TRUE(logged("[warn] account SDK: offers no function shareScore"));
    clearLog();
}

TEST_F(OneWaySdks, TheSdkHelperTurnsSlashesIntoDotsAndAnswersNeutrallyForWhatIsMissing) {
    EXPECT_EQ(SdkJniHelper::dottedClassName("com/lib/x/AccountSDK"), "com.lib.x.AccountSDK");
    // Both references are held at the same time, so IsSameObject compares two live objects and a
    // different answer means that a new SDK was made.
    const jni::LocalRef before = SdkJniHelper::getAccount();
    SdkJniHelper::setDefaultXXXSDKByClassName("setDefaultAccountSDKByClassName", "com/lib/x/AccountSDK");
    const jni::LocalRef after = SdkJniHelper::getAccount();
    ASSERT_TRUE(before && after);
    EXPECT_FALSE(jni::env()->IsSameObject(before.get(), after.get())) << "a new account SDK of that class";
    SdkJniHelper::setDefaultXXXSDKByClassName("setDefaultAccountSDKByClassName", nullptr);
    SdkJniHelper::setDefaultXXXSDKByClassName("setDefaultAccountSDKByClassName", "no/such/Sdk");
    // The warning has the name with dots although it was passed with slashes, so the class name
    // was converted before the lookup.
    EXPECT_TRUE(logged("no.such.Sdk is not an account SDK"));

    EXPECT_EQ(SdkJniHelper::getXXXReturnString(nullptr, Account::kClass, "getName"), "");
    EXPECT_EQ(SdkJniHelper::getXXXReturnString(after.get(), Account::kClass, "noSuchMethod"), "");
    EXPECT_EQ(SdkJniHelper::getFriendCount(nullptr), 0);
    EXPECT_FALSE(SdkJniHelper::getFriend(after.get(), 5));
    EXPECT_FALSE(SdkJniHelper::isDefault(nullptr));
    EXPECT_TRUE(SdkJniHelper::getAnalysis());
    // In JNI a failed method lookup leaves an exception pending, and few calls are allowed until
    // it is cleared. This shows that none is left after the unknown method above.
    EXPECT_FALSE(jni::env()->ExceptionCheck());
    clearLog();
}

TEST_F(OneWaySdks, TheAccountsLesserCallsThePurchaseSettersAndStopPlayingReachJava) {
    Account& account = *SDKCenter::getAccount();
    account.swtichAccount();
    account.gotoUserCetner();
    account.gotoBBS();
    account.gotoEnterAPPCetner();
    account.showToolbar(true);
    account.showToolbar(false, 3);
    // Six calls were made, but five such lines are expected: the account switch starts a sign-in
    // instead, which is awaited below by its own message.
    EXPECT_EQ(
        std::ranges::count_if(
            logLines(), [](const std::string& line) { return line.find("the desktop has no") != std::string::npos; }),
        5);
    EXPECT_TRUE(waitUntil([this] { return logged("no social account is set up"); })) << "switching signs in anew";
    // The list calls all six getters before the loop compares the first text, so each returned
    // pointer has to stay valid through the later calls.
    for (const char* text : {account.getSessionId(), account.getGender(), account.getLastName(), account.getLocale(),
                             account.getAppId(), account.getAppKey()})
        EXPECT_STREQ(text, "") << "nobody is signed in yet";
    EXPECT_STREQ(account.getChannelId(), "desktop");
    EXPECT_STREQ(account.getChannelName(), "Desktop");

    Purchase& purchase = *SDKCenter::getPurchase();
    EXPECT_TRUE(purchase.isDefault());
    purchase.setOrderSerial("A-1");
    purchase.setPayId("pay");
    purchase.setGameUserServer("hall");
    purchase.setGameUserName("Zoë");
    purchase.setProductType("diamonds");
    purchase.callFuntionBegin();
    // Neither the null value nor the null function name has a result to compare; what counts is
    // that no Java exception is pending at the end.
    purchase.addFunctionParam("a", nullptr);
    purchase.callFunction(nullptr);
    purchase.callFunctionEnd();
    QzSoundRecord::getInstance()->stopPlay();
    EXPECT_FALSE(jni::env()->ExceptionCheck());
    clearLog();
}

}  // namespace
}  // namespace zavolo
