/*
 * Checks which pictures the system-message list fetches and what it keeps of them. Tests store
 * messages whose picture addresses point to a small web server, open the list, and compare the
 * number of requests with the files kept under `getLocalImage`. The server answers on its own
 * threads, so the test and the handler share `holding` and `asked` through a mutex and a condition
 * variable.
 */
#include <condition_variable>
#include <filesystem>
#include <fstream>

#include "core/view/ViewData.h"
#include "engine/io/Files.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "hall/data/message/MsgDataManager.h"
#include "hall/data/message/SystemMsgData.h"
#include "hall/ui/notices/SystemMsgListView.h"
#include "tests/hall/ui/HallFixture.h"

namespace zavolo {
namespace {

using namespace std::chrono_literals;

// The system-message list over the hall, with the cards' pictures on a server of their own that holds its answers
// while `holding` is set.
class SystemMsgListTest : public HallRoad {
protected:
    // This and the members down to `asked` are used by the server's handler, so they stand before
    // `pictures`: members are destroyed in reverse order, and the server must go first.
    const std::string png = files().read("res/ui/chatroom/chatbox_add_pressed@2x.png").value_or("png");

    std::mutex mutex;
    std::condition_variable released;
    bool holding = false;
    int asked = 0;
    WebServer pictures{[this](httplib::Server& routes) {
        routes.Get(R"(/pictures/(\d+))", [this](const httplib::Request&, httplib::Response& response) {
            std::unique_lock lock(mutex);
            // Counted before the wait, so a test can see that a request has arrived while its
            // answer is still held back.
            ++asked;
            // The wait gives up the mutex, which lets `askedCount` and `release` take it
            // meanwhile. After ten seconds the answer goes out even if nobody released it.
            released.wait_for(lock, 10s, [this] { return !holding; });
            response.set_content(png, "image/png");
        });
    }};

    SystemMsgListTest() { openAsRoot("MainView"); }
    // A test that stops early at a failed assertion may leave a request held; letting it go here
    // spares the server's shutdown the rest of the wait.
    ~SystemMsgListTest() override { release(); }

    void store(int id, const std::string& picture, const std::string& link = "") {
        auto* message = make<SystemMsgData>();
        message->setID(id);
        message->setType(3);
        message->setTitle("Weekend tables");
        message->setSubTitle("Clubs play double stacks this weekend.");
        message->setPicUrl(picture);
        message->setUrl(link);
        message->setNotice(DateTime::Now());
        MsgDataManager::getInstance()->updateSystemMsg(message);
    }
    void openList() {
        views().GotoView("SystemMsgListView", ViewManager::Default, 0);
        settle();
    }
    int askedCount() {
        const std::lock_guard lock(mutex);
        return asked;
    }
    void release() {
        {
            // The flag changes under the lock, so a handler cannot test it, find it set and then
            // miss the notification before it sleeps.
            const std::lock_guard lock(mutex);
            holding = false;
        }
        released.notify_all();
    }
    // The picture that the card shows: the message's own over the template's, once it is there.
    ImageView* cardPicture(int index) const {
        auto* list = dynamic_cast<ListView*>(find("ly_datalist")->children().front().get());
        for (const RefPtr<Node>& below : list->item(index)->children()) {
            if (below->name() != "img_ico")
                continue;
            if (!below->children().empty())
                return dynamic_cast<ImageView*>(below->children().front().get());
            return dynamic_cast<ImageView*>(below.get());
        }
        // Null when the card has no "img_ico" among its direct children.
        return nullptr;
    }
};

TEST_F(SystemMsgListTest, APictureThatComesAfterTheListHasGoneIsKeptForTheNextShowing) {
    store(42, pictures.url("/pictures/42"));
    // Set before the list opens; otherwise the answer could arrive while the list is still
    // showing, and the case would not be tested.
    holding = true;
    openList();
    // The request must have reached the server before the list closes, so that the picture is
    // truly under way when its view goes.
    ASSERT_TRUE(waitUntil([&] { return askedCount() == 1; }));
    views().Back(ViewManager::Default, 0);
    settle();
    ASSERT_EQ(views().GetView("SystemMsgListView"), nullptr);

    release();
    const std::string kept = SystemMsgListView::getLocalImage(42);
    ASSERT_TRUE(waitUntil([&] { return files().exists(kept); }));
    step(5);
    EXPECT_EQ(files().read(kept).value_or(""), png);

    openList();
    EXPECT_EQ(cardPicture(0)->picture(), kept) << "the kept picture shows at once";
    step(5);
    EXPECT_EQ(askedCount(), 1) << "and is not fetched again";
}

TEST_F(SystemMsgListTest, OnlyPicturesOnTheWebAreFetched) {
    const std::string local = scratchPath("secret.png");
    std::filesystem::create_directories(std::filesystem::path(local).parent_path());
    std::ofstream(local) << png;
    const std::string addresses[] = {"file://" + local, "ftp://127.0.0.1/1.png", "data:image/png;base64,AAAA",
                                     pictures.url("/pictures/4")};
    for (int i = 0; i < 4; ++i)
        store(i + 1, addresses[i]);
    openList();
    // The web picture, message 4, serves as the sign that fetching has run. The further steps give
    // the other three time to leave a file, if they were fetched too.
    ASSERT_TRUE(waitUntil([&] { return files().exists(SystemMsgListView::getLocalImage(4)); }));
    step(5);
    for (int id = 1; id <= 3; ++id)
        EXPECT_FALSE(files().exists(SystemMsgListView::getLocalImage(id))) << addresses[id - 1];
    EXPECT_EQ(askedCount(), 1);
}

}  // namespace
}  // namespace zavolo
