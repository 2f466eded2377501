/*
 * Answers the client's HTTP calls by reading and changing accounts, clubs and pictures in the
 * shared World. The constructor ties paths to handlers, and route() wraps those handlers so that a
 * request passes a planned failure and, where asked for, the hash check before its handler runs.
 * Handlers read their input through param() and idParam(), find the user by sign-in key or id, and
 * answer through reply(). Sign-up and password reset depend on an earlier sendSms(), whose code
 * checkSms() uses up. Routes come first, then start(), whose port goes into picture URLs, and
 * stop() at the end.
 */
#include "standin/Web.h"

#include <asio/post.hpp>
#include <fmt/format.h>
#include <httplib.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cstdio>
#include <future>
#include <sstream>

#include "core/util/MD5.h"

namespace standin {
namespace {

// The services' error codes, as the client shows them.
enum Error : int {
    // The catch-all, for a missing field, an unknown id or an offer that does not exist.
    kFailed = -1,
    // Also the answer for an unknown user name, so login() does not tell the two apart.
    kWrongPassword = -2,
    kAlreadyRegistered = -3,
    kWrongSmsCode = -4,
    kNoSuchAccount = -5,
    // Club uploads answer this as well when the user is signed in but did not found the club,
    // since foundedClub() gives one null for all its reasons.
    kStaleSigninKey = -6,
    kBadHash = -7,
    kTooManySms = -8,
    kPictureRefused = -9,
};

// Counted per number over both kinds of message: the fifth request still gets a code, the sixth is
// refused.
constexpr int kSmsPerNumber = 5;
// 4 MiB, that is 4194304 bytes, for the picture alone without the form around it; a picture of
// exactly this size is accepted.
constexpr std::size_t kMaxPicture = 4 * 1024 * 1024;
constexpr std::int64_t kNewAccountChips = 10000;
// The dialling codes that the sign-in screen offers, as "short name:code#" pairs.
constexpr const char* kDiallingCodes = "CN:86#HK:852#TW:886#US:1#GB:44#DE:49#FR:33#JP:81#KR:82#SG:65#";

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

// Writes the reply envelope: "errcode", then "data" from `data` when it is given.
void reply(httplib::Response& response, int errcode, const std::function<void(Writer&)>& data = {},
           const std::string& errmsg = {}) {
    // `data` runs before this function returns, so callers may capture locals by reference. It
    // must write exactly one JSON value, because the key "data" has just been written and the
    // object is closed right after.
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    writer.StartObject();
    writer.Key("errcode");
    writer.Int(errcode);
    // Left out when empty; the upload handlers are the ones that pass a text here.
    if (!errmsg.empty()) {
        writer.Key("errmsg");
        writer.String(errmsg.c_str(), static_cast<rapidjson::SizeType>(errmsg.size()));
    }
    if (data) {
        writer.Key("data");
        data(writer);
    }
    writer.EndObject();
    response.set_content(buffer.GetString(), buffer.GetSize(), "application/json");
}

void member(Writer& writer, const char* key, const std::string& value) {
    writer.Key(key);
    writer.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
}

// Writes a bare JSON number. Many replies send their ids as strings through std::to_string and the
// overload above, so changing the overload at a call changes the type the client receives.
void member(Writer& writer, const char* key, std::int64_t value) {
    writer.Key(key);
    writer.Int64(value);
}

// A missing parameter and an empty one both give "", which is why handlers test for empty text
// only.
std::string param(const httplib::Request& request, const char* key) {
    return request.has_param(key) ? request.get_param_value(key) : std::string();
}

// A decimal id, 0 when the text is not one.
std::int32_t idOf(const std::string& text) {
    // stol throws on text without a number and on one too large for long; both end as 0.
    try {
        std::size_t used = 0;
        const long value = std::stol(text, &used);
        // `used` catches trailing text: "12abc" stops after 2 of 5 characters and gives 0. The
        // range test comes before the cast, so 2147483648 gives 0 instead of wrapping to a
        // negative id.
        return used == text.size() && value > 0 && value <= INT32_MAX ? static_cast<std::int32_t>(value) : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

// A missing parameter also gives 0, so the handlers' null check after the lookup covers missing,
// malformed and unknown ids together.
std::int32_t idParam(const httplib::Request& request, const char* key) {
    return idOf(param(request, key));
}

// The query as the client hashed it: the decoded values of the URL's query in ascending key order, without the hash
// itself. A form body is not hashed, though the server takes its fields among the request's parameters.
std::string signedQuery(const httplib::Request& request) {
    // Params is a sorted multimap, which is what puts the keys in order. The query is parsed again
    // from the target because request.params may also hold form fields, which must stay out of the
    // hash.
    httplib::Params params;
    if (const auto mark = request.target.find('?'); mark != std::string::npos)
        httplib::detail::parse_query_text(request.target.substr(mark + 1), params);
    std::string query;
    // For "/x?b=2&a=1&hash=h" this builds "a=1&b=2". The values go in decoded, so a value sent as
    // "a%20b" is hashed as "a b".
    for (const auto& [key, value] : params) {
        if (key == "hash")
            continue;
        if (!query.empty())
            query += '&';
        query += key + "=" + value;
    }
    return query;
}

// Reads the key from the account, so signIn() has to run before the reply is written.
void loginData(Writer& writer, const Account& account) {
    writer.StartObject();
    member(writer, "member_id", account.id);
    member(writer, "signin_key", account.signinKey);
    writer.EndObject();
}

// Empty parts are dropped: "5||7|" gives "5" and "7", and empty text gives an empty list.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream stream(text);
    for (std::string part; std::getline(stream, part, separator);) {
        if (!part.empty())
            parts.push_back(part);
    }
    return parts;
}

// "%Y-%m-%d|%H:%M:%S" as the notice list sends it, in the form the world keeps its times.
std::string worldTime(std::string ltime) {
    std::replace(ltime.begin(), ltime.end(), '|', ' ');
    return ltime;
}

// Looks at the leading bytes only, 4 for PNG and 3 for JPEG; the rest of the picture is not
// decoded.
bool looksLikePicture(const std::string& bytes) {
    static const std::string png = "\x89PNG", jpeg = "\xFF\xD8\xFF";
    return bytes.starts_with(png) || bytes.starts_with(jpeg);
}

}  // namespace

// The last argument of route() says whether the hash is checked before the handler runs. With
// false the handler gets the request unchecked and has to make whatever checks it needs itself.
Web::Web(asio::io_context& io, World& world, Options options)
    : m_io(io), m_world(world), m_options(std::move(options)), m_server(std::make_unique<httplib::Server>()) {
    route("/config/getParams", &Web::getParams, true);
    route("/message/getSystemMsg", &Web::systemMessages, true);
    route("/api/member/login", &Web::login, true);
    route("/api/fb/login", &Web::socialLogin, true);
    route("/api/sms/send", &Web::sendSms, true);
    route("/api/member/reg", &Web::registerAccount, true);
    route("/api/member/resetPassword", &Web::resetPassword, true);
    route("/api/payconfig/get", &Web::payConfig, true);
    route("/api/order/google/submit", &Web::submitOrder, false);
    route("/api/gcm/reg", &Web::pushToken, true);
    route("/api/fb/getFriendsMID", &Web::socialFriends, true);
    route("/api/member/getFriendsMID", &Web::contactFriends, true);
    route("/api/member/getheadimg", &Web::memberHead, true);
    route("/api/club/getheadimg", &Web::clubHead, true);
    route("/api/member/getbackimglist", &Web::memberWall, true);
    route("/api/club/getbackimglist", &Web::clubWall, true);
    route("/api/member/delbackimg", &Web::deleteMemberPicture, true);
    // Signed when it deletes a wall picture, unsigned when it tells of a deleted club: the handler checks.
    route("/api/club/delbackimg", &Web::deleteClubPicture, false);
    route("/api/member/uploadheadimg", &Web::uploadMemberHead, false);
    route("/api/member/uploadbackimg", &Web::uploadMemberWall, false);
    route("/api/club/uploadheadimg", &Web::uploadClubHead, false);
    route("/api/club/uploadbackimg", &Web::uploadClubWall, false);
    // Registered directly on the server, so neither failNext() nor the hash check applies to it.
    m_server->Get(R"(/pictures/(\d+))", [this](const httplib::Request& request, httplib::Response& response) {
        onLoop([&] { picture(request, response); });
    });
    // The limit covers the whole request body, so it leaves 64 KiB for the multipart boundaries
    // and headers. Without that room a picture close to kMaxPicture would be turned away by the
    // server before keepPicture() could answer with its own error.
    m_server->set_payload_max_length(kMaxPicture + 64 * 1024);
    // One request a connection, so that stopping never waits on a client's idle connection.
    m_server->set_keep_alive_max_count(1);
}

// The thread must be joined before the members go: destroying a joinable std::thread ends the
// program.
Web::~Web() {
    stop();
}

// Must be called from a thread other than the loop's: on the loop's own thread it would wait for
// work that cannot start until it returns. The loop has to be running too, or the caller waits
// until it does.
void Web::onLoop(const std::function<void()>& work) {
    std::promise<void> done;
    // Capturing by reference holds because this function does not return until the posted work has
    // set the promise.
    asio::post(m_io, [&] {
        work();
        done.set_value();
    });
    done.get_future().wait();
}

void Web::route(const std::string& path, Handler handler, bool signedQuery) {
    // Captures by value, since the server keeps this function long after route() has returned.
    const auto serve = [this, path, handler, signedQuery](const httplib::Request& request,
                                                          httplib::Response& response) {
        onLoop([&] {
            // Comes before the hash check, so a planned failure is used up even by a request whose
            // hash is wrong. The answer is a bare status 500 without the JSON envelope.
            if (failing(path)) {
                response.status = 500;
                return;
            }
            // The hash is the MD5 of the salt followed directly by the query text. The call below
            // is qualified because the bool parameter hides the function of the same name.
            if (signedQuery &&
                param(request, "hash") != zavolo::MD5::MakeMD5(m_options.salt + standin::signedQuery(request))) {
                std::printf("web: %s with a hash that does not match its query\n", path.c_str());
                return reply(response, kBadHash);
            }
            (this->*handler)(request, response);
        });
    };
    // GET and POST share one function and one path, so failures planned for the path are counted
    // over both.
    m_server->Get(path, serve);
    m_server->Post(path, serve);
}

// Answers GET only, and without the hash check or planned failures of route(). Add routes before
// start(), while no server thread is reading the list of handlers.
void Web::addRoute(const std::string& path, Route route) {
    m_server->Get(path, [this, route = std::move(route)](const httplib::Request& request, httplib::Response& response) {
        onLoop([&] { route(request, response); });
    });
}

// Replaces what was left of an earlier count instead of adding to it; 0 cancels the planned
// failures.
void Web::failNext(const std::string& path, int count) {
    m_failures[path] = count;
}

// Asking uses one up: after failNext(path, 2) this returns true twice and then false. Call it once
// per request.
bool Web::failing(const std::string& path) {
    const auto found = m_failures.find(path);
    if (found == m_failures.end() || found->second <= 0)
        return false;
    --found->second;
    return true;
}

std::uint16_t Web::start(std::uint16_t port) {
    // Binding happens on the caller's thread, so a port that is taken is reported by the return
    // value. The two bind calls report differently, one with a port or a negative number and the
    // other with a bool, and both are brought to a port or -1 here.
    const int bound =
        port == 0 ? m_server->bind_to_any_port("127.0.0.1") : (m_server->bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound <= 0)
        return 0;
    // Set before the thread starts, since keepPicture() builds its URLs from it while requests are
    // served.
    m_port = static_cast<std::uint16_t>(bound);
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    return m_port;
}

void Web::stop() {
    // Makes a second stop(), or one without a successful start(), do nothing; the destructor
    // relies on this.
    if (!m_thread.joinable())
        return;
    m_server->stop();
    m_thread.join();
}

// A code that checkSms() has accepted is erased, so this gives "" again after a successful
// registration or reset. Call it on the event loop, where the map is changed.
std::string Web::lastSmsCode(const std::string& tel) const {
    const auto found = m_smsCodes.find(tel);
    return found == m_smsCodes.end() ? std::string() : found->second;
}

Account* Web::signedIn(const httplib::Request& request) {
    return m_world.accountBySigninKey(param(request, "signin_key"));
}

// Null stands for three cases: no such sign-in key, no such club, or a club founded by someone
// else. Callers cannot tell which.
Club* Web::foundedClub(const httplib::Request& request) {
    const Account* account = signedIn(request);
    Club* club = m_world.club(idParam(request, "cid"));
    return account && club && club->founder == account->id ? club : nullptr;
}

void Web::getParams(const httplib::Request&, httplib::Response& response) {
    reply(response, 0, [this](Writer& writer) {
        writer.StartObject();
        member(writer, "ip", std::string("127.0.0.1"));
        // Sent as text, like the other fields here, although it is a number.
        member(writer, "port", std::to_string(m_options.gamePort));
        member(writer, "version", m_options.clientVersion);
        member(writer, "force_flag", std::string("0"));
        member(writer, "update_time", std::string());
        member(writer, "update_url", std::string());
        member(writer, "update_text", std::string());
        member(writer, "status", std::string("1"));
        member(writer, "tel", std::string(kDiallingCodes));
        // One of the short names in kDiallingCodes.
        member(writer, "country", std::string("CN"));
        writer.EndObject();
    });
}

void Web::systemMessages(const httplib::Request& request, httplib::Response& response) {
    // Without "ltime" this is "", which sorts before any other text, so every message with a start
    // time is sent.
    const std::string after = worldTime(param(request, "ltime"));
    reply(response, 0, [&](Writer& writer) {
        writer.StartArray();
        for (const SystemMessage& message : m_world.systemMessages()) {
            // Compares text, which follows time only because both sides have the same fixed-width
            // form, year first. A message that starts exactly at "ltime" is skipped, so the client
            // can send back the latest time it has seen without getting that message twice.
            if (message.startTime <= after)
                continue;
            writer.StartObject();
            member(writer, "msg_id", std::to_string(message.id));
            member(writer, "msg_type", std::to_string(message.type));
            member(writer, "msg_channel", std::to_string(message.channel));
            member(writer, "msg_title", message.title);
            member(writer, "msg_intro", message.intro);
            member(writer, "msg_pic_url", message.pictureUrl);
            member(writer, "msg_url", message.url);
            member(writer, "start_time", message.startTime);
            writer.EndObject();
        }
        writer.EndArray();
    });
}

void Web::login(const httplib::Request& request, httplib::Response& response) {
    Account* account = m_world.accountByUsername(param(request, "username"));
    // socialLogin() creates accounts without a password. The test for empty keeps a request
    // without "password" from matching one of them as "" equal to "".
    if (!account || account->password.empty() || account->password != param(request, "password"))
        return reply(response, kWrongPassword);
    signIn(*account);
    reply(response, 0, [account](Writer& writer) { loginData(writer, *account); });
}

// Like the text messages' codes, the key that a sign-in hands out is shown on the console, for whoever checks where
// the client lets it go.
void Web::signIn(Account& account) {
    const std::string key = m_world.signIn(account);
    fmt::print("signin: the key of {} is {}\n", account.id, key);
    // Output to a pipe or file is buffered in blocks; the flush lets a reader see the key at once.
    std::fflush(stdout);
}

void Web::socialLogin(const httplib::Request& request, httplib::Response& response) {
    const std::string socialId = param(request, "fbid");
    if (socialId.empty())
        return reply(response, kFailed);
    // "email" and "headimg" are used only when the account is created; a later sign-in leaves the
    // stored ones as they are.
    Account* account = m_world.accountBySocialId(socialId);
    if (!account) {
        const std::string email = param(request, "email");
        const std::string name = email.substr(0, email.find('@'));
        account = &m_world.addAccount({.socialId = socialId,
                                       .email = email,
                                       .name = name.empty() ? "Player" : name,
                                       .area = "110000",
                                       .score = kNewAccountChips,
                                       .headUrl = param(request, "headimg")});
    }
    signIn(*account);
    reply(response, 0, [account](Writer& writer) { loginData(writer, *account); });
}

void Web::sendSms(const httplib::Request& request, httplib::Response& response) {
    const std::string tel = param(request, "tel");
    const std::string type = param(request, "type");
    const bool registered = m_world.accountByUsername(tel) != nullptr;
    // Any other type is refused here, so the two checks that follow cover all that is left: "reg"
    // needs a number without an account, "login" one that has an account.
    if (tel.size() < 6 || (type != "reg" && type != "login"))
        return reply(response, kFailed);
    if (type == "reg" && registered)
        return reply(response, kAlreadyRegistered);
    if (type == "login" && !registered)
        return reply(response, kNoSuchAccount);
    // Counted after the refusals above, so those do not use up the allowance. A number seen for
    // the first time starts from 0.
    if (++m_smsCount[tel] > kSmsPerNumber)
        return reply(response, kTooManySms);
    const std::string code = m_world.smsCode();
    // Replaces an earlier code for the number, so only the latest one is accepted.
    m_smsCodes[tel] = code;
    std::printf("sms: the code for %s is %s\n", tel.c_str(), code.c_str());
    std::fflush(stdout);
    reply(response, 0);
}

bool Web::checkSms(const std::string& tel, const std::string& code) {
    const auto found = m_smsCodes.find(tel);
    if (found == m_smsCodes.end() || code.empty() || found->second != code)
        return false;
    // A code works once. A wrong one leaves the stored code in place, so the user can try again.
    m_smsCodes.erase(found);
    return true;
}

void Web::registerAccount(const httplib::Request& request, httplib::Response& response) {
    const std::string tel = param(request, "username");
    const std::string password = param(request, "password");
    if (m_world.accountByUsername(tel))
        return reply(response, kAlreadyRegistered);
    if (password.empty())
        return reply(response, kFailed);
    // Checked last because a match uses the code up: a taken number or an empty password is
    // refused before that, and the same code still works on the next attempt.
    if (!checkSms(tel, param(request, "sms")))
        return reply(response, kWrongSmsCode);
    Account& account = m_world.addAccount(
        {.username = tel, .password = password, .area = "110000", .score = kNewAccountChips, .diamond = 20});
    // The name needs the id, which is known only once the account has been added: id 7 becomes
    // "Player 7".
    account.name = fmt::format("Player {}", account.id);
    account.awaitsName = true;
    signIn(account);
    reply(response, 0, [&account](Writer& writer) { loginData(writer, account); });
}

void Web::resetPassword(const httplib::Request& request, httplib::Response& response) {
    const std::string tel = param(request, "username");
    Account* account = m_world.accountByUsername(tel);
    if (!account)
        return reply(response, kNoSuchAccount);
    if (param(request, "password").empty())
        return reply(response, kFailed);
    // As in registerAccount(), the last check before the change, so an empty password does not
    // cost the user the code.
    if (!checkSms(tel, param(request, "sms")))
        return reply(response, kWrongSmsCode);
    account->password = param(request, "password");
    // A new password ends the sessions signed in with the old one.
    account->signinKey.clear();
    reply(response, 0);
}

void Web::payConfig(const httplib::Request& request, httplib::Response& response) {
    if (!signedIn(request))
        return reply(response, kStaleSigninKey);
    reply(response, 0, [this](Writer& writer) {
        writer.StartArray();
        for (const PayOffer& offer : m_world.payOffers()) {
            writer.StartObject();
            member(writer, "pcc_id", offer.id);
            member(writer, "cc_flag", offer.goods);
            // submitOrder() finds the offer by this value when the purchase comes back.
            member(writer, "cc_id", offer.id);
            member(writer, "pm_id", std::string("1"));
            writer.Key("unit_price");
            // The one bare number in the entry; "points" and the ids go out as text.
            writer.Double(offer.price);
            member(writer, "points", std::to_string(offer.diamonds));
            writer.EndObject();
        }
        writer.EndArray();
    });
}

// The purchase bridge hands a completed store purchase here: the offer is credited to the signed-in buyer.
// The store's purchase SDK submits what the store has charged: the buyer by "game_user_id" and the store's token of
// the purchase, which the stand-in takes as it comes.
void Web::submitOrder(const httplib::Request& request, httplib::Response& response) {
    Account* account = m_world.account(idParam(request, "game_user_id"));
    if (!account || param(request, "purchase_token").empty())
        return reply(response, kFailed);
    // The store sends "pcc_id" as "1" whatever was bought; the offer is the one its "cc_id" names.
    const std::string offerId = param(request, "cc_id");
    for (const PayOffer& offer : m_world.payOffers()) {
        if (offer.id == offerId) {
            // Added before the callback runs, so the callback sees the new balance. The callback
            // is optional, and calling an empty std::function would throw, hence the test.
            account->diamond += offer.diamonds;
            if (m_options.credited)
                m_options.credited(*account);
            return reply(response, 0);
        }
    }
    // Reached when no offer has the id; nothing has been credited then.
    reply(response, kFailed);
}

void Web::pushToken(const httplib::Request& request, httplib::Response& response) {
    Account* account = m_world.account(idParam(request, "mid"));
    if (!account || param(request, "token").empty())
        return reply(response, kFailed);
    account->pushToken = param(request, "token");
    reply(response, 0);
}

void Web::socialFriends(const httplib::Request& request, httplib::Response& response) {
    const auto ids = split(param(request, "fbids"), '|');
    reply(response, 0, [&](Writer& writer) {
        writer.StartArray();
        for (const std::string& id : ids) {
            // Ids without an account are left out, so the list can be shorter than the one asked
            // for. Each entry repeats its "fbid" for the client to match them up.
            if (const Account* account = m_world.accountBySocialId(id)) {
                writer.StartObject();
                member(writer, "fbid", id);
                member(writer, "mid", std::to_string(account->id));
                writer.EndObject();
            }
        }
        writer.EndArray();
    });
}

void Web::contactFriends(const httplib::Request& request, httplib::Response& response) {
    if (!signedIn(request))
        return reply(response, kStaleSigninKey);
    // The body is "clist=" and the numbers joined by "|", form-encoded or not.
    httplib::Params body;
    // Parsed from the raw body because the server fills request.params from a body only when it is
    // declared as form-encoded.
    httplib::detail::parse_query_text(request.body, body);
    const auto found = body.find("clist");
    const auto numbers = found == body.end() ? std::vector<std::string>() : split(found->second, '|');
    reply(response, 0, [&](Writer& writer) {
        writer.StartArray();
        for (const std::string& number : numbers) {
            if (const Account* account = m_world.accountByUsername(number)) {
                writer.StartObject();
                member(writer, "username", number);
                member(writer, "mid", std::to_string(account->id));
                writer.EndObject();
            }
        }
        writer.EndArray();
    });
}

void Web::memberHead(const httplib::Request& request, httplib::Response& response) {
    const Account* account = m_world.account(idParam(request, "mids"));
    if (!account)
        return reply(response, kNoSuchAccount);
    reply(response, 0, [account](Writer& writer) {
        // An array holding one object, whereas clubHead() sends the object itself.
        writer.StartArray();
        writer.StartObject();
        member(writer, "filepath", account->headUrl);
        writer.EndObject();
        writer.EndArray();
    });
}

void Web::clubHead(const httplib::Request& request, httplib::Response& response) {
    const Club* club = m_world.club(idParam(request, "cid"));
    if (!club)
        return reply(response, kFailed);
    reply(response, 0, [club](Writer& writer) {
        writer.StartObject();
        member(writer, "headimg", club->headUrl);
        writer.EndObject();
    });
}

namespace {

void pictureData(Writer& writer, const Picture& picture) {
    writer.StartObject();
    member(writer, "id", std::to_string(picture.id));
    member(writer, "url", picture.url);
    writer.EndObject();
}

void wallData(Writer& writer, const std::vector<Picture>& wall) {
    writer.StartArray();
    for (const Picture& picture : wall)
        pictureData(writer, picture);
    writer.EndArray();
}

// The result tells whether the picture was on this wall. The delete handlers use it as their proof
// of ownership before they remove the picture from the world.
bool removePicture(std::vector<Picture>& wall, std::int32_t id) {
    return std::erase_if(wall, [id](const Picture& picture) { return picture.id == id; }) > 0;
}

}  // namespace

void Web::memberWall(const httplib::Request& request, httplib::Response& response) {
    const Account* account = m_world.account(idParam(request, "mid"));
    if (!account)
        return reply(response, kNoSuchAccount);
    reply(response, 0, [account](Writer& writer) { wallData(writer, account->wall); });
}

void Web::clubWall(const httplib::Request& request, httplib::Response& response) {
    const Club* club = m_world.club(idParam(request, "cid"));
    if (!club)
        return reply(response, kFailed);
    reply(response, 0, [club](Writer& writer) { wallData(writer, club->wall); });
}

void Web::deleteMemberPicture(const httplib::Request& request, httplib::Response& response) {
    Account* account = signedIn(request);
    if (!account)
        return reply(response, kStaleSigninKey);
    const std::int32_t id = idParam(request, "id");
    // An id on another member's wall matches nothing here, so the request fails before the world's
    // copy is touched.
    if (!removePicture(account->wall, id))
        return reply(response, kFailed);
    m_world.removePicture(id);
    reply(response, 0);
}

void Web::deleteClubPicture(const httplib::Request& request, httplib::Response& response) {
    if (request.has_param("cid")) {
        // The client's word that a club it showed is gone; the club's pictures went with the club.
        return reply(response, 0);
    }
    // The constructor registers this path as unsigned, so the check that route() makes elsewhere
    // is repeated here, after the branch that comes without a hash.
    if (param(request, "hash") != zavolo::MD5::MakeMD5(m_options.salt + signedQuery(request)))
        return reply(response, kBadHash);
    const Account* account = signedIn(request);
    if (!account)
        return reply(response, kStaleSigninKey);
    const std::int32_t id = idParam(request, "id");
    for (const Club* each : m_world.clubsOf(account->id)) {
        // The list gives const clubs; looking the club up again by id gives one whose wall can be
        // changed.
        Club* club = m_world.club(each->id);
        // The order matters: removePicture() erases as it tests, so the founder has to be checked
        // first or a picture could vanish from a club that someone else founded.
        if (club->founder == account->id && removePicture(club->wall, id)) {
            m_world.removePicture(id);
            return reply(response, 0);
        }
    }
    reply(response, kFailed);
}

std::optional<Picture> Web::keepPicture(const httplib::Request& request, const std::string& field,
                                        httplib::Response& response) {
    // When this returns nothing the refusal is already in `response` and the caller must not
    // answer again; when it returns a picture, the reply is left to the caller.
    if (!request.has_file(field)) {
        reply(response, kPictureRefused, {}, "no picture");
        return std::nullopt;
    }
    const httplib::MultipartFormData file = request.get_file_value(field);
    // The size is tested here too, because the server's limit on the whole body lets through
    // slightly more than kMaxPicture.
    if (file.content.size() > kMaxPicture || !looksLikePicture(file.content)) {
        reply(response, kPictureRefused, {}, "not a picture");
        return std::nullopt;
    }
    // The URL carries the port that start() obtained, so it leads back to the picture() handler of
    // this server.
    return m_world.addPicture(file.content, fmt::format("http://127.0.0.1:{}", m_port));
}

void Web::uploadMemberHead(const httplib::Request& request, httplib::Response& response) {
    Account* account = signedIn(request);
    if (!account)
        return reply(response, kStaleSigninKey, {}, "not signed in");
    if (const auto picture = keepPicture(request, "headimg", response)) {
        account->headUrl = picture->url;
        reply(response, 0, {}, "ok");
    }
}

void Web::uploadMemberWall(const httplib::Request& request, httplib::Response& response) {
    Account* account = signedIn(request);
    if (!account)
        return reply(response, kStaleSigninKey, {}, "not signed in");
    if (const auto picture = keepPicture(request, "backimg", response)) {
        // Added at the end, so wallData() lists pictures in the order they were uploaded. The
        // reply carries the new id, which the client needs to delete the picture later.
        account->wall.push_back(*picture);
        reply(
            response, 0, [&](Writer& writer) { pictureData(writer, *picture); }, "ok");
    }
}

void Web::uploadClubHead(const httplib::Request& request, httplib::Response& response) {
    Club* club = foundedClub(request);
    if (!club)
        return reply(response, kStaleSigninKey, {}, "not the club's founder");
    // Each upload handler reads a form field of its own: "headimg", "backimg", "clubheadimg" or
    // "clubbackimg".
    if (const auto picture = keepPicture(request, "clubheadimg", response)) {
        club->headUrl = picture->url;
        reply(response, 0, {}, "ok");
    }
}

void Web::uploadClubWall(const httplib::Request& request, httplib::Response& response) {
    Club* club = foundedClub(request);
    if (!club)
        return reply(response, kStaleSigninKey, {}, "not the club's founder");
    if (const auto picture = keepPicture(request, "clubbackimg", response)) {
        club->wall.push_back(*picture);
        reply(
            response, 0, [&](Writer& writer) { pictureData(writer, *picture); }, "ok");
    }
}

void Web::picture(const httplib::Request& request, httplib::Response& response) {
    // The route's pattern admits digits only, but a number too large for an id still becomes 0 in
    // idOf().
    const std::string* bytes = m_world.pictureBytes(idOf(request.matches[1].str()));
    if (!bytes) {
        response.status = 404;
        return;
    }
    // Two types are enough, because keepPicture() admits nothing that does not begin as PNG or
    // JPEG.
    response.set_content(*bytes, bytes->starts_with("\x89PNG") ? "image/png" : "image/jpeg");
}

}  // namespace standin
