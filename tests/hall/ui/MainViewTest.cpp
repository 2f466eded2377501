/*
 * Runs the hall's main view on the loopback servers and checks its tabs, unread marks, drag
 * measuring, and its response to reconnects and forced log-outs. The fixture signs in a user and
 * opens the view before each test. Tests then act by touches, by changing the data managers'
 * counts or by posting the notifications that the network side would post. Effects on the
 * connection are awaited at the frame server, since they reach it on another thread.
 */
#include <limits>

#include "core/Languages.h"
#include "core/Notifications.h"
#include "core/view/MessageBox.h"
#include "core/view/RedSign.h"
#include "core/view/ViewData.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "hall/data/UserData.h"
#include "hall/data/clubs/ClubDataManager.h"
#include "hall/data/friends/ContactsDataManager.h"
#include "hall/ui/MainView.h"
#include "protocol/hall/SendHallMsg.h"
#include "tests/hall/ui/HallFixture.h"

namespace zavolo {
namespace {

// Indexed by the tab constants, so the order here must match theirs; a swapped pair would make
// box() check the wrong tab.
constexpr const char* kBoxes[] = {"chb_contacts", "chb_moments", "chb_game", "chb_gamescore", "chb_me"};

class MainViewTest : public HallRoad {
protected:
    // The user ID is set before the view opens, and it is the one the view later sends when it
    // signs in again.
    MainViewTest() {
        UserData::getInstance()->setUserID(kMember);
        openAsRoot("MainView");
    }

    // Looks the view up on each call, so it stays right after a test has reopened the view. The
    // result is dereferenced unchecked: the main view must be open.
    MainView& mainView() const { return *dynamic_cast<MainView*>(views().GetView("MainView")); }
    CheckBox* box(int key) const { return dynamic_cast<CheckBox*>(find(kBoxes[key])); }
    int shownPages() const {
        int shown = 0;
        for (int key = 0; key < kHallTabCount; ++key)
            shown += mainView().tabPage(key)->isVisible() ? 1 : 0;
        return shown;
    }
    // Checks page and boxes together: exactly one page is visible, it belongs to the given tab,
    // and its box alone is selected.
    void expectChosen(int key) const {
        EXPECT_EQ(mainView().shownTab(), key);
        EXPECT_TRUE(mainView().tabPage(key)->isVisible());
        EXPECT_EQ(shownPages(), 1);
        for (int other = 0; other < kHallTabCount; ++other)
            EXPECT_EQ(box(other)->isSelected(), other == key) << kBoxes[other];
    }
    // Posts a notification with one integer and runs a frame, so that its effects are in place
    // when the caller looks.
    void post(std::string_view name, const char* key, int value) {
        auto* data = make<ViewData>();
        data->setInt(key, value);
        engine::post(name, data);
        step();
    }
};

TEST_F(MainViewTest, OpensOnMomentsAndATapOnATabOrItsWordShowsItsPage) {
    expectChosen(kMomentsTab);
    EXPECT_EQ(child<Text>(box(kMomentsTab), "txt_word")->textColor(), Color::rgb(253, 245, 171));
    EXPECT_EQ(child<Text>(box(kMeTab), "txt_word")->textColor(), Color::rgb(157, 157, 157));
    EXPECT_EQ(child<Text>(find("img_top_bg"), "txt_title")->string(), text("TabMoments"));

    // The standings tab comes twice on purpose: a second tap on a check box would normally clear
    // it, but the chosen tab must stay chosen.
    for (int key : {kMeTab, kContactsTab, kGameTab, kStandingsTab, kStandingsTab}) {
        tap(kBoxes[key]);
        expectChosen(key);
    }
    // The word under a box stands for the box.
    const Vec2 word = child<Text>(box(kMeTab), "txt_word")->worldBox().centre();
    tapAt(word);
    expectChosen(kMeTab);
    EXPECT_EQ(child<Text>(box(kMeTab), "txt_word")->textColor(), Color::rgb(253, 245, 171));
}

TEST_F(MainViewTest, TheMomentsMarkCountsToNinetyNineAndTheContactsDotFollowsTheUnreadMessages) {
    auto* image = child<ImageView>(box(kMomentsTab), "img_new_count");
    auto* count = child<Text>(box(kMomentsTab), "txt_new_count");
    EXPECT_FALSE(image->isVisible());
    const struct {
        int unread;
        bool shown;
        const char* text;
    } cases[] = {{1, true, "1"}, {99, true, "99"}, {100, true, "99+"}, {0, false, nullptr}, {-2, false, nullptr}};
    // 99 is the last number shown as it is and 100 turns into "99+". Zero and negative counts hide
    // both image and text; the null text skips the comparison, as what a hidden text says does not
    // matter.
    for (const auto& each : cases) {
        mainView().updateMomentsBadge(each.unread);
        EXPECT_EQ(image->isVisible(), each.shown) << each.unread;
        EXPECT_EQ(count->isVisible(), each.shown) << each.unread;
        if (each.text)
            EXPECT_EQ(count->string(), each.text);
    }

    // The dot is found by position, as the last child of the box. A child added behind it would
    // make the cast fail, and the assertion stops the test there.
    auto* dot = dynamic_cast<RedSign*>(box(kContactsTab)->children().back().get());
    ASSERT_NE(dot, nullptr);
    EXPECT_FALSE(dot->isVisible());
    ContactsDataManager::getInstance()->addFriendNewMsgCount(2);
    EXPECT_TRUE(dot->isVisible());
    ContactsDataManager::getInstance()->subFriendNewMsgCount(2);
    EXPECT_FALSE(dot->isVisible());
    // However many the server claims for the clubs, the two counts add up without running over.
    ClubDataManager::getInstance()->addClubNewMsgCount(std::numeric_limits<int>::max());
    // The club count already stands at 2147483647. Added as plain ints, one more could wrap to a
    // negative sum, and a dot shown for sums above zero would vanish.
    ContactsDataManager::getInstance()->addFriendNewMsgCount(1);
    EXPECT_TRUE(dot->isVisible());
}

TEST_F(MainViewTest, AReconnectSignsInAgainAndARefusalEndsTheSignedInPeriod) {
    ASSERT_TRUE(SendHallMsg::connectServer("127.0.0.1", hall.port()));
    // The server can accept before the client's own thread has marked the slot connected: wait for the client.
    ASSERT_TRUE(waitUntil([this] { return logged("========= state: connected. ========="); }));
    engine::post(notification::kReconnectSuccess);
    ASSERT_TRUE(waitForFrames(0, 101, 2, 1));
    // The payload is the user ID with its low byte first: 4100 is 0x1004, hence 0x04, 0x10 and two
    // zeros.
    EXPECT_EQ(lastFrame(0, 101, 2).payload, Bytes({0x04, 0x10, 0, 0}));

    post(notification::kRelogonBack, "Code", 1);
    EXPECT_TRUE(logged("[info] MainView::onNetworkReConnectBack connect success code = 1"));
    EXPECT_EQ(stack(), std::vector<std::string>{"MainView"});

    // A second view lies on top of the main view, so the refusal below has to clear the whole
    // stack and not just replace the main view.
    views().GotoView("GameView", ViewManager::Default, 0);
    settle();
    post(notification::kRelogonBack, "Code", 0);
    settle();
    EXPECT_EQ(stack(), std::vector<std::string>{"LoginView"});
    EXPECT_TRUE(waitUntil([this] { return hall.hasClosed(0); })) << "the login view starts afresh";
}

TEST_F(MainViewTest, AForcedLogOutClosesTheConnectionAndLeavesForTheLoginViewWhateverTheBox) {
    ASSERT_TRUE(SendHallMsg::connectServer("127.0.0.1", hall.port()));
    // The connection must have reached the server first, as hasClosed(0) below asks about this
    // very peer.
    ASSERT_TRUE(waitUntil([this] { return hall.peers() == 1; }));
    post(notification::kSystemLoginOut, "ErrorCode", 2);
    EXPECT_FALSE(MessageBox::IsShow());

    // A box that is already open must not hold up the log-out: the stack still ends with the login
    // view alone.
    MessageBox::Show("Another box");
    post(notification::kSystemLoginOut, "ErrorCode", 1);
    settle();
    EXPECT_EQ(stack(), std::vector<std::string>{"LoginView"});
    EXPECT_TRUE(waitUntil([this] { return hall.hasClosed(0); }));
}

TEST_F(MainViewTest, TheDragTrackerMeasuresEveryTouchBeforeTheWidgets) {
    // The distance is the end height minus the start height: 700 - 400 = 300 upwards, and 650 -
    // 900 = -250 in the next drag.
    drag({375, 400}, {375, 700});
    EXPECT_FLOAT_EQ(mainView().touchMoveY(), 300);
    drag({375, 900}, {375, 650});
    EXPECT_FLOAT_EQ(mainView().touchMoveY(), -250);
    // A tap does not move, so the measure goes back to 0 instead of keeping -250. The touch lands
    // on a check box, which shows that the tracker sees it and still leaves it to the widget.
    tap(kBoxes[kMeTab]);
    EXPECT_FLOAT_EQ(mainView().touchMoveY(), 0);
    expectChosen(kMeTab);
}

TEST_F(MainViewTest, LooksFinishedInBothLanguages) {
    mainView().updateMomentsBadge(7);
    saveScreen("MainView_moments_en");
    Languages::getInstance()->setLocalLanguage(Languages::kChinese);
    // openAsRoot() needs a view that is not open yet, so the login view takes the main view's
    // place first. The main view is then built anew, with its texts in Chinese.
    openAsRoot("LoginView");
    openAsRoot("MainView");
    mainView().updateMomentsBadge(120);
    EXPECT_EQ(child<Text>(box(kMomentsTab), "txt_word")->string(), "动态");
    saveScreen("MainView_moments_zh");
}

}  // namespace
}  // namespace zavolo
