/*
 * Provides the surroundings in which chat box tests run: a recorder that needs no microphone, and
 * a bare view that owns one chat box. openBox installs a factory, the view manager asks it for a
 * host, and the host builds the box under a title bar. A message made by the box goes to the
 * host's callback, which records it in the fixture's list and hands it back to the box to be
 * shown. The hosts keep references to the fixture's list and receiver, so the fixture must outlive
 * them.
 */
#include "tests/hall/ui/chat/ChatBoxFixture.h"

#include <filesystem>
#include <fstream>

#include "core/view/IViewFactory.h"
#include "core/view/ViewBase.h"
#include "core/view/ViewManager.h"
#include "engine/base/Services.h"
#include "engine/scene/Director.h"
#include "hall/data/UserData.h"
#include "hall/data/message/ChatMsgSound.h"
#include "hall/ui/chat/UIChatBox.h"
#include "hall/ui/chat/UIChatItem.h"

namespace zavolo {

// Only notes the path. The file appears when the recording is stopped, as with a clip that is
// complete only then.
void FakeRecorder::startRecord(std::string path) {
    recordPath = std::move(path);
    ++recordings;
}

// The stop is counted even when nothing is written. With an empty clip no file appears, which lets
// a test play a recording that produced nothing.
void FakeRecorder::stopRecord() {
    ++recordStops;
    if (recordPath.empty() || clip.empty())
        return;
    // An output stream does not create missing folders; without this step the write would fail
    // without a word.
    std::filesystem::create_directories(std::filesystem::path(recordPath).parent_path());
    std::ofstream(recordPath, std::ios::binary)
        .write(reinterpret_cast<const char*>(clip.data()), static_cast<std::streamsize>(clip.size()));
}

void FakeRecorder::playRecord(std::string path) {
    played.push_back(std::move(path));
}

namespace {

constexpr float kTitleBarHeight = 128;

class ChatHost : public ViewBase {
public:
    ChatHost(ChatMsgData::ChatMsgFrom from, int target, std::vector<Handed>& handed, int& receiver)
        : m_from(from), m_target(target), m_handed(handed), m_receiver(receiver) {}

    bool init() override {
        if (!ViewBase::init())
            return false;
        const Size visible = director().visibleSize();
        auto* bar = make<ColorLayer>(Color::rgb(48, 61, 70));
        bar->setContentSize({visible.width, kTitleBarHeight});
        bar->setPosition(0, visible.height - kTitleBarHeight);
        addChild(bar, 100);
        // Starts out as the target, but take reads it anew for each message, so a test can change
        // the receiver while the box is open.
        m_receiver = m_target;
        // The box gets the height left under the bar: with 1334 visible, 1334 - 128 = 1206. The
        // bar's order of 100 keeps it drawn above the box at 1.
        box = UIChatBox::create(m_from, m_target, "Bob", visible.width, visible.height - kTitleBarHeight,
                                [this](ChatMsgData* msg) { take(msg); });
        if (box) {
            box->setName("chatroom_chatbox");
            addChild(box, 1);
        }
        return true;
    }

    // As an owner does: name the receiver, keep what must be copied now, and show the message.
    void take(ChatMsgData* msg) {
        msg->setReceiverID(m_receiver);
        // The receiver is set and the sound bytes are copied before the box gets the message, so
        // the test's copy does not depend on what later becomes of the message's own buffer.
        Handed copy{.msg = msg, .clip = {}};
        if (auto* sound = dynamic_cast<ChatMsgSound*>(msg); sound && sound->m_soundData)
            copy.clip.assign(sound->m_soundData, sound->m_soundData + sound->m_soundDataSize);
        m_handed.push_back(std::move(copy));
        box->addChatMsg(msg);
    }

    UIChatBox* box = nullptr;

private:
    ChatMsgData::ChatMsgFrom m_from;
    int m_target;
    std::vector<Handed>& m_handed;
    int& m_receiver;
};

// Ignores the requested name and makes a new host on each call, so whatever view name openBox uses
// leads to a chat host.
class ChatHosts : public IViewFactory {
public:
    ChatHosts(ChatMsgData::ChatMsgFrom from, int target, std::vector<Handed>& handed, int& receiver)
        : m_from(from), m_target(target), m_handed(handed), m_receiver(receiver) {}
    ViewBase* GetView(std::string /*name*/, Ref* /*data*/) override {
        return make<ChatHost>(m_from, m_target, m_handed, m_receiver);
    }

private:
    ChatMsgData::ChatMsgFrom m_from;
    int m_target;
    std::vector<Handed>& m_handed;
    int& m_receiver;
};

}  // namespace

ChatBoxTest::ChatBoxTest() {
    // The cast yields null if Services already holds a recorder of another type, so the fake has
    // to be installed before anything else asks for one.
    recorder = dynamic_cast<FakeRecorder*>(&Services::get<QzSoundRecord>([] { return new FakeRecorder; }));
    UserData::getInstance()->setUserID(kUser);
    UserData::getInstance()->setUserName("Alice");
    UIChatItem::resetTime();
}

ChatBoxTest::~ChatBoxTest() {
    // The items' time is static and outlives a test. Resetting it at both ends keeps one test's
    // messages from affecting the next.
    UIChatItem::resetTime();
}

void ChatBoxTest::openBox(ChatMsgData::ChatMsgFrom from, int target) {
    ViewManager::getInstance()->SetViewFactory(new ChatHosts(from, target, handed, receiver));
    // The counter gives each opening its own view name, ChatHost1, then ChatHost2, so a second box
    // is not taken for the view already open.
    ViewManager::getInstance()->GotoView("ChatHost" + std::to_string(++m_opened), ViewManager::Default, 0);
    advance(0.5F);
}

UIChatBox* ChatBoxTest::box() const {
    const ViewBase* view = ViewManager::getInstance()->GetCurrentView();
    // The name must match the one the host gives its box. Null means that no view is open or that
    // the box could not be created.
    return view ? dynamic_cast<UIChatBox*>(view->childByName("chatroom_chatbox")) : nullptr;
}

Node* ChatBoxTest::shown(std::string_view name) const {
    Node* node = box() ? box()->descendantByName(name) : nullptr;
    // A hidden node and a missing one both give null, so a test that must tell them apart has to
    // search the box itself.
    return node && node->isShown() ? node : nullptr;
}

Vec2 ChatBoxTest::centreOf(std::string_view name) const {
    const Node* node = box() ? box()->descendantByName(name) : nullptr;
    // Unlike shown, this also accepts a hidden node. For a missing one it gives (-1, -1), a point
    // outside the screen.
    return node ? node->worldBox().centre() : Vec2{-1, -1};
}

void ChatBoxTest::useChinese() {
    Languages::getInstance()->setLocalLanguage(Languages::kChinese);
}

}  // namespace zavolo
