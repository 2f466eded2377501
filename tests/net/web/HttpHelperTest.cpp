/*
 * Exercises HttpHelper against a local web service: what a reply, a failure, a cleaned owner and a
 * repeated request each lead to, and how its keys tell targets apart. Requests travel through
 * engine::http(), so a test starts them, waits until that client is idle or enough replies are in,
 * and only then reads what its selectors noted. The key test at the end stands alone and needs no
 * server.
 */
#include "engine/io/HttpClient.h"
#include "net/web/HttpHelper.h"
#include "tests/net/WebServiceFixture.h"

namespace zavolo {
namespace {

struct Screen : Owner {
    void onReply(bool ok, const std::string& body) { replies.emplace_back(ok, body); }
    std::vector<std::pair<bool, std::string>> replies;
};

class Helper : public WebServiceFixture {
protected:
    Helper() {
        // Answers with n followed by the body, so a GET with n=1 gives "1" and a POST of "body"
        // with n=2 gives "2body".
        answer("/echo", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(request.get_param_value("n") + request.body, "text/plain");
        });
    }
    bool idle() {
        // Waiting for the client to finish, not for a reply, is what gives meaning to a check that
        // nothing was heard.
        return waitUntil([] { return engine::http().isIdle(); });
    }
    std::string refused() const { return "http://127.0.0.1:" + std::to_string(closedPort()) + "/x"; }
};

TEST_F(Helper, RepliesReachTheSelectorAndFailuresComeEmpty) {
    Screen screen;
    HttpHelper::createByGet(url("/echo?n=1"), &screen, &Screen::onReply);
    HttpHelper::createByPost(url("/echo?n=2"), "body", &screen, &Screen::onReply);
    HttpHelper::createByGet(refused(), &screen, &Screen::onReply);
    HttpHelper::createByGet(url("/missing"), &screen, &Screen::onReply);
    ASSERT_TRUE(idle());
    // The order of the replies is left open. A refused connection and a path without a route both
    // arrive as false with an empty body.
    EXPECT_THAT(screen.replies, testing::UnorderedElementsAre(std::pair(true, "1"), std::pair(true, "2body"),
                                                              std::pair(false, ""), std::pair(false, "")));
    EXPECT_EQ(HttpHelper::getInstance()->pendingCount(), 0U);
}

TEST_F(Helper, ACleanedOwnerHearsNothing) {
    Screen screen, other;
    HttpHelper::createByGet(url("/echo?n=1"), &screen, &Screen::onReply);
    HttpHelper::createByGet(url("/echo?n=1"), &other, &Screen::onReply);
    // Both requests share one address and differ only in their target, so cleaning has to go by
    // the owner.
    HttpHelper::clean(&screen);
    ASSERT_TRUE(idle());
    EXPECT_TRUE(screen.replies.empty());
    EXPECT_EQ(other.replies.size(), 1U);
}

TEST_F(Helper, TheSameRequestTwiceIsSentTwiceAndAnsweredOnceToTheNewerSelector) {
    Screen screen;
    std::vector<std::string> heard;
    HttpHelper::createByGet(url("/echo?n=1"), &screen, [&](bool, const std::string&) { heard.push_back("first"); });
    HttpHelper::createByGet(url("/echo?n=1"), &screen, [&](bool, const std::string&) { heard.push_back("second"); });
    ASSERT_TRUE(idle());
    EXPECT_EQ(arrivalCount("/echo"), 2U);
    EXPECT_EQ(heard, std::vector<std::string>{"second"});
}

TEST_F(Helper, ARetrySentFromInsideTheSelectorGetsItsReply) {
    std::atomic<int> calls = 0;
    answer("/flaky", [&](const httplib::Request&, httplib::Response& response) {
        // The handler runs on a server thread while the test runs on its own, hence the atomic
        // counter.
        if (++calls == 1)
            response.status = 503;
        else
            response.set_content("fine", "text/plain");
    });
    Screen screen;
    std::vector<std::pair<bool, std::string>> heard;
    // A std::function captured by reference, so that the lambda can pass itself on for the retry.
    std::function<void(bool, const std::string&)> onReply = [&](bool ok, const std::string& body) {
        heard.emplace_back(ok, body);
        if (!ok)
            HttpHelper::createByGet(url("/flaky"), &screen, onReply);
    };
    HttpHelper::createByGet(url("/flaky"), &screen, onReply);
    // Waits for the second reply itself, since the retry does not exist until the first reply has
    // been handled.
    ASSERT_TRUE(waitUntil([&] { return heard.size() == 2; }));
    EXPECT_EQ(heard, (std::vector<std::pair<bool, std::string>>{{false, ""}, {true, "fine"}}));
}

TEST_F(Helper, TheCallbackFormHearsOnlySuccess) {
    std::vector<std::string> heard;
    const auto note = [&](bool ok, const std::string& body) {
        EXPECT_TRUE(ok);
        heard.push_back(body);
    };
    HttpHelper::createByGet(url("/echo?n=picture"), note);
    HttpHelper::createByGet(refused(), note);
    HttpHelper::createByGet("file:///etc/hostname", note);
    ASSERT_TRUE(idle());
    EXPECT_EQ(heard, std::vector<std::string>{"picture"});
}

TEST(HttpHelperKeys, KeysKeepTheWholeAddressOfTheTarget) {
    // The two addresses share their low 32 bits, so a key cut to 32 bits would make them equal.
    // The second is 2 * 4294967296 + 1 = 8589934593, the ending expected below. Neither pointer is
    // ever followed.
    const auto* low = reinterpret_cast<const void*>(std::uintptr_t{0x1'0000'0001});
    const auto* high = reinterpret_cast<const void*>(std::uintptr_t{0x2'0000'0001});
    EXPECT_NE(HttpHelper::keyWithHash("http://a.test/x", low), HttpHelper::keyWithHash("http://a.test/x", high));
    EXPECT_THAT(HttpHelper::keyWithHash("http://a.test/x", high), testing::EndsWith("8589934593"));
    EXPECT_EQ(HttpHelper::keyWithHash("http://a.test/x", low), HttpHelper::keyWithHash("http://a.test/x", low));
    EXPECT_NE(HttpHelper::keyWithHash("http://a.test/x", low), HttpHelper::keyWithHash("http://a.test/y", low));
}

}  // namespace
}  // namespace zavolo
