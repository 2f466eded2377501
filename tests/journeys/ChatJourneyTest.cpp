/*
 * Follows one conversation from both ends: Ada works the client's screens while Bruno sends and
 * reads frames on his own connection. Row count, badge and bubbles are checked after each step,
 * and the numbers build on the earlier messages, so the steps cannot be reordered.
 */
#include "tests/journeys/ChatJourney.h"

namespace zavolo {
namespace {

TEST_F(ChatJourney, TwoFriendsChatAndTheConversationAndItsCountsOutliveARestart) {
    ASSERT_NO_FATAL_FAILURE(adaSignsIn(true));

    // The contacts tab shows the clubs that the stand-in suggests.
    tap("chb_contacts");
    auto* contacts = dynamic_cast<MyContactView*>(hall()->tabPage(kContactsTab)->children().front().get());
    ASSERT_TRUE(waitUntil([&] { return !contacts->clubRows().empty(); }));
    saveScreen("journey_contacts");

    tap("chb_moments");
    brunoSays("Ada, are you in tonight?");
    ASSERT_TRUE(waitUntil([&] { return brunoRow() != nullptr; }));
    EXPECT_EQ(rowCount(), "1");
    EXPECT_EQ(badge(), badgeFor(1));

    tapRow(*brunoRow());
    ASSERT_EQ(stack(), (std::vector<std::string>{"MainView", "ChatRoomView"}));
    EXPECT_EQ(bubbles(), 1);
    EXPECT_EQ(badge(), badgeFor(0));
    tap("txf_chat");
    type("Yes, at nine");
    tap("btn_send");
    const std::string heard = brunoHears();
    auto* reply = make<ChatMsgText>(heard);
    EXPECT_EQ(reply->getContent(), "Yes, at nine");
    EXPECT_EQ(reply->getReceiverID(), kAda) << "his client files it under Ada";
    brunoSays("Great, see you");
    // Bruno's question, Ada's reply and this message make three.
    ASSERT_TRUE(waitUntil([&] { return bubbles() == 3; }));
    saveScreen("journey_chat_room");
    tap("btn_back");
    advance(1);
    EXPECT_EQ(rowCount(), "") << "what came into the open room is read";
    EXPECT_EQ(badge(), badgeFor(0));

    brunoSays("Bring chips");
    brunoSays("And a friend");
    ASSERT_TRUE(waitUntil([&] { return rowCount() == "2"; }));
    EXPECT_EQ(badge(), badgeFor(2));

    // Ada closes the client; Bruno writes once more while she is away.
    restartClient();
    // Bruno's connection is not part of the client, so he can write before setUpClient() and the
    // sign-in bring Ada back.
    brunoSays("Where are you?");
    setUpClient();
    ASSERT_NO_FATAL_FAILURE(adaSignsIn(false));
    // Two unread from before the restart and one sent during it. The list is tested first because
    // brunoRow() dereferences it.
    ASSERT_TRUE(waitUntil([&] { return notices() && brunoRow() && rowCount() == "3"; }));
    EXPECT_EQ(badge(), badgeFor(3));
    saveScreen("journey_moments_after_restart");
    tapRow(*brunoRow());
    // The three bubbles seen before, the two unread ones and the one sent while Ada was away.
    ASSERT_TRUE(waitUntil([&] { return bubbles() == 6; })) << bubbles();
    EXPECT_EQ(badge(), badgeFor(0));
}

}  // namespace
}  // namespace zavolo
