/*
 * Exercises requests that are registered with MyHttpCenter under a target and a name. A request
 * registers when it is created, travels through engine::http(), and its reply is delivered only if
 * the registration still stands, which it then uses up. The tests cover the ways a registration
 * can end: by a reply, by cancelling, by the death of the target, and by a first reply when two
 * requests share a name. Each waits for the shared client before it reads what was heard.
 */
#include "engine/io/HttpClient.h"
#include "net/web/MyHttpCenter.h"
#include "net/web/MyHttpRequest.h"
#include "tests/net/WebServiceFixture.h"

namespace zavolo {
namespace {

// A screen that notes the replies it hears.
struct Screen : Owner {
    void onReply(engine::HttpClient* client, const engine::HttpResponse& response) {
        // The callback is handed the one shared client, not an object made for the request.
        EXPECT_EQ(client, &engine::http());
        replies.push_back(response);
    }
    std::vector<engine::HttpResponse> replies;
};

class Requests : public WebServiceFixture {
protected:
    Requests() {
        answer("/echo", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(request.get_param_value("n") + request.body, "text/plain");
        });
    }

    MyHttpCenter& center() { return *MyHttpCenter::getInstance(); }
    bool idle() {
        return waitUntil([] { return engine::http().isIdle(); });
    }
};

TEST_F(Requests, AReplyReachesItsTargetOnceAndUnregistersTheRequest) {
    Screen screen;
    MyHttpRequest::createByGet(url("/echo?n=1"), "ShopRechargeList", &screen, &Screen::onReply);
    // Checked before any waiting: the registration must stand as soon as the request is created.
    EXPECT_TRUE(center().observerExisted(&screen, "ShopRechargeList"));
    MyHttpRequest::createByPost(url("/echo?n=2"), "clist=1|2", "ContactMID", &screen, &Screen::onReply);
    ASSERT_TRUE(idle());
    // An ASSERT, because the lines below index into the list and would read past its end if a
    // reply were lacking.
    ASSERT_EQ(screen.replies.size(), 2U);
    EXPECT_EQ(screen.replies[0].body, "1");
    // The name given at creation comes back as the tag of the response, so one callback can serve
    // several requests.
    EXPECT_EQ(screen.replies[0].tag, "ShopRechargeList");
    EXPECT_EQ(screen.replies[1].body, "2clist=1|2");
    EXPECT_FALSE(center().observerExisted(&screen, "ShopRechargeList"));
    EXPECT_FALSE(center().observerExisted(&screen, "ContactMID"));
}

TEST_F(Requests, AnOwnerThatCancelsHearsNothingMore) {
    Screen screen, other;
    // Cancelling for a target without requests is allowed and counts 0.
    EXPECT_EQ(center().removeAllHttpReqs(&screen), 0U);
    MyHttpRequest::createByGet(url("/echo?n=1"), "GetUserByFaceBook", &screen, &Screen::onReply);
    MyHttpRequest::createByGet(url("/echo?n=2"), "SendToken", &screen, &Screen::onReply);
    MyHttpRequest::createByGet(url("/echo?n=3"), "SendToken", &other, &Screen::onReply);
    // Counts the two requests of this target. The other screen's request has the name "SendToken"
    // too, but its own target keeps it apart, so it is still answered.
    EXPECT_EQ(center().removeAllHttpReqs(&screen), 2U);
    ASSERT_TRUE(idle());
    EXPECT_TRUE(screen.replies.empty());
    ASSERT_EQ(other.replies.size(), 1U);
    EXPECT_EQ(other.replies[0].body, "3");
}

TEST_F(Requests, ADestroyedTargetHearsNothingEvenUncancelled) {
    auto screen = std::make_unique<Screen>();
    bool called = false;
    // The lambda touches only a local flag and never the screen, so a wrong delivery after the
    // reset would show as a failed check and not as a crash.
    MyHttpRequest::createByGet(url("/echo?n=1"), "SendToken", screen.get(),
                               [&](engine::HttpClient*, const engine::HttpResponse&) { called = true; });
    screen.reset();
    ASSERT_TRUE(idle());
    EXPECT_FALSE(called);
}

TEST_F(Requests, ASecondRequestUnderTheSameNameIsSentButOnlyOneReplyIsDelivered) {
    Screen screen;
    std::vector<std::string> heard;
    for (const char* n : {"1", "2"}) {
        // Both requests have the same target and name. The callback copies n, since the loop
        // variable is gone by the time a reply comes; the noted "1:1" then says which callback ran
        // and which body it was given.
        MyHttpRequest::createByGet(url(std::string("/echo?n=") + n), "ShopRechargeList", &screen,
                                   [&, n](engine::HttpClient*, const engine::HttpResponse& response) {
                                       heard.push_back(std::string(n) + ":" + response.body);
                                   });
    }
    ASSERT_TRUE(idle());
    EXPECT_EQ(arrivalCount("/echo"), 2U);
    // The queue answers in order: the first reply takes the one registration.
    EXPECT_EQ(heard, std::vector<std::string>{"1:1"});
}

TEST_F(Requests, ARetrySentFromInsideTheCallbackGetsItsReply) {
    Screen screen;
    std::vector<std::string> heard;
    // The retry uses the same target and name as the request being answered. Its own registration
    // must therefore outlast the delivery that is still under way, or "again" would never be
    // heard.
    std::function<void(engine::HttpClient*, const engine::HttpResponse&)> onReply =
        [&](engine::HttpClient*, const engine::HttpResponse& response) {
            heard.push_back(response.body);
            if (heard.size() == 1)
                MyHttpRequest::createByGet(url("/echo?n=again"), "SendToken", &screen, onReply);
        };
    MyHttpRequest::createByGet(url("/echo?n=first"), "SendToken", &screen, onReply);
    ASSERT_TRUE(waitUntil([&] { return heard.size() == 2; }));
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "again"}));
}

TEST_F(Requests, AFailedTransferStillReachesTheCallbackAndAnEmptyCallbackOnlyUnregisters) {
    Screen screen;
    MyHttpRequest::createByGet("http://127.0.0.1:" + std::to_string(closedPort()) + "/x", "ShopRechargeList", &screen,
                               &Screen::onReply);
    // A null callback is accepted: the request registers, is sent, as the arrival count shows, and
    // unregisters when its reply comes.
    MyHttpRequest::createByGet(url("/echo?n=1"), "DeleteClub", &screen, nullptr);
    EXPECT_TRUE(center().observerExisted(&screen, "DeleteClub"));
    ASSERT_TRUE(idle());
    ASSERT_EQ(screen.replies.size(), 1U);
    // A failed transfer is delivered like any reply, so a callback has to look at succeeded before
    // it uses the body.
    EXPECT_FALSE(screen.replies[0].succeeded);
    EXPECT_FALSE(center().observerExisted(&screen, "DeleteClub"));
    EXPECT_EQ(arrivalCount("/echo"), 1U);
}

}  // namespace
}  // namespace zavolo
