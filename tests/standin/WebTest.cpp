#include <gtest/gtest.h>
#include <httplib.h>
#include <rapidjson/document.h>

#include "core/util/MD5.h"
#include "engine/base/Bytes.h"
#include "protocol/wire/CommandIds.h"
#include "protocol/wire/HallMessages.h"
#include "tests/standin/RawPeer.h"
#include "tests/standin/StandInProcess.h"

namespace zavolo {
namespace {

constexpr const char* kAda = "008613800000001";
constexpr const char* kNewPhone = "008613912345678";

// The web services of the stand-in, asked as the client asks them: signed queries, one JSON object back.
class Web : public testing::Test {
protected:
    // The reply of a signed GET; the query is signed and sent as it stands, its values need no encoding here.
    rapidjson::Document get(const std::string& path, const std::string& query) {
        // The hash is the MD5 of the salt followed by the query exactly as sent, without the hash
        // parameter itself. For the query m= the text hashed is the salt and then m=, and
        // reordering the parameters of a query gives another hash.
        return parsed(
            client.Get((path + "?" + query + "&hash=" + MD5::MakeMD5(StandInProcess::kSalt + query)).c_str()));
    }

    static rapidjson::Document parsed(const httplib::Result& result) {
        rapidjson::Document json;
        // Parsing an empty text fails and leaves a null document, which errcode() can still be
        // asked about.
        json.Parse(result ? result->body.c_str() : "");
        return json;
    }

    static int errcode(const rapidjson::Document& reply) {
        return reply.IsObject() && reply.HasMember("errcode") ? reply["errcode"].GetInt() : 1;
    }

    std::string smsCode(const std::string& tel) {
        rapidjson::Document code;
        code.Parse(standIn.hook("/standin/sms?tel=" + tel).c_str());
        return code["code"].GetString();
    }

    std::string signIn(const std::string& phone, const std::string& password = "zavolo") {
        // The reply's key is what later requests send as signin_key; a refused sign-in gives an
        // empty string.
        const auto reply = get("/api/member/login", "m=&password=" + password + "&username=" + phone);
        return errcode(reply) == 0 ? reply["data"]["signin_key"].GetString() : "";
    }

    StandInProcess standIn;
    // Declared after standIn because members are built in that order and this one needs its port.
    httplib::Client client{"127.0.0.1", standIn.webPort()};
};

TEST_F(Web, RegistersAPhoneNumberWithTheCodeItSentAndResetsItsPassword) {
    // A reg code is refused for a number that has an account, a login code for one that has none.
    EXPECT_EQ(errcode(get("/api/sms/send", std::string("tel=") + kAda + "&type=reg")), -3);
    EXPECT_EQ(errcode(get("/api/sms/send", std::string("tel=") + kNewPhone + "&type=login")), -5);
    ASSERT_EQ(errcode(get("/api/sms/send", std::string("tel=") + kNewPhone + "&type=reg")), 0);
    const std::string code = smsCode(kNewPhone);
    ASSERT_EQ(code.size(), 6U);

    // Seven characters can match no code of six, whatever was sent, and the right code still works
    // after this miss.
    EXPECT_EQ(errcode(get("/api/member/reg", "m=&password=secret&sms=000000x&username=" + std::string(kNewPhone))), -4);
    const auto registered = get("/api/member/reg", "m=&password=secret&sms=" + code + "&username=" + kNewPhone);
    ASSERT_EQ(errcode(registered), 0);
    EXPECT_TRUE(registered["data"]["member_id"].IsInt());
    EXPECT_FALSE(signIn(kNewPhone, "secret").empty());
    // A code is good for one use.
    EXPECT_EQ(errcode(get("/api/member/resetPassword", "m=&password=other&sms=" + code + "&username=" + kNewPhone)),
              -4);

    // The number now has an account, so the login type that was refused above is accepted and
    // brings a fresh code.
    ASSERT_EQ(errcode(get("/api/sms/send", std::string("tel=") + kNewPhone + "&type=login")), 0);
    ASSERT_EQ(errcode(get("/api/member/resetPassword",
                          "m=&password=other&sms=" + smsCode(kNewPhone) + "&username=" + kNewPhone)),
              0);
    EXPECT_TRUE(signIn(kNewPhone, "secret").empty());
    EXPECT_FALSE(signIn(kNewPhone, "other").empty());
}

TEST_F(Web, AnswersWithStringsWhereTheClientReadsStrings) {
    const auto config = get("/config/getParams", "m=");
    ASSERT_EQ(errcode(config), 0);
    for (const char* key : {"ip", "port", "version", "force_flag", "update_url", "tel", "country"})
        EXPECT_TRUE(config["data"][key].IsString()) << key;
    EXPECT_EQ(std::stoi(config["data"]["port"].GetString()), standIn.gamePort());
    EXPECT_STRNE(config["data"]["ip"].GetString(), "");

    // Oldest first, strictly after the time asked for; a few days old whenever the program runs.
    const auto all = get("/message/getSystemMsg", "ltime=2000-01-01|00:00:00&m=");
    ASSERT_EQ(errcode(all), 0);
    ASSERT_EQ(all["data"].Size(), 3U);
    std::string first = all["data"][0]["start_time"].GetString();
    // The reply has a space between date and time where ltime takes a bar, so the value cannot be
    // passed back as it is.
    std::replace(first.begin(), first.end(), ' ', '|');
    const auto messages = get("/message/getSystemMsg", "ltime=" + first + "&m=");
    // Asked with the oldest message's own time, the service leaves that one out and returns the
    // other two.
    ASSERT_EQ(messages["data"].Size(), 2U);
    EXPECT_STREQ(messages["data"][0]["msg_id"].GetString(), "2");
    EXPECT_STREQ(messages["data"][1]["msg_id"].GetString(), "3");
    char aMonthAgo[32];
    // This goes 30 * 24 * 3600 = 2,592,000 seconds back; all three messages must be newer than
    // that.
    const std::time_t then = std::time(nullptr) - 30 * 24 * 3600;
    std::tm local{};
    localtime_r(&then, &local);
    std::strftime(aMonthAgo, sizeof aMonthAgo, "%Y-%m-%d|%H:%M:%S", &local);
    EXPECT_EQ(get("/message/getSystemMsg", std::string("ltime=") + aMonthAgo + "&m=")["data"].Size(), 3U);

    const std::string picture = all["data"][0]["msg_pic_url"].GetString();
    ASSERT_TRUE(picture.starts_with(standIn.webBase() + "/pictures/"));
    // The client is bound to the host already, so only the path behind the base address is asked
    // for.
    const auto bytes = client.Get(picture.substr(standIn.webBase().size()).c_str());
    ASSERT_TRUE(bytes);
    EXPECT_TRUE(bytes->body.starts_with("\x89PNG"));
}

TEST_F(Web, ChecksTheHashAndTheSigninKey) {
    EXPECT_EQ(errcode(parsed(client.Get("/config/getParams?m=&hash=0123456789abcdef0123456789abcdef"))), -7);
    EXPECT_EQ(errcode(parsed(client.Get("/config/getParams?m="))), -7);
    // The hash is right here, so the refusal is for the key: -6 and not -7.
    EXPECT_EQ(errcode(get("/api/payconfig/get", "geid=&pmid=1&signin_key=stale")), -6);
    const std::string key = signIn(kAda);
    const auto offers = get("/api/payconfig/get", "geid=&pmid=1&signin_key=" + key);
    ASSERT_EQ(errcode(offers), 0);
    EXPECT_GT(offers["data"].Size(), 0U);
    // Signing in again ends the key before.
    signIn(kAda);
    // This key worked a moment ago, so it is the second sign-in that ended it.
    EXPECT_EQ(errcode(get("/api/payconfig/get", "geid=&pmid=1&signin_key=" + key)), -6);
}

TEST_F(Web, LooksUpContactsPostedAsAFormWithOnlyTheQuerySigned) {
    const std::string query = "signin_key=" + signIn(kAda);
    const std::string url =
        "/api/member/getFriendsMID?" + query + "&hash=" + MD5::MakeMD5(StandInProcess::kSalt + query);
    // The client's transfer names no type, which makes the body a form.
    const auto found =
        parsed(client.Post(url.c_str(), "clist=008613800000002|008613999999999", "application/x-www-form-urlencoded"));
    ASSERT_EQ(errcode(found), 0);
    // The second number belongs to nobody and is left out instead of being returned as an empty
    // entry.
    ASSERT_EQ(found["data"].Size(), 1U);
    EXPECT_STREQ(found["data"][0]["mid"].GetString(), "10002");
}

TEST_F(Web, LooksUpSocialFriendsOfTheSeededPeopleByTheirSocialIds) {
    const auto found = get("/api/fb/getFriendsMID", "fbids=100200302|999|100200304");
    ASSERT_EQ(errcode(found), 0);
    // The unknown 999 is skipped, and the others keep the order in which they were asked for.
    ASSERT_EQ(found["data"].Size(), 2U);
    EXPECT_STREQ(found["data"][0]["fbid"].GetString(), "100200302");
    EXPECT_STREQ(found["data"][0]["mid"].GetString(), "10002");
    EXPECT_STREQ(found["data"][1]["mid"].GetString(), "10004");
    EXPECT_EQ(get("/api/fb/getFriendsMID", "fbids=")["data"].Size(), 0U) << "no friends, no members";
}

TEST_F(Web, KeepsAnUploadedHeadPictureAndServesIt) {
    const std::string key = signIn(kAda);
    const std::string png = "\x89PNG\r\n\x1a\n-the-rest";
    const auto upload = [&](const std::string& content) {
        return parsed(client.Post(("/api/member/uploadheadimg?signin_key=" + key).c_str(),
                                  httplib::MultipartFormDataItems{{"headimg", content, "head.png", "image/png"}}));
    };
    EXPECT_EQ(errcode(upload("not a picture")), -9);
    ASSERT_EQ(errcode(upload(png)), 0);

    const auto head = get("/api/member/getheadimg", "mids=10001");
    ASSERT_EQ(errcode(head), 0);
    const std::string url = head["data"][0]["filepath"].GetString();
    const auto served = client.Get(url.substr(standIn.webBase().size()).c_str());
    ASSERT_TRUE(served);
    EXPECT_EQ(served->body, png);
}

TEST_F(Web, RefusesAClubPictureFromAMemberWhoDidNotFoundIt) {
    // Bruno is a member of River Rats, which Ada founded.
    const std::string key = signIn("008613800000002");
    const auto reply =
        parsed(client.Post(("/api/club/uploadheadimg?cid=800001&signin_key=" + key).c_str(),
                           httplib::MultipartFormDataItems{{"clubheadimg", "\x89PNG", "h.png", "image/png"}}));
    // Any negative code will do, but not the 1 of a failed transfer.
    EXPECT_LT(errcode(reply), 0);
}

TEST_F(Web, CreditsTheOfferThatAnOrderNamesByItsCcId) {
    // This connection stays open through the orders, as the new balance is announced on it.
    RawPeer before(standIn.gamePort());
    before.signIn(standIn, kAda);
    const auto post = [this](const std::string& form) {
        return errcode(parsed(client.Post("/api/order/google/submit", form, "application/x-www-form-urlencoded")));
    };
    // Each of these three orders lacks or spoils one field that the accepted one below has right.
    EXPECT_NE(post("game_user_id=10001&pcc_id=1&cc_id=2"), 0) << "no purchase token, nothing charged";
    EXPECT_NE(post("game_user_id=99999&purchase_token=T-0&pcc_id=1&cc_id=2"), 0) << "nobody by that id";
    EXPECT_NE(post("game_user_id=10001&purchase_token=T-0&pcc_id=1&cc_id=77"), 0) << "no such offer";
    const auto order = client.Post("/api/order/google/submit",
                                   "game_user_id=10001&purchase_token=T-1&pcc_id=1&cc_flag=diamond_300&cc_id=2&pm_id=1",
                                   "application/x-www-form-urlencoded");
    ASSERT_EQ(errcode(parsed(order)), 0);
    // The signed-in player hears of the new balance at once.
    const auto told = before.next(cmd::kMainSelf, cmd::self::kScore);
    ASSERT_TRUE(told);
    // The message carries the whole balance, not the amount added.
    EXPECT_EQ(engine::readRecord<wire::ScoreAndDiamond>(told->body)->diamond, before.diamondAtSignIn() + 300);
    // A second sign-in reports the balance afresh, so the credit is shown to belong to the account
    // and not just to the message.
    RawPeer after(standIn.gamePort());
    after.signIn(standIn, kAda);
    EXPECT_EQ(after.diamondAtSignIn() - before.diamondAtSignIn(), 300);
}

}  // namespace
}  // namespace zavolo
