/*
 * Drives the club creation form with hand-made server frames and simulated keyboard reports, then
 * reads the result from its named controls and the view stack. The fixture connects, opens the
 * form over MainView and lets it settle, so a test starts with the form up and no counts received.
 * Counts and creations both go through send(), which returns once the program has announced the
 * record.
 */
#include <limits>

#include "core/Languages.h"
#include "core/Notifications.h"
#include "core/view/ViewFactory.h"
#include "engine/ui/Text.h"
#include "hall/data/UserData.h"
#include "hall/data/clubs/ClubMessages.h"
#include "platform/GamePlugin.h"
#include "protocol/hall/SendHallMsg.h"
#include "tests/hall/ui/HallFixture.h"

namespace zavolo {
namespace {

// Club creation over the hall on a live hall connection (peer 0 of the frame server), fed by hand.
class CreateClubViewTest : public HallRoad {
protected:
    CreateClubViewTest() {
        UserData::getInstance()->setUserID(kMember);
        // Loading the texts starts the layouts afresh, so it comes before any screen is opened.
        Languages::getInstance();
        views().SetViewFactory(new ViewFactory);
        EXPECT_TRUE(SendHallMsg::connectServer("127.0.0.1", hall.port()));
        EXPECT_TRUE(waitUntil([this] { return hall.peers() == 1; }));
        openAsRoot("MainView");
        views().GotoView("CreateClubView", ViewManager::Default, 0);
        settle();
    }

    void counts(int created, int allowed) {
        send(42, bytesOf(wire::ClubCountBack{.created = created, .allowed = allowed}), notification::kClubCountUpdate);
    }
    void send(std::uint16_t subId, ByteView record, std::string_view announced) {
        bool came = false;
        // Declared after the flag, so that it is destroyed before the flag its callback writes to,
        // and observing before the frame is sent, so that the announcement cannot be missed.
        Owner listener;
        listener.observe(announced, [&] { came = true; });
        hall.sendFrame(0, 104, subId, record);
        ASSERT_TRUE(waitUntil([&] { return came; })) << announced;
        step();
    }
    std::string shownCount() const { return dynamic_cast<Text*>(find("tfClubCount"))->string(); }
    bool shown(std::string_view name) const { return find(name)->isVisible(); }
};

// The form shows while the user may found another club; at the limit the count turns red and the form goes. A
// creation counts one more, however many the server claimed.
TEST_F(CreateClubViewTest, TheFormFollowsTheCountsAndACreationCountsOneMore) {
    ASSERT_TRUE(waitForFrames(0, 104, 18, 1)) << "the counts are asked for";
    EXPECT_FALSE(shown("btnCreate")) << "until they come";
    counts(2, 3);
    EXPECT_EQ(shownCount(), "2/3");
    EXPECT_TRUE(shown("btnCreate"));
    EXPECT_FALSE(shown("imgSorry"));
    counts(3, 3);
    EXPECT_EQ(shownCount(), "3/3");
    EXPECT_FALSE(shown("btnCreate"));
    EXPECT_TRUE(shown("imgSorry"));
    EXPECT_TRUE(shown("tfCreatePrompt"));

    // With the count at the largest int, a plain signed addition of one for the creation would
    // overflow. The check that follows is on the stack, where ChatRoomView has taken the form's
    // place above MainView.
    const int most = std::numeric_limits<int>::max();
    counts(most, most);
    wire::ClubCreatedBack created{};
    created.club.clubID = 880;
    created.club.clubName = "River Rats";
    send(29, bytesOf(created), notification::kClubCreateUpdate);
    settle();
    EXPECT_EQ(stack(), (std::vector<std::string>{"MainView", "ChatRoomView"}));
}

// The keyboard is reported straight to the plugin, and each half second gives the form time to
// finish moving before its position is read.
TEST_F(CreateClubViewTest, TheFormRisesAboveTheKeyboardAndComesBackDown) {
    counts(0, 3);
    Node* content = find("ly_content");
    tap("editClubName");
    GamePlugin::getInstance()->didSoftKeyBoardVisibleFinish(true, 600);
    advance(0.5F);
    Node* nameBox = find("imgClubName");
    // A position is relative to the node's parent, so the parent converts it before it is compared
    // with the keyboard's height of 600.
    EXPECT_NEAR(nameBox->parent()->toWorld(nameBox->position()).y, 600, 1);
    EXPECT_TRUE(logged("didIntroduceKeyBoardCallBack"));
    GamePlugin::getInstance()->didSoftKeyBoardVisibleFinish(false, 0);
    advance(0.5F);
    EXPECT_FLOAT_EQ(content->position().y, 0);
    GamePlugin::getInstance()->didSoftKeyBoardVisibleFinish(true, 0);
    advance(0.5F);
    EXPECT_FLOAT_EQ(content->position().y, 0) << "a keyboard of no height covers nothing";
}

}  // namespace
}  // namespace zavolo
