/*
 * Checks the friend search results and the request screen that opens from them, over a real hall
 * connection. A test sends search answers as frames, reads the rows they produce, and then taps a
 * row for its profile or its add button for the request screen. What the user finally sends is
 * read back from the frames the server received, so the checks cover the whole way from the text
 * field to the wire. FriendRequestTest builds on the results fixture and starts with one person
 * found and her request screen already open.
 */
#include "core/Notifications.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "hall/data/UserData.h"
#include "hall/data/friends/FriendMessages.h"
#include "hall/data/friends/friendLayerInfo.h"
#include "hall/ui/friends/FriendVerificationLayer.h"
#include "hall/ui/friends/SearchFriendLayer.h"
#include "protocol/hall/SendHallMsg.h"
#include "protocol/wire/CommandIds.h"
#include "protocol/wire/HallCommands.h"
#include "tests/hall/ui/HallFixture.h"

namespace zavolo {
namespace {

constexpr int kNora = 5123;

// The four bytes of the second value all differ, so a changed byte order or a lost byte would show
// when the profile is compared with it.
wire::CMD_SC_SearchFriendBack found(int userID, const char* nickname, bool isFriend = false) {
    wire::CMD_SC_SearchFriendBack record{};
    record.isFriend = isFriend ? 1 : 0;
    record.firstValue = 3;
    record.userID = userID;
    record.secondValue = 0x01020304;
    record.nickname = nickname;
    return record;
}

// The search results of a signed-in user on a live hall connection, and the server's answers.
class SearchResultsTest : public HallRoad {
protected:
    SearchResultsTest() {
        UserData::getInstance()->setUserID(kMember);
        // The name is needed later: the request screen's ready-made words end with it.
        UserData::getInstance()->setUserName("Ada");
        EXPECT_TRUE(SendHallMsg::connectServer("127.0.0.1", hall.port()));
        EXPECT_TRUE(waitUntil([this] { return hall.peers() == 1; }));
        openAsRoot("SearchFriendLayer");
    }

    // Takes raw bytes so that a test can also send a cut record; the overload below packs whole
    // records and passes them on here. The listener comes before the frame so that the
    // announcement is not missed, and the two steps afterwards give the list a chance to take in
    // the rows.
    void answer(ByteView bytes) {
        bool came = false;
        Owner listener;
        listener.observe(notification::kFriendSearchUpdate, [&] { came = true; });
        hall.sendFrame(0, cmd::kMainFriend, cmd::friends::kSearchResult, bytes);
        EXPECT_TRUE(waitUntil([&] { return came; }));
        step(2);
    }
    void answer(std::initializer_list<wire::CMD_SC_SearchFriendBack> records) {
        Bytes bytes;
        for (const auto& record : records)
            append(bytes, bytesOf(record));
        answer(bytes);
    }
    ListView* list() const { return dynamic_cast<ListView*>(find("listNewFriend")); }
    // Each row's name, and "+" when it can be asked.
    std::vector<std::string> rows() const {
        // The mark follows the visibility of btnAdd, so "Nora" is a friend already and "Otto +"
        // can still be asked.
        std::vector<std::string> shown;
        for (int i = 0; i < list()->itemCount(); ++i) {
            Node* row = list()->item(i);
            shown.push_back(child<Text>(row, "tfName")->string() +
                            (child<Button>(row, "btnAdd")->isVisible() ? " +" : ""));
        }
        return shown;
    }
    // Looked up by name, so it is found even when another screen lies on top.
    SearchFriendLayer* results() const {
        return dynamic_cast<SearchFriendLayer*>(views().GetView("SearchFriendLayer"));
    }
    TextField* words() const { return dynamic_cast<TextField*>(find("editVerification")); }
    // The requests that reached the server, as (target, words).
    std::vector<std::pair<int, std::string>> sent() const {
        std::vector<std::pair<int, std::string>> requests;
        for (const FrameServer::Frame& frame : hall.frames(0)) {
            if (frame.mainId != cmd::kMainFriend || frame.subId != cmd::friends::kApplyAddFriend)
                continue;
            // A payload that cannot be read as a request is left out of the result, so a test
            // comparing the full list fails instead of reading an empty record.
            const auto record = readRecord<wire::ApplyReq>(frame.payload);
            if (record)
                requests.emplace_back(record->targetID, record->text.str());
        }
        return requests;
    }
};

TEST_F(SearchResultsTest, TheOwnRecordIsLeftOutAndFriendsCannotBeAskedAgain) {
    // The first record has the signed-in user's own id and gets no row. Nora is sent as a friend,
    // so she is listed without the add mark.
    answer({found(kMember, "Ada"), found(kNora, "Nora", true), found(5124, "Otto")});
    EXPECT_EQ(rows(), (std::vector<std::string>{"Nora", "Otto +"}));
    answer({found(5125, "Pia")});
    EXPECT_EQ(rows(), (std::vector<std::string>{"Nora", "Otto +", "Pia +"})) << "a second answer adds below";

    const auto quinn = found(5126, "Quinn");
    const ByteView whole = bytesOf(quinn);
    // A copy that lacks the last byte is not a whole record. It is announced like any other answer
    // but adds no row, so the count stays at 3.
    const Bytes cut(whole.begin(), whole.end() - 1);
    answer(cut);
    EXPECT_EQ(list()->itemCount(), 3);
    EXPECT_TRUE(logged("strlength % sizeof(CMD_SC_SearchFriendBack) == 0"));
}

TEST_F(SearchResultsTest, ARowOpensTheProfileWithTheRecordsValues) {
    answer({found(kNora, "Nora")});
    tapAt(child<Button>(list()->item(0), "btnItem")->worldBox().centre());
    settle();
    ASSERT_EQ(stack(), (std::vector<std::string>{"SearchFriendLayer", "UserInfoLayer"}));
    auto* info = dynamic_cast<friendLayerInfo*>(views().GetCurrentView()->handedData());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->m_userID, kNora);
    // Both values must come through from the search record unchanged, as the row is the profile's
    // source for them here.
    EXPECT_EQ(info->m_firstValue, 3);
    EXPECT_EQ(info->m_secondValue, 0x01020304);
    EXPECT_EQ(info->origin(), "SearchFriend");
}

// Nora found and her request screen open.
class FriendRequestTest : public SearchResultsTest {
protected:
    // The base constructor has already connected and opened the results. Nora's is the only row,
    // so the tap on btnAdd can only mean her.
    FriendRequestTest() {
        answer({found(kNora, "Nora")});
        tap("btnAdd");
    }
};

TEST_F(FriendRequestTest, SendAfterTheScreenWasCoveredStillNamesItsTarget) {
    ASSERT_NE(results()->requestSlot().open(), nullptr);
    // Another screen comes over the results, and goes.
    views().GotoView("ShopView", ViewManager::Default, 0);
    settle();
    views().Back(ViewManager::Default, 0);
    settle();
    ASSERT_NE(results()->requestSlot().open(), nullptr) << "coming back finds the request screen open";
    // The tap comes after the detour, so the request can name Nora only if the screen kept its
    // target while it was covered.
    tap("item_action");
    ASSERT_TRUE(waitForFrames(0, cmd::kMainFriend, cmd::friends::kApplyAddFriend, 1));
    // Nothing was typed, so the words sent are the ready-made text followed by the user's name.
    EXPECT_EQ(sent(), (std::vector<std::pair<int, std::string>>{{kNora, text("VerifyClubMessage") + "Ada"}}));
    // The request screen does not close at once on sending, so time has to pass for the prompt
    // before the slot is checked.
    advance(1.2F);
    EXPECT_EQ(results()->requestSlot().open(), nullptr) << "the prompt came and closed the request screen";
}

TEST_F(FriendRequestTest, TheWordsAreCutTo90BytesOfWholeCharacters) {
    const std::string ascii(100, 'a');
    // The character takes three bytes in UTF-8, so 31 of them make 93 bytes. The limit of 90 keeps
    // 30 whole characters, while the plain text of 100 letters keeps 90.
    std::string wide;
    for (int i = 0; i < 31; ++i)
        wide += "好";
    for (const std::string& typed : {ascii, wide}) {
        words()->setString(typed);
        tap("item_action");
        // Each round waits for the request screen to close and then opens it again for the next
        // text. The second round therefore ends with the screen open once more.
        advance(1.2F);
        tap("btnAdd");
    }
    ASSERT_TRUE(waitForFrames(0, cmd::kMainFriend, cmd::friends::kApplyAddFriend, 2));
    EXPECT_EQ(sent(),
              (std::vector<std::pair<int, std::string>>{{kNora, ascii.substr(0, 90)}, {kNora, wide.substr(0, 90)}}));
}

TEST_F(FriendRequestTest, CancelClosesTheScreenAndSendsNothing) {
    tap("item_back");
    EXPECT_EQ(results()->requestSlot().open(), nullptr);
    // A few more steps give a request that was wrongly sent the chance to show up before the list
    // is checked for being empty.
    step(5);
    EXPECT_TRUE(sent().empty());
}

}  // namespace
}  // namespace zavolo
