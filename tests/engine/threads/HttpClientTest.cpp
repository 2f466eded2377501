/*
 * Sends real requests to a server on the loopback address and checks the order, thread, content
 * and failure of the answers. Handlers run on the server's threads and note each target under a
 * mutex, while the callbacks run on the test's thread as waitUntil lets frames pass. The "/hold"
 * route blocks until release opens it, which lets a test keep a request in flight for as long as
 * it needs. Most tests go through fetch, which turns one asynchronous request into a plain return
 * value.
 */
#include <condition_variable>

#include "engine/io/Curl.h"
#include "engine/io/HttpClient.h"
#include "tests/support/EngineTest.h"
#include "tests/support/HostileReplies.h"
#include "tests/support/WebServer.h"

namespace zavolo {
namespace {

using engine::http;
using engine::HttpRequest;
using engine::HttpResponse;

// A loopback server whose "/hold" answers only once the test lets it, and which notes what reached it.
class Http : public EngineTest {
protected:
    Http()
        : server([this](httplib::Server& routes) {
              routes.Get("/echo", [this](const httplib::Request& request, httplib::Response& response) {
                  arrived(request.target);
                  response.set_content(request.target, "text/plain");
              });
              routes.Post("/echo", [this](const httplib::Request& request, httplib::Response& response) {
                  arrived(request.target);
                  // Header and body are sent back joined by a colon, so one string shows that both
                  // arrived.
                  response.set_content(request.get_header_value("X-Seat") + ":" + request.body, "application/json");
              });
              routes.Get("/hold", [this](const httplib::Request& request, httplib::Response& response) {
                  // Noted before the wait, so a test can tell that the request has reached the
                  // server while its answer is still held back.
                  arrived(request.target);
                  std::unique_lock lock(m_mutex);
                  // The condition is checked under the lock, so a release that came first isn't
                  // missed and a spurious wakeup doesn't answer early.
                  m_released.wait(lock, [this] { return m_open; });
                  response.set_content("held", "text/plain");
              });
              routes.Get("/missing", [](const httplib::Request&, httplib::Response& response) {
                  response.status = 404;
                  response.set_content("not here", "text/plain");
              });
              routes.Get("/moved", [](const httplib::Request&, httplib::Response& response) {
                  response.set_redirect("/echo?from=moved|here");
              });
              // The digits in the path are the number of a HostileBody value, which the tests
              // write with static_cast and std::to_string.
              routes.Get(R"(/hostile/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
                  answerHostile(static_cast<HostileBody>(std::stoi(request.matches[1])), response);
              });
              routes.Get("/to-ftp", [](const httplib::Request&, httplib::Response& response) {
                  response.set_redirect("ftp://127.0.0.1/file");
              });
          }) {}

    // A test may end with a handler still waiting in "/hold". Opening the gate lets that handler
    // return, so that the server isn't left with a blocked thread.
    ~Http() override { release(); }

    void release() {
        const std::lock_guard lock(m_mutex);
        m_open = true;
        m_released.notify_all();
    }

    // Returns a copy made under the lock, because handlers may add to the list while the test
    // reads it.
    std::vector<std::string> arrivals() {
        const std::lock_guard lock(m_mutex);
        return m_arrivals;
    }

    // Sends `request` and waits for its answer, which must not come before the call has returned.
    HttpResponse fetch(HttpRequest request) {
        std::optional<HttpResponse> answer;
        http().sendNow(std::move(request), [&](const HttpResponse& response) { answer = response; });
        EXPECT_FALSE(answer) << "answered at once";
        EXPECT_TRUE(waitUntil([&] { return answer.has_value(); }));
        // When no answer came in time, the failed expectation above is recorded and the caller
        // gets an empty response to go on with.
        return answer.value_or(HttpResponse{});
    }

    WebServer server;

private:
    void arrived(const std::string& target) {
        const std::lock_guard lock(m_mutex);
        m_arrivals.push_back(target);
    }

    std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_open = false;
    std::vector<std::string> m_arrivals;
};

TEST_F(Http, TheQueueRunsInOrderAndAnImmediateSendGoesBesideIt) {
    std::vector<std::string> answered;
    const auto note = [&](const HttpResponse& response) {
        EXPECT_TRUE(response.succeeded) << response.tag << ": " << response.error;
        answered.push_back(response.tag);
    };
    // The held request blocks the queue: "second" can't leave until "first" is answered, while
    // "now" doesn't wait for either.
    http().enqueue({.url = server.url("/hold"), .tag = "first"}, note);
    http().enqueue({.url = server.url("/echo?n=second"), .tag = "second"}, note);
    http().sendNow({.url = server.url("/echo?n=now"), .tag = "now"}, note);
    EXPECT_FALSE(http().isIdle());

    // Two arrivals and one answer mean that "now" is done and "first" is stuck in its handler, so
    // "second" would be seen here if it had been sent too early.
    ASSERT_TRUE(waitUntil([&] { return answered.size() == 1 && arrivals().size() == 2; }));
    EXPECT_EQ(answered, std::vector<std::string>{"now"});
    EXPECT_THAT(arrivals(), testing::UnorderedElementsAre("/hold", "/echo?n=now"));

    release();
    ASSERT_TRUE(waitUntil([&] { return answered.size() == 3; }));
    EXPECT_EQ(answered, (std::vector<std::string>{"now", "first", "second"}));
    // The arrival is checked as well as the answer: "second" was sent after the gate opened, not
    // just reported late.
    EXPECT_EQ(arrivals().back(), "/echo?n=second");
    EXPECT_TRUE(http().isIdle());
}

TEST_F(Http, AnswersComeOnTheGlThreadWithBodyTypeAndTag) {
    const HttpResponse answer = fetch({.url = server.url("/echo"),
                                       .method = HttpRequest::Method::Post,
                                       .body = R"({"bet":20})",
                                       .headers = {"X-Seat: 3"},
                                       .tag = "post"});
    EXPECT_TRUE(answer.succeeded);
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.body, R"(3:{"bet":20})");
    EXPECT_EQ(answer.contentType, "application/json");
    EXPECT_EQ(answer.tag, "post");

    std::thread::id answeredOn;
    http().enqueue({.url = server.url("/echo")}, [&](const HttpResponse&) { answeredOn = std::this_thread::get_id(); });
    // The queue counts as idle once the callback has run. Had it not run, answeredOn would still
    // be the empty id, which matches no thread.
    ASSERT_TRUE(waitUntil([&] { return http().isIdle(); }));
    EXPECT_EQ(answeredOn, std::this_thread::get_id());
}

TEST_F(Http, APipeInTheQueryArrivesUnchangedAndRedirectsAreFollowed) {
    // The pipe isn't allowed in a strict URL and is often escaped as %7C; the server must see it
    // exactly as it was written.
    EXPECT_EQ(fetch({.url = server.url("/echo?cards=As|Kd&seat=1")}).body, "/echo?cards=As|Kd&seat=1");

    const HttpResponse moved = fetch({.url = server.url("/moved")});
    EXPECT_TRUE(moved.succeeded);
    EXPECT_EQ(moved.body, "/echo?from=moved|here");
}

TEST_F(Http, FailuresComeLaterAndNeverNameTheAddress) {
    // This server would answer "/" with a normal reply, so the certificate alone makes the request
    // fail.
    const WebServer secure(
        [](httplib::Server& routes) {
            routes.Get("/",
                       [](const httplib::Request&, httplib::Response& response) { response.set_content("x", "a/b"); });
        },
        WebServer::Security::SelfSigned);
    // The status is that of the last HTTP reply received, and 0 where none came: the refused
    // redirect keeps its 302, while a refused connection has no status at all. Each address
    // carries a key in its query, so the checks after the loop can tell whether any part of it was
    // logged.
    const struct {
        std::string what;
        std::string url;
        int status;
    } cases[] = {
        {"an error status", server.url("/missing?key=secret-key"), 404},
        {"a refused connection", "http://127.0.0.1:" + std::to_string(closedPort()) + "/?key=secret-key", 0},
        {"another scheme", "ftp://127.0.0.1:" + std::to_string(server.port()) + "/?key=secret-key", 0},
        {"a local file", "file:///etc/hostname?key=secret-key", 0},
        {"a redirect to another scheme", server.url("/to-ftp?key=secret-key"), 302},
        {"a certificate that nobody signed", secure.url("/?key=secret-key"), 0},
    };
    for (const auto& [what, url, status] : cases) {
        SCOPED_TRACE(what);
        const HttpResponse answer = fetch({.url = url, .tag = what});
        EXPECT_FALSE(answer.succeeded);
        EXPECT_EQ(answer.status, status);
        EXPECT_EQ(answer.tag, what);
        EXPECT_FALSE(answer.error.empty());
        EXPECT_EQ(answer.error.find("127.0.0.1"), std::string::npos) << answer.error;
    }
    EXPECT_FALSE(logged("secret-key"));
    EXPECT_FALSE(logged("127.0.0.1"));
}

TEST_F(Http, ATransferThatTakesTooLongFails) {
    // Nothing opens the gate during this test, so the 300 ms limit is what ends the transfer.
    http().setTimeouts(engine::HttpClient::kConnectTimeout, std::chrono::milliseconds(300));
    const HttpResponse answer = fetch({.url = server.url("/hold")});
    EXPECT_FALSE(answer.succeeded);
    // Without its first letter, the text matches both "Timeout" and "timeout".
    EXPECT_THAT(answer.error, testing::HasSubstr("imeout"));
}

TEST_F(Http, AReplyPastTheBoundFailsAndKeepsNothingOfItsBody) {
    std::vector<HostileCase> cases(std::begin(kOversizeBodies), std::end(kOversizeBodies));
    // The gzip body is small on the wire and large once unpacked, so the bound has to hold for the
    // unpacked size.
    cases.push_back({"a gzip bomb", HostileBody::GzipBomb});
    for (const auto& [what, body] : cases) {
        SCOPED_TRACE(what);
        const HttpResponse answer = fetch({.url = server.url("/hostile/" + std::to_string(static_cast<int>(body)))});
        EXPECT_FALSE(answer.succeeded);
        // The status line came before the body grew too large, so a failed answer can still carry
        // 200.
        EXPECT_EQ(answer.status, 200);
        EXPECT_EQ(answer.error, curl_easy_strerror(CURLE_FILESIZE_EXCEEDED));
        EXPECT_TRUE(answer.body.empty()) << answer.body.size() << " bytes kept";
    }

    // The bound is inclusive: a body of exactly kLargestReply bytes is delivered whole.
    const HttpResponse atTheBound =
        fetch({.url = server.url("/hostile/" + std::to_string(static_cast<int>(HostileBody::AtTheBound)))});
    EXPECT_TRUE(atTheBound.succeeded) << atTheBound.error;
    EXPECT_EQ(atTheBound.body.size(), engine::ReplyLimit::kLargestReply);
}

TEST_F(Http, NoAnswerComesOnceTheEngineHasStopped) {
    bool answered = false;
    // One request is in flight and the other is still queued when the engine stops, so both ways
    // of dropping a callback are covered. Waiting for the arrival makes sure that the first has
    // really left.
    http().enqueue({.url = server.url("/hold")}, [&](const HttpResponse&) { answered = true; });
    http().enqueue({.url = server.url("/echo")}, [&](const HttpResponse&) { answered = true; });
    ASSERT_TRUE(waitUntil([&] { return !arrivals().empty(); }));

    restartEngine();
    // The server may answer now, after the restart, and the ten frames give a late callback the
    // time to show itself.
    release();
    step(10);
    EXPECT_FALSE(answered);
    EXPECT_TRUE(http().isIdle());
}

}  // namespace
}  // namespace zavolo
