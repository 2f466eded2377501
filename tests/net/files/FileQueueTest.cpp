#include "engine/io/Files.h"
#include "net/files/VxHttpFileQueue.h"
#include "net/requests/VxHttpClient.h"
#include "tests/net/WebServiceFixture.h"

namespace zavolo {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

// A plain listener, owned by the items it listens to, that writes what it hears into the test's list and may act
// on what it hears.
class QueueListener : public VxHttpFileQueueDelegate {
public:
    QueueListener(std::vector<std::string>& heard, std::string name) : m_heard(heard), m_name(std::move(name)) {}
    ~QueueListener() override { m_heard.push_back(m_name + " deleted"); }

    void oneHttpFileFinished(bool ok, VxHttpFileItem* item, int code) override {
        m_heard.push_back(m_name + (ok ? " ok " : " failed ") + std::to_string(code) + " " + item->getTag());
        if (m_then)
            std::exchange(m_then, nullptr)(item);
    }
    std::function<void(VxHttpFileItem*)> m_then;

private:
    std::vector<std::string>& m_heard;
    std::string m_name;
};

class FileQueue : public WebServiceFixture {
protected:
    FileQueue() {
        for (const char* path : {"/a", "/b", "/c"})
            answer(path, std::string(2000, path[1]), "image/png");
        answer("/missing", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
            response.set_content("not here", "text/plain");
        });
    }
    ~FileQueue() override {
        EXPECT_TRUE(waitUntil([] { return VxHttpClient::getInstance()->queuedCount() == 0; }));
    }

    VxHttpFileItem* item(const std::string& path, const std::string& name, QueueListener** listener = nullptr) {
        auto* made = new QueueListener(heard, name);
        if (listener)
            *listener = made;
        return VxHttpFileItem::create(url(path).c_str(), (name + ".png").c_str(), made, name.c_str());
    }

    std::vector<std::string> heard;
};

TEST_F(FileQueue, ItemsDownloadOneAfterAnotherAndEachListenerHearsOnce) {
    ASSERT_TRUE(engine::files().write(engine::files().writablePath() + "existing.png", "already here"));
    hold("/a");
    const RefPtr<VxHttpFileItem> first(item("/a", "first"));
    auto* second = new QueueListener(heard, "second listener");
    first->addDelegate(second);
    first->addDelegate(second);
    first->start();
    item("/missing", "missing")->start();
    VxHttpFileItem* existing = item("/c", "existing");
    existing->setPath((engine::files().writablePath() + "existing.png").c_str());
    existing->setIsUseExistFile(true);
    existing->start();
    item("/b", "last")->start();
    ASSERT_TRUE(held("/a", 1));
    step(3);
    EXPECT_EQ(arrivals().size(), 1U) << "only the first downloads";
    release("/a");

    ASSERT_TRUE(waitUntil([&] { return VxHttpFileQueue::getInstance()->itemCount() == 0; }));
    step(2);
    ASSERT_EQ(heard.size(), 8U);
    // An item's listeners are a set, heard in no fixed order; the items themselves are heard in queue order.
    EXPECT_THAT(std::vector(heard.begin(), heard.begin() + 2),
                UnorderedElementsAre("first ok 0 first", "second listener ok 0 first"));
    EXPECT_THAT(std::vector(heard.begin() + 2, heard.end()),
                ElementsAre("missing failed 404 missing", "missing deleted", "existing ok 0 existing",
                            "existing deleted", "last ok 0 last", "last deleted"));
    EXPECT_EQ(arrivalCount("/c"), 0U) << "a file in place is taken as it is";
    EXPECT_EQ(first->getPath(), engine::files().writablePath() + "first.png");
    EXPECT_EQ(engine::files().read(first->getPath()), std::string(2000, 'a'));
}

TEST_F(FileQueue, RemovingTheRunningItemLetsTheNextBeHeardAndQueueingAgainDownloadsOnce) {
    hold("/a");
    RefPtr<VxHttpFileItem> running(item("/a", "running"));
    running->start();
    item("/b", "next")->start();
    ASSERT_TRUE(held("/a", 1));
    VxHttpFileQueue::getInstance()->removeHttpFileItem(running);
    release("/a");
    ASSERT_TRUE(waitUntil([&] { return VxHttpFileQueue::getInstance()->itemCount() == 0 && heard.size() >= 2; }));
    EXPECT_EQ(heard[0], "next ok 0 next") << "the removed item's download is not heard, the next one is";

    heard.clear();
    QueueListener* again = nullptr;
    VxHttpFileItem* requeued = item("/c", "again", &again);
    again->m_then = [](VxHttpFileItem* item) { item->start(); };
    requeued->start();
    ASSERT_TRUE(waitUntil([&] { return heard.size() >= 2 && VxHttpFileQueue::getInstance()->itemCount() == 0; }));
    step(2);
    EXPECT_EQ(arrivalCount("/c"), 2U) << "queued again from its listener, it downloads once more, not twice at once";
    EXPECT_THAT(heard, ElementsAre("again ok 0 again", "again ok 0 again", "again deleted"));
}

TEST_F(FileQueue, ARemovedDownloadEndsBeforeTheNextBeginsSoThatTwoNeverWriteOneFile) {
    std::string whole;
    for (int i = 0; i < 2000; ++i)
        whole += static_cast<char>('a' + i % 23);
    answer("/whole", whole, "image/png");
    // An earlier attempt left the first 300 bytes of 2000.
    const std::string save = engine::files().writablePath() + "shared.png";
    ASSERT_TRUE(engine::files().write(save + ".tmp", whole.substr(0, 300)));
    ASSERT_TRUE(engine::files().write(save + ".size", std::string{'\xD0', '\x07', '\0', '\0'}));

    hold("/whole");
    const RefPtr<VxHttpFileItem> removed(item("/whole", "removed"));
    removed->setPath(save.c_str());
    removed->start();
    ASSERT_TRUE(held("/whole", 1));
    VxHttpFileQueue::getInstance()->removeHttpFileItem(removed);
    VxHttpFileItem* next = item("/whole", "next");
    next->setPath(save.c_str());
    next->start();
    release("/whole");

    ASSERT_TRUE(waitUntil([&] { return VxHttpFileQueue::getInstance()->itemCount() == 0 && heard.size() >= 2; }));
    EXPECT_THAT(heard, ElementsAre("next ok 0 next", "next deleted"));
    const std::optional<std::string> saved = engine::files().read(save);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->size(), whole.size()) << "the next download began once the removed one had put its file in place";
    EXPECT_TRUE(*saved == whole);
    EXPECT_EQ(arrivalCount("/whole"), 2U);
}

}  // namespace
}  // namespace zavolo
