/*
 * Checks the web-service requests that run on top of the HTTP client: how parameters end up in
 * query and body, and how a reply becomes parsed data or a failure code. The recording request and
 * the account delegate append lines to the fixture's `heard` vector. A test starts its requests,
 * waits until enough lines have come, compares the whole list and then looks at what the server
 * received.
 */
#include <curl/curl.h>

#include "hall/data/UserData.h"
#include "net/requests/UserInfoRequest.h"
#include "net/requests/VxHttpClient.h"
#include "net/requests/VxHttpMethod.h"
#include "net/web/WebApiSign.h"
#include "tests/net/WebServiceFixture.h"

namespace zavolo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// A web-service request that writes down what it was handed.
class RecordingRequest : public DefaultRequest {
public:
    explicit RecordingRequest(std::vector<std::string>& heard) : m_heard(heard) {}

protected:
    void didRequestFailed(int code) override { m_heard.push_back("failed " + std::to_string(code)); }
    void parseJson(const JsonHelper::Value& data) override {
        m_heard.push_back(std::string("data ") + (data.IsObject() ? "object" : "other"));
    }

private:
    std::vector<std::string>& m_heard;
};

// A plain delegate, owned by its request.
class AccountListener : public UserInfoRequestDelegate {
public:
    explicit AccountListener(std::vector<std::string>& heard) : m_heard(heard) {}
    // This line makes the deletion visible, so that an account call yields two lines, its reply
    // and then "deleted".
    ~AccountListener() override { m_heard.emplace_back("deleted"); }

    void didGetAccountImageUrl(bool ok, const char* url) override {
        m_heard.push_back(std::string("avatar ") + (ok ? "ok " : "failed ") + url);
    }
    void didDeleteBackGroupImage(bool ok) override { m_heard.push_back(ok ? "deleted picture" : "kept picture"); }
    void didGetMemberIdByPhoneNum(const Data& data) override {
        m_heard.push_back("members " + std::to_string(data.IsArray() ? data.Size() : 0));
    }

private:
    std::vector<std::string>& m_heard;
};

class StringRequests : public WebServiceFixture {
protected:
    ~StringRequests() override {
        // Runs before `heard` is destroyed. The requests and delegates write to it by reference,
        // so none may still be queued by then.
        EXPECT_TRUE(waitUntil([] { return VxHttpClient::getInstance()->queuedCount() == 0; }));
    }

    // Callers never delete the result. One that needs the request after its start puts it into a
    // RefPtr.
    RecordingRequest* request(const std::string& path) {
        auto* made = new RecordingRequest(heard);
        made->setBaseUrl(url(path).c_str());
        return made;
    }

    UserInfoRequest* account() {
        auto* made = new UserInfoRequest;
        made->setDelegate(new AccountListener(heard));
        return made;
    }

    // Waits for at least `count` lines; a surplus shows up in the caller's comparison of the whole
    // list.
    bool heardAll(std::size_t count) {
        return waitUntil([&] { return heard.size() >= count; });
    }

    std::vector<std::string> heard;
};

TEST_F(StringRequests, AGetSendsItsParametersInNameOrderEncodedWholeAndAfterAQueryOfTheBase) {
    answer("/plain", R"({"errcode":0,"data":{}})");
    const std::string longValue(3000, 'x');
    auto* plain = request("/plain");
    plain->addParam("b", "two words & more");
    plain->addParam("a", 7);
    // A name keeps its first value, so "a" goes out as 7.
    plain->addParam("a", 8);
    plain->addParam("c", 12345678901LL);
    plain->addParam("long", longValue.c_str());
    // A null name or a null value drops the parameter, so neither shows in the query below.
    plain->addParam(nullptr, "ignored");
    plain->addParam("null", static_cast<const char*>(nullptr));
    plain->startRequest();

    // The base already holds a "?", so the first parameter is joined to it with "&".
    auto* withQuery = request("/plain?fixed=1");
    withQuery->addParam("z", 1);
    withQuery->startRequest();

    ASSERT_TRUE(heardAll(2));
    EXPECT_THAT(heard, ElementsAre("data object", "data object"));
    const auto sent = arrivals("/plain");
    ASSERT_EQ(sent.size(), 2U);
    // Sorted by name: a, b, c, long. A space becomes "+" and "&" becomes "%26"; the 3000
    // characters arrive uncut.
    EXPECT_EQ(sent[0].target, "/plain?a=7&b=two+words+%26+more&c=12345678901&long=" + longValue);
    EXPECT_EQ(sent[1].target, "/plain?fixed=1&z=1");
}

TEST_F(StringRequests, RepliesReachTheRequestAsDataOrFailureCodes) {
    answer("/null-data", R"({"data":null})");
    answer("/refused", R"({"errcode":-3,"errorMsg":"no"})");
    answer("/not-json", "<html>", "text/html");
    answer("/missing", [](const httplib::Request&, httplib::Response& response) {
        // The status outweighs the body: this reply is reported as 404 although its JSON says
        // errcode 0.
        response.status = 404;
        response.set_content(R"({"errcode":0,"data":{}})", "application/json");
    });
    answer("/empty", "", "application/json");
    for (const char* path : {"/null-data", "/refused", "/not-json", "/missing", "/empty"})
        request(path)->startRequest();
    auto* refused = request("/x");
    refused->setBaseUrl(("http://127.0.0.1:" + std::to_string(closedPort())).c_str());
    refused->startRequest();

    // Six requests give five lines, as the null data stays silent. The extra frames leave time for
    // an unwanted sixth line to turn up.
    ASSERT_TRUE(heardAll(5));
    step(3);
    EXPECT_THAT(heard, ElementsAre("failed -3", "failed 1093", "failed 404", "failed -1", "failed 7"))
        << "a null data reports nothing; each failure is reported once";
}

TEST_F(StringRequests, AReplyPastTheBoundOrAnEndlessRedirectFailsTheRequest) {
    std::vector<std::string> expected;
    for (const auto& [what, body] : kOversizeBodies) {
        // The growing list of expectations numbers the paths: /hostile/0, /hostile/1 and so on.
        const std::string path = "/hostile/" + std::to_string(expected.size());
        answer(path, body);
        request(path)->startRequest();
        expected.push_back("failed " + std::to_string(CURLE_FILESIZE_EXCEEDED));
    }
    answer("/loop", [](const httplib::Request&, httplib::Response& response) { response.set_redirect("/loop"); });
    request("/loop")->startRequest();
    expected.push_back("failed " + std::to_string(CURLE_TOO_MANY_REDIRECTS));

    ASSERT_TRUE(heardAll(expected.size()));
    EXPECT_EQ(heard, expected);
    // One arrival for the first request and one for each redirect that is followed.
    EXPECT_LE(arrivalCount("/loop"), static_cast<std::size_t>(VxHttpMethod::kMaxRedirects) + 1);
}

TEST_F(StringRequests, CancellingDropsAWaitingRequestAndIsHarmlessBeforeStartAndAfterTheReply) {
    answer("/slow", R"({"errcode":0,"data":{}})");
    answer("/fast", R"({"errcode":0,"data":{}})");
    hold("/slow");
    request("/slow")->startRequest();
    ASSERT_TRUE(held("/slow", 1));

    const RefPtr<RecordingRequest> waiting(request("/fast"));
    waiting->startRequest();
    waiting->cancelRequest();
    // The one reference left is that of `waiting` itself.
    EXPECT_EQ(waiting->referenceCount(), 1) << "the dropped method let the request go";

    request("/never")->cancelRequest();

    const RefPtr<RecordingRequest> answered(request("/fast"));
    answered->startRequest();
    release("/slow");
    ASSERT_TRUE(heardAll(2));
    // The reply has been handed over already, so this must add no line, and the frames after it
    // would bring one to light.
    answered->cancelRequest();
    step(2);
    EXPECT_THAT(heard, ElementsAre("data object", "data object"));
    // Two requests were started for "/fast"; the single arrival is from `answered`.
    EXPECT_EQ(arrivalCount("/fast"), 1U);
    EXPECT_EQ(arrivalCount("/never"), 0U);
}

TEST_F(StringRequests, AccountRepliesAreNeverLogged) {
    UserData::getInstance();
    answer("/api/member/getFriendsMID", R"({"errcode":0,"data":[{"mid":4,"signin_key":"Secret-Key-Of-4"}]})");
    account()->getMemberIdByPhoneNum("555-1234,555-9876", "My-Key&x");
    ASSERT_TRUE(heardAll(2));
    EXPECT_THAT(heard, ElementsAre("members 1", "deleted"));
    EXPECT_FALSE(logged("Secret-Key-Of-4"));
    // Looks for the part before "&", which is the same in the plain and in the encoded form of the
    // key, so either would be found.
    EXPECT_FALSE(logged("My-Key"));

    const auto sent = arrivals("/api/member/getFriendsMID");
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0].method, "POST");
    EXPECT_EQ(sent[0].body, "clist=555-1234%2C555-9876");
    EXPECT_EQ(sent[0].params.find("signin_key")->second, "My-Key&x");
    // The hash is taken over the plain value, not the encoded one, and leaves out "clist", which
    // travels in the body.
    EXPECT_EQ(sent[0].params.find("hash")->second, WebApiSign::hash("signin_key=My-Key&x"));
}

TEST_F(StringRequests, TheAccountImageAndPictureDeletionReportSuccessAndFailure) {
    answer("/", R"({"errcode":0,"data":{"avatar":"http://pictures/7.png"}})");
    answer("/api/member/delbackimg", R"({"errcode":-2})");
    account()->getAccountImageUrl(7);
    // Each call has to be finished before the next step, because the answer for "/" is replaced
    // further down and the lines are compared in order.
    ASSERT_TRUE(heardAll(2));
    account()->deleteBackGroup(31, "Key 1");
    ASSERT_TRUE(heardAll(4));
    answer("/", R"({"errcode":-9})");
    account()->getAccountImageUrl(8);
    ASSERT_TRUE(heardAll(6));

    EXPECT_THAT(heard, ElementsAre("avatar ok http://pictures/7.png", "deleted", "kept picture", "deleted",
                                   "avatar failed ", "deleted"));
    const auto avatar = arrivals("/")[0];
    EXPECT_EQ(avatar.target, "/?name=get_login_channel_avatar&player_id=7&type=player");
    const auto deletion = arrivals("/api/member/delbackimg")[0];
    // The signed text holds "Key 1" with its space while the URL carries "Key+1". The hash itself
    // is then sorted in among the parameters, ahead of "id".
    EXPECT_EQ(deletion.target,
              "/api/member/delbackimg?hash=" + WebApiSign::hash("id=31&signin_key=Key 1") + "&id=31&signin_key=Key+1");
}

}  // namespace
}  // namespace zavolo
