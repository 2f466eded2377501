/*
 * Puts a signed-in user on a live connection to the test's frame server and gives tests their way
 * into the notice list. Messages go in through `receive`, as frames from the server, and come out
 * as rows and badges found by walking the main view. The constructor only connects; `openHall` has
 * to run before the badge of the tab can be read.
 */
#include "tests/hall/ui/notices/NoticesFixture.h"

#include "core/Notifications.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "hall/data/UserData.h"
#include "hall/data/message/ChatMsgText.h"
#include "hall/data/message/NoticeMsgData.h"
#include "hall/ui/MainView.h"
#include "hall/ui/notices/UINoticeItem.h"
#include "hall/ui/notices/UINoticeList.h"
#include "protocol/hall/SendHallMsg.h"
#include "protocol/wire/ChatRecords.h"

namespace zavolo {

NoticesRoad::NoticesRoad() {
    UserData& me = *UserData::getInstance();
    me.setUserID(kMember);
    me.setUserName("River Queen");
    EXPECT_TRUE(SendHallMsg::connectServer("127.0.0.1", hall.port()));
    // Frames are sent to peer 0, which exists only once the server has taken the connection.
    EXPECT_TRUE(waitUntil([this] { return hall.peers() == 1; }));
}

void NoticesRoad::openHall() {
    openAsRoot("MainView");
}

MainView* NoticesRoad::mainView() const {
    return dynamic_cast<MainView*>(views().GetView("MainView"));
}

// Null when the main view or its page is not there, or when no direct child of the page is a
// notice list; `row` passes that null on.
UINoticeList* NoticesRoad::notices() const {
    Layer* page = mainView() ? mainView()->tabPage(kMomentsTab) : nullptr;
    for (const RefPtr<Node>& node : page ? page->children() : std::vector<RefPtr<Node>>{}) {
        if (auto* list = dynamic_cast<UINoticeList*>(node.get()))
            return list;
    }
    return nullptr;
}

UINoticeItem* NoticesRoad::row(const std::string& key) const {
    return notices() ? notices()->getItemByKey(key) : nullptr;
}

std::string NoticesRoad::chatKey(int target) {
    return NoticeMsgData::makeDataKey(NoticeMsgData::TypeChat, target);
}

// Needs the hall open, unlike `notices`, which copes without it. The shown text must begin with a
// number, or `std::stoi` throws.
int NoticesRoad::badge() const {
    Node* moments = mainView()->descendantByName("chb_moments");
    auto* count = dynamic_cast<Text*>(moments->descendantByName("txt_new_count"));
    return count->isVisible() ? std::stoi(count->string()) : 0;
}

std::string NoticesRoad::rowBadge(const UINoticeItem& row) {
    auto* count = dynamic_cast<Text*>(row.descendantByName("txt_new_count"));
    return count->isVisible() ? count->string() : "";
}

// A friend's device names the sender as the conversation; a club's message names the club.
void NoticesRoad::receive(ChatMsgData::ChatMsgFrom from, const std::string& text, int sender, int club) {
    auto* msg = make<ChatMsgText>();
    msg->setContent(text);
    msg->setSenderID(sender);
    msg->setSenderName(sender == kBruno ? kBrunoName : "Chen");
    const bool fromFriend = from == ChatMsgData::FromFriend;
    msg->setReceiverID(fromFriend ? sender : club);
    msg->setReceiveName(fromFriend ? msg->getSenderName() : kClubName);

    // The body is the length of the JSON followed by the JSON itself. The head's `bodyLength`
    // covers both and has 16 bits, so the two together must stay within 65,535 bytes.
    const std::string json = msg->getStringData();
    Bytes body;
    append(body, bytesOf(WireInt(static_cast<int>(json.size()))));
    append(body, bytesOfText(json));
    wire::ChatHead head{};
    head.from = static_cast<std::uint8_t>(from);
    head.msgType = ChatMsgData::TypeText;
    head.bodyLength = static_cast<std::uint16_t>(body.size());
    Bytes frame;
    append(frame, bytesOf(head));
    append(frame, body);

    // Listening starts before the frame is sent, so the announcement cannot slip by. Once set, the
    // flag stays set, even if a message with another text is announced afterwards.
    bool announced = false;
    Owner listener;
    listener.observe(notification::kChatDataUpdate, [&](const Payload& payload) {
        const auto* came = payload.object<ChatMsgData>();
        announced = announced || (came && came->getContent() == text);
    });
    hall.sendFrame(0, 105, 10, frame);
    EXPECT_TRUE(waitUntil([&] { return announced; })) << text;
}

void NoticesRoad::tapNode(const Node& node) {
    // Rows that were just added or moved get their places first; the tap point is worked out from
    // the node's box after that.
    if (UINoticeList* list = notices())
        list->list()->doLayout();
    tapAt(node.worldBox().centre());
}

}  // namespace zavolo
