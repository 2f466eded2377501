#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "standin/table/TableService.h"

// Everything the stand-in knows outside its tables, in memory: accounts and their friends, clubs with their members
// and requests, system messages, the shop and the games played. It starts with a few made-up people so that every
// screen has something to show. Single-threaded: the server's event loop owns it.
namespace standin {

using ClubId = std::int32_t;

struct Picture {
    std::int32_t id = 0;
    std::string url;
};

struct Request {
    // A club keeps the requests its founder answered, marked, until the founder deletes them.
    enum State : std::int32_t { Pending = 0, Accepted = 1, Refused = 2 };

    UserId from = 0;
    std::string text;
    State state = Pending;
};

struct Account {
    UserId id = 0;
    // "00", the dialling code and the number, as the web services name a phone.
    std::string username;
    std::string password;
    std::string socialId;
    std::string email;
    std::string name;
    // A phone account is named by its first hall login, which carries the nickname chosen at registration.
    bool awaitsName = false;
    // 0 is a woman, as the client reads it.
    std::uint8_t gender = 0;
    std::int32_t faceId = 0;
    std::string signature;
    std::string area;
    std::int64_t score = 0;
    std::int64_t diamond = 0;
    std::string signinKey;
    std::string pushToken;
    std::string headUrl;
    std::string lastLogin = "2026-01-01 00:00:00";
    bool rewardWaiting = true;
    std::set<UserId> friends;
    // Friend requests that wait for this user's answer.
    std::vector<Request> friendRequests;
    // Friend requests that this user accepted and has not taken off the list yet.
    std::vector<Request> acceptedRequests;
    std::vector<Picture> wall;
};

struct Club {
    ClubId id = 0;
    std::string name;
    std::string area;
    std::string introduction;
    UserId founder = 0;
    std::vector<UserId> members;
    std::int32_t memberLimit = 50;
    std::vector<Request> applications;
    // Whether a request to join waits for the founder.
    bool verification = true;
    bool alerts = true;
    bool official = false;
    std::string headUrl;
    std::vector<Picture> wall;
    // As the club's page shows it.
    std::string createdAt = "2026-01-01 20:00:00";
};

struct SystemMessage {
    std::int32_t id = 0;
    std::int32_t type = 0;
    std::int32_t channel = 0;
    std::string title;
    std::string intro;
    std::string pictureUrl;
    std::string url;
    // When it went out, from the program's start: the messages are a few days old whenever the program runs.
    std::chrono::milliseconds sentAt{0};
    // The same in local time, "%Y-%m-%d %H:%M:%S", which orders as the times do; set by World::dateMessages.
    std::string startTime;
};

struct ShopExchange {
    std::uint16_t id = 0;
    std::int32_t diamonds = 0;
    std::int32_t chips = 0;
    std::int32_t bonus = 0;
};

struct PayOffer {
    std::string id;
    std::string goods;
    std::int32_t diamonds = 0;
    double price = 0;
};

class World final : public People {
public:
    explicit World(std::uint64_t seed);

    Account* account(UserId id);
    const Account* account(UserId id) const;
    Account* accountByUsername(const std::string& username);
    Account* accountBySocialId(const std::string& socialId);
    Account* accountBySigninKey(const std::string& key);
    Account& addAccount(Account account);
    // A new sign-in key for the account, which ends the one before.
    std::string signIn(Account& account);

    Club* club(ClubId id);
    Club& addClub(Club club);
    void removeClub(ClubId id);
    std::vector<const Club*> clubsOf(UserId id) const;
    std::vector<const Club*> allClubs() const;
    bool isMember(const Club& club, UserId id) const;

    std::vector<const Account*> allAccounts() const;
    // The accounts that a friend search for `key` finds: its user id, or a nickname that holds it in any case.
    std::vector<const Account*> findAccounts(const std::string& key) const;
    const std::vector<SystemMessage>& systemMessages() const { return m_messages; }
    const std::vector<ShopExchange>& shop() const { return m_shop; }
    const std::vector<PayOffer>& payOffers() const { return m_payOffers; }
    const std::vector<ClosedGame>& games() const { return m_games; }
    void addGame(ClosedGame game) { m_games.push_back(std::move(game)); }

    // Keeps a picture's bytes; it is served from `base` + "/pictures/<id>".
    Picture addPicture(std::string bytes, const std::string& base);
    const std::string* pictureBytes(std::int32_t id) const;
    void removePicture(std::int32_t id) { m_pictures.erase(id); }
    // Draws pictures for the made-up people, clubs and messages, served from `base`.
    void drawPictures(const std::string& base);
    // Dates the system messages in local time, for a program that began at `startEpoch` seconds since 1970.
    void dateMessages(std::int64_t startEpoch);
    // A six-digit code.
    std::string smsCode();

    std::int64_t totalBalances() const;

    // People
    std::optional<Person> find(UserId id) const override;
    bool take(UserId id, std::int64_t amount) override;
    void give(UserId id, std::int64_t amount) override;
    bool foundedClub(UserId id, std::int32_t clubId) const override;

private:
    void seed();
    void linkSocialAccounts();

    std::mt19937_64 m_random;
    std::map<UserId, Account> m_accounts;
    std::map<ClubId, Club> m_clubs;
    std::vector<SystemMessage> m_messages;
    std::vector<ShopExchange> m_shop;
    std::vector<PayOffer> m_payOffers;
    std::vector<ClosedGame> m_games;
    UserId m_lastUserId = 10000;
    // Club ids start far from user ids, so that one is never taken for the other.
    ClubId m_lastClubId = 800000;
    std::int32_t m_lastPictureId = 0;
    std::map<std::int32_t, std::string> m_pictures;
};

}  // namespace standin
