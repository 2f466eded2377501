#pragma once

#include <asio/io_context.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "standin/World.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

// The web services of the stand-in: account, payment and configuration on one HTTP server on loopback. Every reply is
// one JSON object with "errcode" (0, or a negative error) and "data". Signed requests are checked against the hash of
// their decoded query, requests of a signed-in user against the user's sign-in key. Pictures that are uploaded are kept
// in memory and served from "/pictures/<id>".
//
// The server answers on threads of its own; each request is carried out on the event loop of `io`, which owns the
// world, and waited for there.
namespace standin {

class Web {
public:
    struct Options {
        std::string salt;
        // What "/config/getParams" names as the newest client and the game server's port.
        std::string clientVersion;
        std::uint16_t gamePort = 0;
        // Called on the event loop when an order has changed an account's diamonds.
        std::function<void(const Account&)> credited;
    };

    // Extra routes that the program adds on the same server (the test hooks), carried out on the event loop too.
    using Route = std::function<void(const httplib::Request&, httplib::Response&)>;

    Web(asio::io_context& io, World& world, Options options);
    ~Web();

    void addRoute(const std::string& path, Route route);
    // Answers the next `count` requests for `path` with a server error, as a failing service would.
    void failNext(const std::string& path, int count);

    // Starts listening on loopback at `port` (0 for a free one); returns the port, 0 when it cannot listen.
    std::uint16_t start(std::uint16_t port);
    void stop();

    // The last SMS code sent to `tel`, "" when none.
    std::string lastSmsCode(const std::string& tel) const;

private:
    using Handler = void (Web::*)(const httplib::Request&, httplib::Response&);

    // Serves `path` on the event loop; a signed path first has its hash checked.
    void route(const std::string& path, Handler handler, bool signedQuery);
    void onLoop(const std::function<void()>& work);
    bool failing(const std::string& path);

    void getParams(const httplib::Request&, httplib::Response&);
    void systemMessages(const httplib::Request&, httplib::Response&);
    void login(const httplib::Request&, httplib::Response&);
    void socialLogin(const httplib::Request&, httplib::Response&);
    void sendSms(const httplib::Request&, httplib::Response&);
    void signIn(Account& account);
    void registerAccount(const httplib::Request&, httplib::Response&);
    void resetPassword(const httplib::Request&, httplib::Response&);
    void payConfig(const httplib::Request&, httplib::Response&);
    void submitOrder(const httplib::Request&, httplib::Response&);
    void pushToken(const httplib::Request&, httplib::Response&);
    void socialFriends(const httplib::Request&, httplib::Response&);
    void contactFriends(const httplib::Request&, httplib::Response&);
    void memberHead(const httplib::Request&, httplib::Response&);
    void clubHead(const httplib::Request&, httplib::Response&);
    void memberWall(const httplib::Request&, httplib::Response&);
    void clubWall(const httplib::Request&, httplib::Response&);
    void deleteMemberPicture(const httplib::Request&, httplib::Response&);
    void deleteClubPicture(const httplib::Request&, httplib::Response&);
    void uploadMemberHead(const httplib::Request&, httplib::Response&);
    void uploadMemberWall(const httplib::Request&, httplib::Response&);
    void uploadClubHead(const httplib::Request&, httplib::Response&);
    void uploadClubWall(const httplib::Request&, httplib::Response&);
    void picture(const httplib::Request&, httplib::Response&);

    // The signed-in account named by the request's "signin_key", or null.
    Account* signedIn(const httplib::Request& request);
    // The club of the request's "cid" that the signed-in user founded, or null.
    Club* foundedClub(const httplib::Request& request);
    // Keeps the uploaded picture of the file field `field`; answers the refusal itself when there is none to keep.
    std::optional<Picture> keepPicture(const httplib::Request& request, const std::string& field,
                                       httplib::Response& response);
    bool checkSms(const std::string& tel, const std::string& code);

    asio::io_context& m_io;
    World& m_world;
    Options m_options;
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    std::uint16_t m_port = 0;

    // Event loop only.
    std::map<std::string, int> m_failures;
    std::map<std::string, std::string> m_smsCodes;
    std::map<std::string, int> m_smsCount;
    std::map<std::string, Route> m_extraRoutes;
};

}  // namespace standin
