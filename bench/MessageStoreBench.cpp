#include <benchmark/benchmark.h>
#include <tinyxml2.h>

#include <filesystem>

#include "bench/PlainXml.h"
#include "core/util/XmlAnalyser.h"
#include "engine/io/Files.h"
#include "hall/data/UserData.h"
#include "hall/data/message/ChatMsgText.h"
#include "hall/data/message/MsgDataManager.h"
#include "tests/support/Sandbox.h"

// A conversation of 5,000 messages, the longest a player keeps, against TinyXML-2's own parse and save of a file of
// the same size, which every operation of a store that rewrites its whole file would pay at least once. "Warm" is a
// conversation in use; "cold" the first operation on it after the client starts, when its file is parsed.
namespace zavolo {
namespace {

constexpr int kMessages = 5000;
constexpr int kPage = 20;
constexpr int kFriend = 57;

struct Conversation : Sandbox {
    std::string file = "57_0.xml";
    std::string path = UserData::getInstance()->getLocalChatMsgDataFolder() + file;
    // The same entries under names that TinyXML-2 reads as they stand.
    std::string plain = files().writablePath() + "plain.xml";

    Conversation() {
        XmlAnalyser::StringMap entries;
        for (int i = 0; i < kMessages; ++i) {
            const ChatMsgText* msg = message(i);
            entries.emplace(msg->getDataKey(), msg->getStringData());
        }
        makeRef<XmlAnalyser>(path)->setStringMapData(entries);
        writePlainCopy(path, plain);
    }

    // A message as a friend chat holds it, a frame after the one before so that each has a key of its own.
    ChatMsgText* message(int number) {
        step();
        auto* msg = make<ChatMsgText>();
        msg->setSenderID(20031);
        msg->setSenderName("Alice");
        msg->setSenderIcon("res/ui/common/user_ico.png");
        msg->setReceiverID(kFriend);
        msg->setReceiveName("Bob");
        msg->setReceiveIcon("res/ui/common/user_ico.png");
        msg->setContent(fmt::format("See you at the table tonight, bring chips & luck <3 — message {}", number));
        return msg;
    }

    // Makes the file look changed on disk, so that the next operation parses it as after a restart.
    void touch() {
        namespace fs = std::filesystem;
        fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(1));
    }

    double fileBytes() const { return static_cast<double>(files().read(path)->size()); }
};

void BM_TinyXml2ParseAndSave(benchmark::State& state) {
    Conversation conversation;
    const std::string saved = conversation.plain + ".saved";
    for (auto _ : state) {
        tinyxml2::XMLDocument document;
        document.LoadFile(conversation.plain.c_str());
        document.SaveFile(saved.c_str());
    }
    state.counters["bytes"] = conversation.fileBytes();
}
BENCHMARK(BM_TinyXml2ParseAndSave)->Unit(benchmark::kMillisecond);

void addMessage(benchmark::State& state, bool cold) {
    Conversation conversation;
    int number = kMessages;
    for (auto _ : state) {
        state.PauseTiming();
        ChatMsgText* msg = conversation.message(number++);
        if (cold)
            conversation.touch();
        state.ResumeTiming();
        MsgDataManager::getInstance()->updateChatMsg(ChatMsgData::FromFriend, msg);
    }
    state.counters["bytes"] = conversation.fileBytes();
}

void BM_AddMessageWarm(benchmark::State& state) {
    addMessage(state, false);
}
BENCHMARK(BM_AddMessageWarm)->Unit(benchmark::kMillisecond);

void BM_AddMessageCold(benchmark::State& state) {
    addMessage(state, true);
}
BENCHMARK(BM_AddMessageCold)->Unit(benchmark::kMillisecond);

void readLastPage(benchmark::State& state, bool cold) {
    Conversation conversation;
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            conversation.touch();
            state.ResumeTiming();
        }
        const auto page = MsgDataManager::getInstance()->getChatMsgListFromLocal(conversation.file, "", kPage);
        if (page.size() != kPage)
            state.SkipWithError("the page is short");
    }
}

void BM_ReadLastPageWarm(benchmark::State& state) {
    readLastPage(state, false);
}
BENCHMARK(BM_ReadLastPageWarm)->Unit(benchmark::kMillisecond);

void BM_ReadLastPageCold(benchmark::State& state) {
    readLastPage(state, true);
}
BENCHMARK(BM_ReadLastPageCold)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zavolo
