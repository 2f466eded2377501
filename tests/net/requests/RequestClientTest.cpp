#include <curl/curl.h>

#include <fstream>
#include <random>

#include "engine/io/Files.h"
#include "net/requests/VxHttpClient.h"
#include "net/requests/VxHttpGet.h"
#include "net/requests/VxHttpPost.h"
#include "tests/net/WebServiceFixture.h"
#include "tests/net/requests/MethodRecorder.h"

namespace zavolo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

class RequestClient : public WebServiceFixture {
protected:
    // The client is reached through getInstance() and shared by the tests, so its queue has to
    // drain here, or a leftover method would run into the next test.
    ~RequestClient() override {
        EXPECT_TRUE(waitUntil([] { return VxHttpClient::getInstance()->queuedCount() == 0; }));
    }

    // Queues a method with a recording delegate; answers the log.
    template <class Method = VxHttpGet>
    std::shared_ptr<MethodLog> queue(const std::string& url, std::vector<std::string> headerNames = {},
                                     RefPtr<Method>* kept = nullptr) {
        auto log = std::make_shared<MethodLog>();
        auto method = makeRef<Method>();
        method->setUrl(url.c_str());
        method->setDelegate(new MethodRecorder(log, std::move(headerNames)));
        // The caller's reference is taken before leak() gives up the local one; with it a test can
        // cancel the method later.
        if (kept)
            *kept = method;
        // leak() lets go of the pointer without dropping the reference, so the method lives on in
        // the queue after this function returns.
        method.leak()->executeMethod();
        return log;
    }

    // The closing event is logged before the delegate is deleted, so waiting for the event alone
    // could return too early for a check of the deletion.
    bool ended(const std::shared_ptr<MethodLog>& log) {
        return waitUntil([&] { return log->ended() && log->deleted; });
    }
};

TEST_F(RequestClient, PerformsQueuedMethodsOneAfterAnotherAndEndsThemOnTheGlThread) {
    std::vector<httplib::Headers> headers;
    std::mutex mutex;
    answer("/first", [&](const httplib::Request& request, httplib::Response& response) {
        const std::lock_guard lock(mutex);
        headers.push_back(request.headers);
        response.set_content("one", "text/plain");
    });
    answer("/second", "two", "text/plain");
    // The hold has to be in place before the method is queued, or "/first" could be answered
    // before the test looks at "/second".
    hold("/first");

    const auto first = queue(url("/first"));
    const auto second = queue(url("/second"));
    ASSERT_TRUE(held("/first", 1));
    // With the first transfer known to be stuck at the server, these frames give the second one
    // its chance to start; it must not take it.
    step(3);
    EXPECT_EQ(arrivalCount("/second"), 0U) << "one transfer at a time";
    release("/first");

    ASSERT_TRUE(ended(first));
    ASSERT_TRUE(ended(second));
    EXPECT_THAT(first->seen(), ElementsAre("response", "data", "finish"));
    EXPECT_EQ(first->body, "one");
    EXPECT_EQ(second->body, "two");
    EXPECT_EQ(arrivals()[0].path, "/first");
    ASSERT_EQ(headers.size(), 1U);
    EXPECT_EQ(httplib::detail::get_header_value(headers[0], "Cache-Control", 0, ""), std::string("no-cache"));
    EXPECT_EQ(httplib::detail::get_header_value(headers[0], "Connection", 0, ""), std::string("Keep-Alive"));
    EXPECT_EQ(httplib::detail::get_header_value(headers[0], "Host", 0, ""),
              "127.0.0.1:" + std::to_string(server.port()));
}

TEST_F(RequestClient, ManyShortMethodsEachEndOnceAndAreFreedAfterTheirEnd) {
    answer("/ping", "pong", "text/plain");
    std::vector<std::shared_ptr<MethodLog>> logs;
    // All 24 are queued before the first wait, so they pile up behind one another. The exact event
    // list below would show a second end as an extra element.
    for (int i = 0; i < 24; ++i)
        logs.push_back(queue(url("/ping")));
    for (const auto& log : logs) {
        ASSERT_TRUE(ended(log));
        EXPECT_THAT(log->seen(), ElementsAre("response", "data", "finish"));
    }
}

TEST_F(RequestClient, CancellingDropsAWaitingMethodSilentlyAndLetsThePerformingOneEnd) {
    answer("/slow", "slow", "text/plain");
    answer("/next", "next", "text/plain");
    hold("/slow");
    RefPtr<VxHttpGet> slow;
    RefPtr<VxHttpGet> waiting;
    const auto slowLog = queue(url("/slow"), {}, &slow);
    const auto waitingLog = queue(url("/next"), {}, &waiting);
    ASSERT_TRUE(held("/slow", 1));

    // Cancelling makes the queue give up its reference and the next line drops the test's own, the
    // last one. The deletion is checked with no wait between, so it has to happen within these two
    // calls.
    waiting->cancelMethod();
    waiting = nullptr;
    EXPECT_TRUE(waitingLog->deleted) << "the cancelled method is freed and gives up its delegate";
    // A method that is already performing is not cut short: its log still runs through to
    // "finish".
    slow->cancelMethod();
    release("/slow");

    // Waits for the closing event only, because `slow` still holds a reference and with it keeps
    // the delegate alive.
    ASSERT_TRUE(waitUntil([&] { return slowLog->ended(); }));
    EXPECT_THAT(slowLog->seen(), ElementsAre("response", "data", "finish"));
    EXPECT_THAT(waitingLog->seen(), IsEmpty());
    EXPECT_EQ(arrivalCount("/next"), 0U);
}

// An error status is not a failed transfer: the 404 goes through response, data and finish, while
// "fail" comes with a curl code when no HTTP reply was had at all.
TEST_F(RequestClient, FailedTransfersFailAndErrorStatusesFinishWithTheirBody) {
    answer("/gone", [](const httplib::Request&, httplib::Response& response) {
        response.status = 404;
        response.set_content("nothing here", "text/plain");
    });
    const auto refused = queue("http://127.0.0.1:" + std::to_string(closedPort()) + "/x");
    const auto notWeb = queue("file:///etc/hostname");
    const auto gone = queue(url("/gone"));
    const auto empty = queue(url("/unanswered"));

    ASSERT_TRUE(ended(refused));
    ASSERT_TRUE(ended(notWeb));
    ASSERT_TRUE(ended(gone));
    ASSERT_TRUE(ended(empty));
    EXPECT_THAT(refused->seen(), ElementsAre("fail"));
    EXPECT_EQ(refused->error, CURLE_COULDNT_CONNECT);
    EXPECT_THAT(notWeb->seen(), ElementsAre("fail")) << "only http and https are fetched";
    EXPECT_EQ(notWeb->error, CURLE_UNSUPPORTED_PROTOCOL);
    EXPECT_THAT(gone->seen(), ElementsAre("response", "data", "finish"));
    EXPECT_EQ(gone->status, 404);
    EXPECT_EQ(gone->statusText, "Not Found");
    EXPECT_EQ(gone->body, "nothing here");
    EXPECT_THAT(empty->seen(), ElementsAre("finish")) << "no body, so no response and no data";
}

TEST_F(RequestClient, AServerThatStallsFailsTheTransferAfterTheReceiveTime) {
    answer("/stalled", "late", "text/plain");
    hold("/stalled");
    // Built by hand instead of with queue(), because the receive time has to be set before
    // executeMethod().
    auto log = std::make_shared<MethodLog>();
    auto method = makeRef<VxHttpGet>();
    method->setUrl(url("/stalled").c_str());
    method->setReceiveTime(1);
    method->setDelegate(new MethodRecorder(log, {}));
    method.leak()->executeMethod();
    ASSERT_TRUE(held("/stalled", 1));

    // The outcome is stored and the path released before the assertion, since a failing ASSERT
    // leaves the test at once and the server would go on holding the request.
    const bool failed = ended(log);
    release("/stalled");
    ASSERT_TRUE(failed) << "the worker is still held by the silent server";
    EXPECT_THAT(log->seen(), ElementsAre("fail"));
    EXPECT_EQ(log->error, CURLE_OPERATION_TIMEDOUT);
}

TEST_F(RequestClient, ARedirectChainReportsTheLastResponse) {
    answer("/old", [](const httplib::Request&, httplib::Response& response) {
        response.set_header("X-Stage", "old");
        response.set_header("X-Old-Only", "kept");
        response.set_redirect("/new");
    });
    answer("/new", [](const httplib::Request&, httplib::Response& response) {
        response.set_header("X-Stage", "new");
        response.set_content("here", "text/plain");
    });
    // Header fields of both hops are merged. "x-stage" comes in both and the later value wins,
    // "x-old-only" comes in the first alone and stays. Names are stored in lower case and looked
    // up as given, so "X-Stage" finds nothing.
    const auto log = queue(url("/old"), {"x-stage", "x-old-only", "X-Stage"});
    ASSERT_TRUE(ended(log));
    EXPECT_EQ(log->status, 200);
    EXPECT_THAT(log->headers,
                ElementsAre(Pair("x-stage", "new"), Pair("x-old-only", "kept"), Pair("X-Stage", "(none)")));
    EXPECT_EQ(log->body, "here");
}

TEST_F(RequestClient, PostsFormsMultipartFormsAndRawBytes) {
    for (const char* path : {"/form", "/multipart", "/raw"})
        answer(path, "ok", "text/plain");

    RefPtr<VxHttpPost> kept;
    auto form = makeRef<VxHttpPost>();
    // Form fields go out in the order in which they were added, so "b" before "a" gives "b=2&a=1"
    // and not a sorted body.
    form->addPostBody(VxPostBody::createStringBody("b", "2"));
    form->addPostBody(VxPostBody::createStringBody("a", "1"));
    form->setUrl(url("/form").c_str());
    form.leak()->executeMethod();

    std::string picture(200'000, '\0');
    // The fixed seed gives the same 200,000 bytes on each run.
    std::mt19937 random(7);
    for (char& byte : picture)
        byte = static_cast<char>(random());
    const std::string picturePath = scratchPath("upload.bin");
    ASSERT_TRUE(engine::files().write(picturePath, picture));
    auto multipart = makeRef<VxHttpPost>();
    multipart->setPostType(VxHttpPost::kMultipart);
    multipart->addPostBody(VxPostBody::createStringBody("note", "a note"));
    multipart->addPostBody(VxPostBody::createFileBody("picture", picturePath.c_str(), "image/png"));
    multipart->setUrl(url("/multipart").c_str());
    multipart.leak()->executeMethod();

    // Zero bytes at the start and in the middle show that the body is sent by its size, all six
    // bytes, and not up to a terminator.
    const unsigned char bytes[] = {0, 1, 2, 0xFF, 0, 7};
    auto raw = makeRef<VxHttpPost>();
    raw->setPostType(VxHttpPost::kRaw);
    raw->addPostBody(VxPostBody::createRawBody(bytes, sizeof bytes));
    raw->setUrl(url("/raw").c_str());
    const auto rawLog = std::make_shared<MethodLog>();
    raw->setDelegate(new MethodRecorder(rawLog));
    raw.leak()->executeMethod();

    // Only the last method has a delegate. As the queue performs one method after another, its end
    // means that the two before it have reached the server too.
    ASSERT_TRUE(ended(rawLog));
    ASSERT_EQ(arrivals().size(), 3U);
    EXPECT_EQ(arrivals("/form")[0].body, "b=2&a=1");
    const auto files = arrivals("/multipart")[0].files;
    ASSERT_EQ(files.count("note"), 1U);
    EXPECT_EQ(files.find("note")->second.content, "a note");
    // A string part is created without a type and arrives with this one.
    EXPECT_EQ(files.find("note")->second.content_type, "application/octet-stream");
    ASSERT_EQ(files.count("picture"), 1U);
    EXPECT_EQ(files.find("picture")->second.content_type, "image/png");
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing both pictures.
    EXPECT_TRUE(files.find("picture")->second.content == picture) << "the file arrives whole";
    EXPECT_EQ(arrivals("/raw")[0].body, std::string(reinterpret_cast<const char*>(bytes), sizeof bytes));
}

TEST(VxHttpMethodHeaders, TheHostLineFollowsTheUrlAndHeadersKeepTheirFirstValue) {
    struct Case {
        std::string url;
        const char* host;
    };
    // A host of 120 characters gets no Host entry at all, which the null in its case stands for.
    const std::string longHost(120, 'h');
    for (const Case& c :
         {Case{"http://example.com/a", "example.com"}, Case{"http://example.com:80/a", "example.com"},
          Case{"http://example.com:8080/a?b=1", "example.com:8080"}, Case{"http://" + longHost + "/a", nullptr}}) {
        // Port 80 is the default of http and is left out of the Host value, while 8080 is kept.
        // Path and query never get into it.
        const auto method = makeRef<VxHttpGet>();
        method->setUrl(c.url.c_str());
        const char* host = method->valueRequestHeader("Host");
        // Null on either side is turned into "(none)" first, since a std::string cannot be made
        // from a null pointer.
        EXPECT_EQ(host ? std::string(host) : "(none)", c.host ? c.host : "(none)") << c.url;
    }
    const auto method = makeRef<VxHttpGet>();
    // Adding leaves a value that is already there alone; only setRequestHeader() replaces it.
    method->addRequestHeader("X-One", "first");
    method->addRequestHeader("X-One", "second");
    method->addRequestHeader(nullptr, "ignored");
    EXPECT_STREQ(method->valueRequestHeader("X-One"), "first");
    method->setRequestHeader("X-One", "replaced");
    EXPECT_STREQ(method->valueRequestHeader("X-One"), "replaced");
    EXPECT_EQ(method->valueRequestHeader("x-one"), nullptr) << "names are case-sensitive";
    // The complete list also shows that the null name left no entry, that the two defaults are
    // there from the start, and that no Host exists before a URL is set.
    EXPECT_THAT(method->getRequestHeaders(), ElementsAre(Pair("Cache-Control", "no-cache"),
                                                         Pair("Connection", "Keep-Alive"), Pair("X-One", "replaced")));
}

TEST(VxHttpURLResponseHead, ParsesStatusLinesAndHeaderFields) {
    // Runs of spaces around the status code are skipped, but those inside the description stay,
    // hence "Not  Found" with two. Field values lose their leading spaces and keep trailing ones.
    // A, Z and z are the edges of the letter range that is folded to lower case.
    VxHttpURLResponse response(
        "HTTP/1.1  404   Not  Found\r\nContent-Type: text/plain\r\nAZ-Edge:   padded value \r\nzz: low\r\n\r\n");
    EXPECT_EQ(response.getStatusCode(), 404);
    EXPECT_EQ(response.getStatusCodeDesc(), "Not  Found");
    EXPECT_STREQ(response.valueForHeader("content-type"), "text/plain");
    EXPECT_STREQ(response.valueForHeader("az-edge"), "padded value ");
    EXPECT_STREQ(response.valueForHeader("zz"), "low");
    EXPECT_EQ(response.valueForHeader("Content-Type"), nullptr);

    // Two heads in a row, as a redirect leaves them: the status comes from the last, while the
    // fields add up, with "x-a" overwritten and "location" kept from the first.
    response.setResponseHead(
        "HTTP/1.1 301 Moved Permanently\r\nLocation: /b\r\nX-A: first\r\n\r\nHTTP/1.1 200 OK\r\nX-A: second\r\n\r\n");
    EXPECT_EQ(response.getStatusCode(), 200);
    EXPECT_EQ(response.getStatusCodeDesc(), "OK");
    EXPECT_STREQ(response.valueForHeader("x-a"), "second");
    EXPECT_STREQ(response.valueForHeader("location"), "/b");

    // Each call starts afresh, so nothing of the earlier fields is left, and the fields of a 100
    // head are not taken over either.
    response.setResponseHead("HTTP/1.1 100 Continue\r\nX-B: no\r\n\r\n");
    EXPECT_EQ(response.getStatusCode(), 100);
    EXPECT_TRUE(response.getAllHeaderFields().empty());
    // Text without a status line gives status 0 and no fields.
    response.setResponseHead("garbage");
    EXPECT_EQ(response.getStatusCode(), 0);
    EXPECT_TRUE(response.getAllHeaderFields().empty());
}

}  // namespace
}  // namespace zavolo
