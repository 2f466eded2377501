#pragma once

#include "core/view/IViewFactory.h"
#include "core/view/Loading.h"
#include "core/view/ViewFactory.h"
#include "core/view/ViewManager.h"
#include "engine/base/Clock.h"
#include "engine/io/Settings.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "hall/data/message/ChatMsgText.h"
#include "hall/data/message/NoticeMsgData.h"
#include "hall/ui/MainView.h"
#include "hall/ui/chat/ChatRoomView.h"
#include "hall/ui/friends/MyContactView.h"
#include "hall/ui/notices/UINoticeItem.h"
#include "hall/ui/notices/UINoticeList.h"
#include "net/web/HttpHelper.h"
#include "protocol/hall/MainMessageController.h"
#include "protocol/wire/ChatRecords.h"
#include "protocol/wire/CommandIds.h"
#include "protocol/wire/HallCommands.h"
#include "tests/standin/ClientAgainstStandIn.h"
#include "tests/standin/RawPeer.h"
#include "tests/standin/StandInProcess.h"

namespace zavolo {

inline constexpr const char* kAdaNumber = "13800000001";
inline constexpr int kAda = 10001;
inline constexpr int kBruno = 10002;

// The hall's own screens; the others are plain views of their names.
class ChatJourneyViews : public IViewFactory {
public:
    ViewBase* GetView(std::string name, Ref* data) override {
        if (name == "LoginView" || name == "MainView" || name == "ChatRoomView" || name == "WebView")
            return ViewFactory().GetView(name, data);
        return make<ViewBase>();
    }
};

// Ada in the client, signing in through the login screen against the stand-in program; Bruno, her friend, on a plain
// connection of his own. Both talk through the stand-in's hall chat.
class ChatJourney : public ClientAgainstStandIn {
protected:
    // The client runs without its device side here, which gives no version name.
    ChatJourney() : ClientAgainstStandIn({"--manual-clock", "--client-version", ""}), bruno(standIn.gamePort()) {
        setUpClient();
        brunoId = bruno.signIn(standIn, kBrunoPhone);
    }

    void setUpClient() {
        pointClientAt(*this, standIn.gamePort(), standIn.webBase());
        ViewManager::getInstance()->SetViewFactory(new ChatJourneyViews);
    }

    std::vector<std::string> stack() const { return ViewManager::getInstance()->GetViewNames(); }

    // Through the login screen, as a person would: the phone number typed in, or as the form keeps it from the last
    // sign-in; the password likewise, which the form keeps only where a keyring holds it.
    void adaSignsIn(bool typeThePhone, bool typeThePassword = true) {
        ViewManager::getInstance()->GotoView("LoginView", ViewManager::Default, 0);
        advance(1);
        ASSERT_TRUE(waitUntil([] { return !Loading::IsShow(); }));
        if (typeThePhone)
            typeInto("txf_phone", kAdaNumber);
        EXPECT_EQ(dynamic_cast<TextField*>(find("txf_phone"))->string(), kAdaNumber);
        if (typeThePassword)
            typeInto("txf_password", "zavolo");
        EXPECT_EQ(dynamic_cast<TextField*>(find("txf_password"))->string(), "zavolo");
        tap("btn_login");
        ASSERT_TRUE(waitUntil([this] { return stack() == std::vector<std::string>{"MainView"}; }));
        advance(1);
    }
    void typeInto(std::string_view field, std::string_view typed) {
        tap(field);
        type(typed);
        press(Key::Enter);
    }

    // Bruno writes to Ada as his client would: the copy names him as the conversation.
    void brunoSays(const std::string& words) {
        // Messages are keyed by their time to the millisecond; Bruno types no two within one.
        Clock::advance(1);
        auto* msg = make<ChatMsgText>();
        msg->setContent(words);
        msg->setSenderID(brunoId);
        msg->setSenderName("Bruno");
        msg->setReceiverID(brunoId);
        msg->setReceiveName("Bruno");
        const std::string json = msg->getStringData();
        Bytes body;
        append(body, bytesOf(WireInt(static_cast<int>(json.size()))));
        append(body, bytesOfText(json));
        Bytes frame;
        append(frame, bytesOf(wire::ChatReqHead{.fromType = 0,
                                                .senderID = brunoId,
                                                .targetID = kAda,
                                                .msgType = 0,
                                                .bodyLength = static_cast<std::uint16_t>(body.size())}));
        append(frame, body);
        bruno.send(cmd::kMainChat, cmd::chat::kSendChat, frame);
    }
    // What Bruno's connection hears from Ada next.
    std::string brunoHears() {
        const auto frame = bruno.next(cmd::kMainChat, cmd::chat::kChatMessages);
        std::string text;
        if (frame)
            wire::forEachChatRecord(frame->body, [&](const wire::ChatRecord& record) { text = record.text(); });
        return text;
    }

    MainView* hall() const { return dynamic_cast<MainView*>(ViewManager::getInstance()->GetView("MainView")); }
    UINoticeList* notices() const {
        for (const RefPtr<Node>& node : hall()->tabPage(kMomentsTab)->children()) {
            if (auto* list = dynamic_cast<UINoticeList*>(node.get()))
                return list;
        }
        return nullptr;
    }
    UINoticeItem* brunoRow() const {
        return notices()->getItemByKey(NoticeMsgData::makeDataKey(NoticeMsgData::TypeChat, kBruno));
    }
    // What the rows other than Bruno's count: the stand-in's system messages.
    int othersUnread() const {
        int count = 0;
        for (int index = 0; index < notices()->list()->itemCount(); ++index) {
            auto* row = dynamic_cast<UINoticeItem*>(notices()->list()->item(index));
            if (row && row != brunoRow())
                count += row->newCount();
        }
        return count;
    }
    // Bruno's count and the others', as the badge shows them together.
    int badgeFor(int bruno) const { return bruno + othersUnread(); }
    int badge() const {
        auto* count = dynamic_cast<Text*>(hall()->descendantByName("chb_moments")->descendantByName("txt_new_count"));
        return count->isVisible() ? std::stoi(count->string()) : 0;
    }
    std::string rowCount() const {
        auto* count = dynamic_cast<Text*>(brunoRow()->descendantByName("txt_new_count"));
        return count->isVisible() ? count->string() : "";
    }
    int bubbles() const {
        auto* room = dynamic_cast<ChatRoomView*>(ViewManager::getInstance()->GetCurrentView());
        return room ? dynamic_cast<ListView*>(room->descendantByName("list_chat"))->itemCount() : -1;
    }
    void tapRow(const Node& row) {
        notices()->list()->doLayout();
        tapAt(row.worldBox().centre());
        advance(1);
    }

    RawPeer bruno;
    std::int32_t brunoId = 0;
};

}  // namespace zavolo
