/*
 * Calls the platform bridges one after another in a process with no JVM: queries must give an
 * empty string, zero, false or null, and commands must simply return. The three frames stepped at
 * the end give anything those calls left pending a chance to run before the test is over.
 */
#include "engine/jni/Jni.h"
#include "platform/Account.h"
#include "platform/Contact.h"
#include "platform/Invite.h"
#include "platform/Purchase.h"
#include "platform/QzAppsFlyer.h"
#include "platform/QzSoundRecord.h"
#include "platform/SDKCenter.h"
#include "platform/SdkJniHelper.h"
#include "platform/Share.h"
#include "platform/VxPhoto.h"
#include "tests/support/EngineTest.h"

namespace zavolo {
namespace {

// Where no JVM runs, as in every test but those of the Java host, each bridge answers its neutral value.
using WithoutAJvm = EngineTest;

TEST_F(WithoutAJvm, EveryBridgeAnswersNeutrallyAndAsksNothing) {
    // The neutral values below hold only without a JVM, so the test stops here if one is present.
    ASSERT_FALSE(engine::jni::isAvailable());
    Account& account = *SDKCenter::getAccount();
    account.prepare();
    account.login();
    account.logout();
    EXPECT_FALSE(account.isDefault());
    EXPECT_STREQ(account.getName(), "");
    EXPECT_STREQ(account.getOtherInfo("key"), "");
    EXPECT_EQ(account.getFriendCount(), 0);

    Purchase& purchase = *SDKCenter::getPurchase();
    purchase.setPrice(6);
    EXPECT_EQ(purchase.getPrice(), 0) << "no SDK took the price";
    purchase.startPurchase();
    SDKCenter::getShare()->shareText("text", 1);
    SDKCenter::getInvite()->inviteFriendApp();
    QzAppsFlyer::getInstance()->afRechaseNotice(1, 2, "p");
    EXPECT_FALSE(SdkJniHelper::getAccount());

    Contact::getInstance()->getContactList();
    EXPECT_EQ(Contact::getInstance()->getContactCount(), 0);
    VxPhoto::getInstance()->openPhoto(1, 1, 200, 200);
    // The callback fails the test if it is ever called, including during the frames stepped below.
    QzSoundRecord::getInstance()->startRecord("/nowhere", [](const char*) { FAIL() << "nothing records"; });
    step(3);
    clearLog();
}

}  // namespace
}  // namespace zavolo
