#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <vector>

#include "standin/Clock.h"
#include "standin/GameServer.h"
#include "standin/World.h"

// The hall's side of the game server: signing in and re-login, the user's own data, the daily reward, the shop's
// exchange, friends, clubs, hall chat, standings and club game lists, each answered from the world. Hall chat for
// somebody who is not connected waits for that user's next sign-in, as many messages as kWaitingChatLimit. Tables (199,
// 200) go to the table service. A command is always taken as from the user bound to its connection: an id in a record
// that names somebody else as its sender is refused. Single-threaded, on the server's event loop.
namespace standin {

class Hall {
public:
    static constexpr std::size_t kWaitingChatLimit = 500;
    // How many clubs one account may found.
    static constexpr int kClubsPerFounder = 3;
    // A search answers at most this many clubs at a time, however many are asked for.
    static constexpr int kMostFoundClubs = 10;

    Hall(World& world, GameServer& server, TableService& tables, const Clock& clock);

    void anonymous(ConnectionId from, std::uint16_t mainId, std::uint16_t subId, std::span<const std::uint8_t> body);
    void command(UserId from, std::uint16_t mainId, std::uint16_t subId, std::span<const std::uint8_t> body);
    void disconnected(UserId user);
    // Keeps a finished game for the standings.
    void closed(const ClosedGame& game);
    // Tells the account's connection, when it has one, its chips and diamonds as they are now.
    void sendScore(const Account& account);

private:
    using Body = std::span<const std::uint8_t>;

    void login(ConnectionId from, Body body);
    void reLogin(ConnectionId from, Body body);
    void sendLoginSuccess(const Account& account);
    void redSign(UserId from);
    void userSetting(UserId from, std::uint16_t subId, Body body);
    void standings(UserId from, std::uint16_t subId, Body body);
    void shop(UserId from, std::uint16_t subId, Body body);
    void friends(UserId from, std::uint16_t subId, Body body);
    // The friend requests to `from`: the waiting ones, then those accepted.
    void sendFriendRequests(UserId from);
    // Takes a waiting or accepted request off the list of `from`.
    void removeFriendRequest(UserId from, Body body);
    // 102/5: one user's profile (14: the head and the user's clubs), then the clubs alone (17).
    void friendDetails(UserId from, Body body);
    void clubs(UserId from, std::uint16_t subId, Body body);
    // Makes `applicant` a member and tells the founder and the new member.
    void admit(Club& club, UserId applicant);
    void sendClubData(UserId from, Body body);
    // The club in short, and whether the user is a member.
    void sendClubSimpleData(UserId from, Body body);
    void setClubVerification(UserId from, Body body);
    void chat(UserId from, Body body);
    // Chat sent to a user who was not connected, oldest first; it goes out after the user's next sign-in.
    void keepChat(UserId to, std::vector<std::uint8_t> message);
    void deliverWaitingChat(UserId to);
    void clubGames(UserId from, std::uint16_t subId, Body body);
    void sendClubList(UserId to, std::uint16_t subId, const std::vector<const Club*>& clubs);
    // The page from `offset` of the clubs that match, in the order they were founded.
    void sendFoundClubs(UserId to, std::uint16_t subId, const std::function<bool(const Club&)>& matches,
                        std::int32_t offset, std::int32_t count);
    int clubsFounded(UserId id) const;
    // The members from `offset`, in the order they joined, for a member of the club.
    void sendClubMembers(UserId to, Body body);
    // The founder answers a pending request; a handled one stays listed with its answer.
    void answerApplication(UserId from, Body body);
    // The club's requests, for its founder.
    void sendApplications(UserId to, Body body);
    void deleteApplication(UserId from, Body body);

    World& m_world;
    GameServer& m_server;
    TableService& m_tables;
    const Clock& m_clock;
    std::map<UserId, std::vector<std::vector<std::uint8_t>>> m_waitingChat;
    // When the hall first saw each club table, in seconds since the epoch.
    std::map<std::int32_t, std::int64_t> m_tableSeen;
};

}  // namespace standin
