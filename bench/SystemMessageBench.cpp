#include <benchmark/benchmark.h>
#include <tinyxml2.h>

#include "bench/PlainXml.h"
#include "engine/io/Files.h"
#include "hall/data/UserData.h"
#include "hall/data/message/MsgDataManager.h"
#include "hall/data/message/SystemMsgData.h"
#include "hall/ui/notices/UINoticeList.h"
#include "tests/support/Sandbox.h"

// One reply of the system-message service with 5,000 messages, as a first fetch after a long time away may bring,
// handled by the notice list from its text to the stored files and the system row, against TinyXML-2's own parse and
// save of the two files it leaves: what storing the reply costs at least when each file is written once for it.
namespace zavolo {
namespace {

constexpr int kMessages = 5000;

std::string replyOf(int count) {
    std::string data;
    for (int id = 1; id <= count; ++id) {
        data += fmt::format(
            R"({}{{"msg_id":"{}","msg_type":"1","msg_channel":"all","msg_title":"Season {} starts on Monday",)"
            R"("msg_intro":"New tables, new prizes & a shop full of chips <for everyone>",)"
            R"("msg_pic_url":"https://pictures.example/season/{}.png","msg_url":"https://news.example/season/{}",)"
            R"("start_time":"2026-12-01 10:00:00"}})",
            id > 1 ? "," : "", id, id, id, id);
    }
    return fmt::format(R"({{"errcode":0,"data":[{}]}})", data);
}

struct SystemReply : Sandbox {
    std::string body = replyOf(kMessages);
    RefPtr<UINoticeList> list = UINoticeList::create(750, 1100);
    std::string systemFile = UserData::getInstance()->getLocalSystemMsgDataFolder() + "SystemMsg.xml";
    std::string noticeFile = UserData::getInstance()->getLocalNoticeMsgDataFolder() + "NoticeMsg.xml";

    // Empty stores, and what the last reply made let go.
    void clear() {
        MsgDataManager::getInstance()->clearLocalSystemMsgData();
        MsgDataManager::getInstance()->clearLocalNoticeMsgData();
        step();
    }

    bool storedAll() const {
        return MsgDataManager::getInstance()->getSystemMsgListFromLocal("", kMessages + 1).size() == kMessages;
    }

    double fileBytes() const {
        return static_cast<double>(files().read(systemFile).value_or("").size() +
                                   files().read(noticeFile).value_or("").size());
    }
};

void BM_TinyXml2ParseAndSaveSystemMessages(benchmark::State& state) {
    SystemReply reply;
    reply.list->onSystemMsgCallback(true, reply.body);
    const std::string plain[] = {files().writablePath() + "plain-system.xml",
                                 files().writablePath() + "plain-notice.xml"};
    writePlainCopy(reply.systemFile, plain[0]);
    writePlainCopy(reply.noticeFile, plain[1]);
    for (auto _ : state) {
        for (const std::string& file : plain) {
            tinyxml2::XMLDocument document;
            document.LoadFile(file.c_str());
            document.SaveFile((file + ".saved").c_str());
        }
    }
    state.counters["bytes"] = reply.fileBytes();
}
BENCHMARK(BM_TinyXml2ParseAndSaveSystemMessages)->Unit(benchmark::kMillisecond);

void BM_SystemMessagesInOneReply(benchmark::State& state) {
    SystemReply reply;
    for (auto _ : state) {
        state.PauseTiming();
        reply.clear();
        state.ResumeTiming();
        reply.list->onSystemMsgCallback(true, reply.body);
    }
    if (!reply.storedAll())
        state.SkipWithError("the reply was not stored whole");
    state.counters["bytes"] = reply.fileBytes();
}
BENCHMARK(BM_SystemMessagesInOneReply)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zavolo
