/*
 * Drives the Me tab inside the running hall and checks what its widgets show, what its taps send
 * and which views they open. The fixture fills the shared UserData, connects to the loopback hall
 * server, opens MainView and taps the tab, so a test begins with the tab on screen. A test then
 * changes UserData, posts a notification or taps, and reads the widgets, the view stack or the
 * frames that the server received.
 */
#include "core/Languages.h"
#include "core/Notifications.h"
#include "core/util/Format.h"
#include "core/util/Util.h"
#include "core/view/MessageBox.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "hall/data/UserData.h"
#include "hall/ui/MainView.h"
#include "hall/ui/account/MyGroupView.h"
#include "protocol/hall/SendHallMsg.h"
#include "protocol/wire/HallMessages.h"
#include "tests/hall/ui/HallFixture.h"

namespace zavolo {
namespace {

// The Me tab as the hall shows it, for a signed-in user on a live hall connection.
class MyGroupViewTest : public HallRoad {
protected:
    // The user's fields are set before MainView opens, so the tab has them when it is first shown.
    // Gender 0 and the empty signature lead to the woman's picture and the default signature text
    // that the first test expects. The wait for one peer makes sure the server has taken the
    // connection, which the tests then address as peer 0.
    MyGroupViewTest() {
        UserData& me = *UserData::getInstance();
        me.setUserID(kMember);
        me.setUserName("River Queen");
        me.setGender(0);
        me.setSignature("");
        me.setScore(1500);
        me.setDiamond(12);
        EXPECT_TRUE(SendHallMsg::connectServer("127.0.0.1", hall.port()));
        EXPECT_TRUE(waitUntil([this] { return hall.peers() == 1; }));
        openAsRoot("MainView");
        tap("chb_me");
    }

    // The Me tab's own widget: other tab pages have some of the same names.
    Text* label(std::string_view name) const {
        // Gives null when there is no current view, no Me tab in it, or no Text of that name. The
        // tests use the result unchecked, so a name passed here must exist in the tab's layout.
        const Node* page = meTab(views().GetCurrentView());
        return page ? dynamic_cast<Text*>(page->descendantByName(name)) : nullptr;
    }
    // Depth-first search by type instead of by name. A null node comes straight back, so a missing
    // current view needs no check in the caller.
    static const Node* meTab(const Node* node) {
        if (!node || dynamic_cast<const MyGroupView*>(node))
            return node;
        for (const Node* child : node->children())
            if (const Node* found = meTab(child))
                return found;
        return nullptr;
    }
    // Expects MainView alone on the stack and leaves it that way, so calls can follow one another.
    // The view changes must settle before the stack is compared and again before the next tap.
    void openedBy(std::string_view control, const char* view) {
        tap(control);
        settle();
        EXPECT_EQ(stack(), (std::vector<std::string>{"MainView", view})) << control;
        views().Back(ViewManager::Default, 0);
        settle();
    }
};

TEST_F(MyGroupViewTest, ShowsTheUserAndFollowsEveryChange) {
    EXPECT_EQ(label("tfName")->string(), "River Queen");
    EXPECT_EQ(dynamic_cast<ImageView*>(find("imgGender"))->picture(), MyGroupView::kWomanPicture);
    EXPECT_EQ(label("tfIntroduce")->string(), text("DefaultSignatureTXT"));
    Text* signature = label("tfIntroduce");
    // The width is measured with the label's own font and size, so the check holds for any default
    // text. A text 150 wide, for example, must start at (750 - 150) / 2 = 300, give or take 1.
    const float width =
        Util::getUTF8StringWidth(signature->string().c_str(), signature->fontName().c_str(), signature->fontSize());
    EXPECT_NEAR(label("tfIntroduce")->worldBox().minX(), (750 - width) / 2, 1) << "a short signature is centred";
    EXPECT_EQ(label("tfDiamond")->string(), "12");
    EXPECT_EQ(label("tfFunCount")->string(), "1500");
    EXPECT_EQ(label("tfTtile")->string(), text("TabMe"));

    // Changes come while another tab is shown.
    tap("chb_contacts");
    UserData& me = *UserData::getInstance();
    me.setScore(2750);
    me.setDiamond(3);
    me.setGender(1);
    me.setSignature("Calls every river, folds every turn, and tells the whole table about it afterwards");
    // Posted after all four setters, so whoever reads UserData on this notification finds the new
    // values together.
    engine::post(notification::kUserInfoSettingUpdate);
    tap("chb_me");
    EXPECT_EQ(label("tfFunCount")->string(), "2750");
    EXPECT_EQ(label("tfDiamond")->string(), "3");
    EXPECT_EQ(dynamic_cast<ImageView*>(find("imgGender"))->picture(), MyGroupView::kManPicture);
    EXPECT_FLOAT_EQ(label("tfIntroduce")->position().x, 30) << "a wide signature starts where the layout put it";
    EXPECT_EQ(label("tfIntroduce")->lineCount(), 1) << "and is cut to its line";
    EXPECT_TRUE(label("tfIntroduce")->string().ends_with("...")) << label("tfIntroduce")->string();

    // A name too wide for its line, or one with tabs, is cut to that line instead of spilling onto the signature.
    for (const std::string& name : {std::string(40, 'W'), std::string("Ada\t\t\t\t\t\t\t\t\t\t\t\t&")}) {
        me.setUserName(name);
        engine::post(notification::kUserInfoSettingUpdate);
        // The height shows that the text did not wrap onto a second line. The byte count below
        // shows that it was really cut: for the 40-letter name, fewer than 40 bytes may remain,
        // including any dots added.
        EXPECT_LE(label("tfName")->textSize().height, label("tfName")->contentSize().height) << name;
        EXPECT_LT(label("tfName")->string().size(), name.size()) << name;
    }
}

TEST_F(MyGroupViewTest, TheDailyRewardIsAskedForOnceAndClaimedOnlyWhileItWaits) {
    ASSERT_TRUE(waitForFrames(0, 101, 4, 1));
    // The payload is the user's ID as four bytes, lowest first: 0x10 * 256 + 0x04 = 4100.
    EXPECT_EQ(lastFrame(0, 101, 4).payload, Bytes({0x04, 0x10, 0, 0}));
    auto* reward = dynamic_cast<Button*>(find("btnDailyReward"));

    tap("btnDailyReward");
    EXPECT_TRUE(showsMessage(text("MeRewardCollected")));
    // The message has to be closed before the button is tapped again, and the later check that no
    // message box shows depends on it too.
    tap("btn_center");

    // No notification is posted here: the setter alone must change the button's picture.
    UserData::getInstance()->setDailyRewardState(true);
    EXPECT_EQ(reward->normalPicture(), MyGroupView::kRewardClaimablePicture);
    tap("btnDailyReward");
    tap("btnDailyReward");
    ASSERT_TRUE(waitForFrames(0, 106, 5, 2)) << "each tap claims; the tab does not wait";

    UserData::getInstance()->setDailyRewardState(false);
    EXPECT_EQ(reward->normalPicture(), MyGroupView::kRewardClaimedPicture);
    // An amount of 0 must raise no message. This case comes before the 250 one, whose message box
    // would otherwise still be open when IsShow is checked.
    const wire::DailyRewardClaimed nothing{.amount = 0};
    engine::post(notification::kDailyRewardObtainUpdate, bytesOf(nothing));
    EXPECT_FALSE(MessageBox::IsShow());
    const wire::DailyRewardClaimed claimed{.amount = 250};
    engine::post(notification::kDailyRewardObtainUpdate, bytesOf(claimed));
    EXPECT_TRUE(showsMessage(formatText(text("MeRewardSuccessfully"), 250)));
}

TEST_F(MyGroupViewTest, ItsEntriesOpenTheProfileTheShopAndTheSettings) {
    openedBy("btnUserInfo", "SelfSettingView");
    openedBy("btnSettingSelf", "SelfSettingView");
    openedBy("btnShop", "ShopExchangeLayer");
    openedBy("btnSetting", "SettingView");
}

TEST_F(MyGroupViewTest, LooksFinishedInBothLanguages) {
    UserData::getInstance()->setDailyRewardState(true);
    saveScreen("MeTab_en");
    Languages::getInstance()->setLocalLanguage(Languages::kChinese);
    // Opening LoginView in between takes the old MainView off the root, so the tab opened next is
    // built with the new language.
    openAsRoot("LoginView");
    openAsRoot("MainView");
    tap("chb_me");
    UserData::getInstance()->setSignature("河牌必跟，转牌必弃");
    engine::post(notification::kUserInfoSettingUpdate);
    EXPECT_EQ(label("tfShop")->string(), "商城");
    saveScreen("MeTab_zh");
}

}  // namespace
}  // namespace zavolo
