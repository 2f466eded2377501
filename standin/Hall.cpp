/*
 * Serves the game server's commands on the accounts, clubs, games and shop held by the world. A
 * connection starts in anonymous, where a log-in or re-log-in binds it to an account; after that
 * command routes by main id to a handler for each area, or on to the table service. The handlers
 * work alike: read a record from the body, check that its ids fit the sender and his rights,
 * change the world, then send records back, and many a request that fails its checks is dropped
 * unanswered. They take it as given that the world has an account for the signed-in user. Chat for
 * people who are offline waits in the hall and goes out right after their next sign-in is
 * answered.
 */
#include "standin/Hall.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "hall/data/clubs/ClubMessages.h"
#include "hall/data/friends/FriendMessages.h"
#include "hall/data/shop/ShopMessages.h"
#include "net/socket/Frame.h"
#include "protocol/wire/ChatRecords.h"
#include "protocol/wire/CommandIds.h"
#include "protocol/wire/HallCommands.h"
#include "protocol/wire/HallMessages.h"
#include "protocol/wire/TableCommands.h"
#include "protocol/wire/TableRecord.h"

namespace standin {
namespace {

namespace cmd = zavolo::cmd;
namespace wire = zavolo::wire;
using Bytes = std::vector<std::uint8_t>;

// Also the answer to a log-in for another user on a connection that is already signed in.
constexpr std::int32_t kUnknownAccount = 1;
constexpr std::int32_t kNotSignedIn = 2;
constexpr std::int64_t kDailyReward = 1000;
// What a chat's target id refers to: a person for this value, a club for the next. The club value
// also marks the origin of a game in the standings and in the table list.
constexpr std::uint8_t kChatFromFriend = 0;
constexpr std::uint8_t kChatFromClub = 2;
constexpr std::uint8_t kStranger = 1;
constexpr std::uint8_t kClubTargets = 2;
constexpr std::uint16_t kTexasHoldem = 7;
// The most games that one standings reply lists.
constexpr std::size_t kGamesPerReply = 10;

// Empty when the body does not hold a T, so each caller has to test the result before using it.
template <engine::PlainRecord T>
std::optional<T> read(std::span<const std::uint8_t> body) {
    return engine::readRecord<T>(body);
}

template <engine::PlainRecord T>
void append(Bytes& bytes, const T& record) {
    engine::append(bytes, engine::bytesOf(record));
}

// For 64-bit amounts that go into 32-bit fields: 3,000,000,000 is sent as 2,147,483,647, where a
// plain cast would wrap it to -1,294,967,296.
std::int32_t clamped(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

wire::CMD_SC_GetFriendListBack friendRecord(const Account& account) {
    return {.friendID = account.id,
            .faceID = account.faceId,
            .nickname = account.name,
            .loginTime = account.lastLogin,
            .introduction = account.signature,
            .gender = account.gender};
}

wire::FriendAddedBack friendAdded(const Account& account) {
    return {.friendID = account.id,
            .faceID = account.faceId,
            .nickname = account.name,
            .loginTime = account.lastLogin,
            .introduction = account.signature};
}

wire::CMD_SC_SearchFriendBack searchRecord(const Account& account, bool isFriend) {
    return {.isFriend = isFriend, .userID = account.id, .nickname = account.name};
}

// Answered applications stay in the club's list with their new state, so the length of the list
// would count too many.
std::int32_t pendingApplications(const Club& club) {
    return static_cast<std::int32_t>(
        std::ranges::count_if(club.applications, [](const Request& each) { return each.state == Request::Pending; }));
}

wire::CMD_SC_GetClubMemberInfoBack memberRecord(const Account& account) {
    return {.userID = account.id, .name = account.name, .lastSignIn = account.lastLogin, .headFirst = account.faceId};
}

// The record depends on who looks: the founder sees the number of pending applications, anybody
// else sees 0.
wire::CMD_CS_GetClubListBack clubRecord(const Club& club, UserId viewer) {
    const auto alerts = club.founder == viewer ? pendingApplications(club) : 0;
    return {.clubID = club.id,
            .clubName = club.name,
            .memberCount = static_cast<std::int32_t>(club.members.size()),
            .memberLimit = club.memberLimit,
            .area = club.area,
            .introduction = club.introduction,
            .createrID = club.founder,
            .newAlerts = static_cast<std::int32_t>(alerts)};
}

wire::CMD_SC_SearchClubByAreaBack foundRecord(const Club& club) {
    return {.clubID = club.id,
            .clubName = club.name,
            .memberCount = static_cast<std::int32_t>(club.members.size()),
            .memberLimit = club.memberLimit,
            .introduction = club.introduction};
}

// Works byte by byte. The letter is taken as unsigned because tolower is undefined for negative
// values, which bytes above 127 would be where char is signed.
std::string folded(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char letter) { return static_cast<char>(std::tolower(letter)); });
    return text;
}

// A region's code names its province by its first six characters, as the client's city list does.
bool inRegion(const Club& club, const std::string& region) {
    constexpr std::size_t kProvince = 6;
    // Codes are compared on their first six characters: "ABCDEF01" finds a club in "ABCDEF99". A
    // shorter code has to match as a whole. An empty region finds nothing; without that test it
    // would match the clubs that have no area.
    return !region.empty() && club.area.substr(0, kProvince) == region.substr(0, kProvince);
}

}  // namespace

// The hall keeps references, so the world, server, table service and clock must outlive it.
Hall::Hall(World& world, GameServer& server, TableService& tables, const Clock& clock)
    : m_world(world), m_server(server), m_tables(tables), m_clock(clock) {}

// Before signing in, a log-in and a re-log-in are served; anything else costs the connection.
void Hall::anonymous(ConnectionId from, std::uint16_t mainId, std::uint16_t subId, Body body) {
    if (mainId == cmd::kMainLogin && subId == cmd::login::kLogin)
        return login(from, body);
    if (mainId == cmd::kMainLogin && subId == cmd::login::kReLogin)
        return reLogin(from, body);
    std::printf("game: %u/%u before signing in; connection %u closed\n", mainId, subId, from);
    m_server.close(from);
}

void Hall::login(ConnectionId from, Body body) {
    const auto request = read<wire::LoginReq>(body);
    // A body that is no log-in request closes the connection, whereas a refused log-in leaves it
    // open and anonymous, free to try again.
    if (!request)
        return m_server.close(from);
    Account* account = m_world.account(request->memberID);
    // The two refusals carry different codes: no such account, or an account whose signinKey is
    // empty.
    if (!account || account->signinKey.empty()) {
        const wire::LoginFailure failure{.errorCode = account ? kNotSignedIn : kUnknownAccount};
        return m_server.sendTo(from, cmd::kMainLogin, cmd::login::kLoginFailure, engine::bytesOf(failure));
    }
    // The name in the request is adopted once, while the account still waits for one. Later
    // log-ins leave the name alone, and an empty name leaves the account waiting.
    if (account->awaitsName && !request->name.str().empty()) {
        account->name = request->name.str();
        account->awaitsName = false;
    }
    // Binding comes first because the messages below are addressed to the user, and the server
    // drops what is sent to a user without a connection. It also logs out an earlier connection of
    // the same user.
    m_server.bind(from, account->id);
    sendLoginSuccess(*account);
    deliverWaitingChat(account->id);
}

// Answers both a first log-in and a repeated one on the same connection, so it changes nothing
// itself.
void Hall::sendLoginSuccess(const Account& account) {
    const wire::LoginSuccess success{.userID = account.id,
                                     .gender = account.gender,
                                     .faceID = account.faceId,
                                     .name = account.name,
                                     .area = account.area,
                                     .score = account.score,
                                     .diamond = account.diamond};
    // The signature has no field in the record; it follows as text at the end of the reply. The
    // score and diamonds go in as they are, while sendScore clamps them.
    Bytes reply;
    append(reply, success);
    engine::append(reply, engine::bytesOfText(account.signature));
    m_server.send(account.id, cmd::kMainLogin, cmd::login::kLoginSuccess, reply);
}

void Hall::reLogin(ConnectionId from, Body body) {
    const auto request = read<wire::IdReq>(body);
    if (!request)
        return m_server.close(from);
    const Account* account = m_world.account(request->id);
    // The same test as in login, but the answer is a bare 1 or 0 without a reason.
    const bool accepted = account && !account->signinKey.empty();
    if (accepted)
        m_server.bind(from, account->id);
    // Addressed to the connection and not to the user, since a refused connection is bound to
    // nobody.
    m_server.sendTo(from, cmd::kMainLogin, cmd::login::kReLoginBack,
                    engine::bytesOf(wire::ByteCode{static_cast<std::uint8_t>(accepted)}));
    // After the answer, so that the client hears it is signed in before old messages arrive.
    if (accepted)
        deliverWaitingChat(account->id);
}

// Routes by main id. Replies often carry another main id than their request: a user setting is
// answered under kMainSelf, an exchange under kMainShop.
void Hall::command(UserId from, std::uint16_t mainId, std::uint16_t subId, Body body) {
    switch (mainId) {
        case cmd::kMainLogin:
            if (subId == cmd::login::kLogin || subId == cmd::login::kReLogin) {
                // A second sign-in on a signed-in connection: the same user is answered again, another refused.
                const auto request = read<wire::IdReq>(body);
                // A body that cannot be read counts as another user. Nothing is bound again on
                // this path, and the sender stays signed in even when he is refused.
                const bool same = request && request->id == from;
                if (subId == cmd::login::kReLogin)
                    m_server.send(from, cmd::kMainLogin, cmd::login::kReLoginBack, wire::ByteCode{same});
                else if (same)
                    sendLoginSuccess(*m_world.account(from));
                else
                    m_server.send(from, cmd::kMainLogin, cmd::login::kLoginFailure,
                                  wire::LoginFailure{.errorCode = kUnknownAccount});
            } else if (subId == cmd::login::kRedSign) {
                // A query without a body: the answer comes from the account and clubs of the
                // sender.
                redSign(from);
            } else if (subId == cmd::login::kDailyReward) {
                // Tells whether a reward waits, as 1 or 0, and leaves it there; claiming it is a
                // user setting.
                m_server.send(from, cmd::kMainLogin, cmd::login::kDailyRewardState,
                              wire::ByteCode{m_world.account(from)->rewardWaiting});
            }
            return;
        case cmd::kMainUserSetting:
            return userSetting(from, subId, body);
        case cmd::kMainStandings:
            return standings(from, subId, body);
        case cmd::kMainShopExchange:
            return shop(from, subId, body);
        case cmd::kMainFriend:
            return friends(from, subId, body);
        case cmd::kMainClub:
            return clubs(from, subId, body);
        case cmd::kMainChat:
            // Sending is the one chat command served; others are ignored in silence.
            if (subId == cmd::chat::kSendChat)
                chat(from, body);
            return;
        case cmd::kMainClubGame:
            return clubGames(from, subId, body);
        case cmd::kMainGameUser:
        case cmd::kMainGame:
            // The main id goes along because commands of two main ids share this entry.
            return m_tables.handle(from, mainId, subId, body);
        default:
            std::printf("game: %u/%u from %d is no command of this server\n", mainId, subId, from);
    }
}

void Hall::disconnected(UserId user) {
    m_tables.disconnected(user);
}

// Closing has paid everybody out, so each person who played hears his new balance.
void Hall::closed(const ClosedGame& game) {
    // Kept in the world, where standings finds it when a player asks for his games later.
    m_world.addGame(game);
    for (const ClosedGame::Result& result : game.results)
        if (const Account* account = m_world.account(result.id))
            sendScore(*account);
}

// Gathers the marks a client shows for things that wait: friend requests, and applications to a
// club the user founded.
void Hall::redSign(UserId from) {
    const Account& account = *m_world.account(from);
    wire::RedSign sign{.friendFlag = !account.friendRequests.empty()};
    // The record has room for one club, so the search stops at the first with a pending
    // application. A founder with two such clubs hears of the second once the first has been dealt
    // with.
    for (const Club* club : m_world.clubsOf(from)) {
        if (club->founder == from && pendingApplications(*club) > 0) {
            sign.clubID = club->id;
            sign.clubFlag = 1;
            break;
        }
    }
    m_server.send(from, cmd::kMainLogin, cmd::login::kRedSignBack, sign);
}

// The full new balance and not the change, so that a message lost while the user is offline does
// no lasting harm.
void Hall::sendScore(const Account& account) {
    m_server.send(account.id, cmd::kMainSelf, cmd::self::kScore,
                  wire::ScoreAndDiamond{
                      .userID = account.id, .score = clamped(account.score), .diamond = clamped(account.diamond)});
}

void Hall::userSetting(UserId from, std::uint16_t subId, Body body) {
    Account& account = *m_world.account(from);
    switch (subId) {
        case cmd::user_setting::kUserInfo: {
            const auto request = read<wire::UserInfoSettingReq>(body);
            // The request must name its sender, bring a name that is not empty and a gender of 0
            // or 1; otherwise nothing is changed and nothing answered.
            if (!request || request->userID != from || request->name.empty() ||
                (request->gender != 0 && request->gender != 1))
                return;
            account.name = request->name.str();
            // The check above has left 0 or 1, so narrowing to a byte loses nothing.
            account.gender = static_cast<std::uint8_t>(request->gender.value());
            account.signature = request->signature.str();
            // The reply is built from the account after the change, with the signature as text
            // after the record, as in sendLoginSuccess.
            Bytes reply;
            append(reply, wire::OwnProfile{.userID = from, .name = account.name, .gender = account.gender});
            engine::append(reply, engine::bytesOfText(account.signature));
            return m_server.send(from, cmd::kMainSelf, cmd::self::kProfile, reply);
        }
        case cmd::user_setting::kUserFace:
            // Takes effect without an answer; later records of this account carry the new face.
            if (const auto request = read<wire::TwoIdReq>(body); request && request->first == from)
                account.faceId = request->second;
            return;
        case cmd::user_setting::kCheckChat: {
            // Asks in advance whether a message to the target would be let through. The rules are
            // those of chat: friendship for a person, membership for a club.
            const auto request = read<wire::CheckChatReq>(body);
            if (!request || request->userID != from)
                return;
            // Stays false for an unknown club and for other kinds of target, and is reported all
            // the same.
            bool allowed = false;
            if (request->fromType == kChatFromFriend)
                allowed = account.friends.contains(request->targetID);
            else if (const Club* club = m_world.club(request->targetID); club && request->fromType == kChatFromClub)
                allowed = m_world.isMember(*club, from);
            return m_server.send(
                from, cmd::kMainSelf, cmd::self::kChatRelation,
                wire::ChatRelation{
                    .fromType = request->fromType, .targetID = request->targetID, .checkResult = allowed});
        }
        case cmd::user_setting::kObtainDailyReward: {
            // The amount is fixed before the flag is cleared. With a reward waiting and a score of
            // 500, the first claim reports 1000 and a score of 1500; a second reports 0 and 1500
            // again.
            const std::int64_t amount = account.rewardWaiting ? kDailyReward : 0;
            account.rewardWaiting = false;
            account.score += amount;
            m_server.send(from, cmd::kMainSelf, cmd::self::kDailyRewardClaimed,
                          wire::DailyRewardClaimed{.amount = clamped(amount)});
            return sendScore(account);
        }
        default:
            return;
    }
}

// Answers two questions from the list of closed games: the totals of one player, and a page of the
// sender's own games.
void Hall::standings(UserId from, std::uint16_t subId, Body body) {
    if (subId == cmd::standings::kPlayerStandings) {
        const auto request = read<wire::IdReq>(body);
        // Totals may be asked for another player too; an unknown one gets no answer.
        if (!request || !m_world.account(request->id))
            return;
        wire::PlayerStandings standings{.playerID = request->id};
        // Added up in 64 bits and clamped once at the end, so that wins beyond the 32-bit range
        // cannot wrap on the way. A player without games gets zeros.
        std::int64_t won = 0;
        std::int32_t games = 0, hands = 0;
        for (const ClosedGame& game : m_world.games()) {
            for (const ClosedGame::Result& result : game.results) {
                if (result.id != request->id)
                    continue;
                ++games;
                hands += result.hands;
                won += result.won;
            }
        }
        standings.gameCount = games;
        standings.totalHandCount = hands;
        standings.winScore = clamped(won);
        return m_server.send(from, cmd::kMainStandings, cmd::standings::kPlayerStandings, standings);
    }
    if (subId != cmd::standings::kGameStandings)
        return;
    const auto request = read<wire::GameStandingsReq>(body);
    if (!request || request->userID != from)
        return;
    // The reply opens with the request's newer flag as one byte, then come the games. It is sent
    // even when no game fits and holds that byte alone.
    Bytes reply{request->newer};
    std::size_t listed = 0;
    for (const ClosedGame& game : m_world.games()) {
        // A game that the sender did not play in has no result of his and is left out.
        const auto mine = std::find_if(game.results.begin(), game.results.end(),
                                       [from](const ClosedGame::Result& result) { return result.id == from; });
        const std::int64_t ended = m_clock.epochSeconds(game.endedAt);
        // The bound itself is excluded either way: with newer set and a time of 1000, a game that
        // ended at 1000 is left out and one at 1001 is listed. A client can thus pass the end time
        // of its last game without getting that game again.
        const bool wanted = request->newer ? ended > request->time : ended < request->time;
        // Once ten are listed the remaining games are passed over, in the order in which the world
        // keeps them.
        if (mine == game.results.end() || !wanted || listed == kGamesPerReply)
            continue;
        ++listed;
        // The club or the creator may no longer be found; the name is then empty, and a missing
        // club also gives 0 as the game's origin.
        const Club* club = m_world.club(game.clubId);
        const auto creator = m_world.find(game.creator);
        // The game time is in whole minutes, rounded down: 5,459,000 milliseconds become 90. The
        // fields for hands, buy-ins and notable players are filled below, after the results have
        // been gone through.
        wire::GameStandings record{.playerID = from,
                                   .winScore = clamped(mine->won),
                                   .from = static_cast<std::uint16_t>(club ? kChatFromClub : 0),
                                   .targetName = club ? club->name : std::string(),
                                   .gameCode = game.gameCode,
                                   .gameName = game.name,
                                   .gameTime = clamped((game.endedAt - game.startedAt).count() / 60000),
                                   .createTime = clamped(m_clock.epochSeconds(game.startedAt)),
                                   .endTime = clamped(ended),
                                   .createrID = game.creator,
                                   .createrName = creator ? creator->name : std::string(),
                                   .smallBlind = static_cast<std::uint16_t>(game.smallBlind),
                                   .gameMaxPot = clamped(game.biggestPot),
                                   .insureWinScore = clamped(game.insurance)};
        // The players are gathered apart, because their record comes after the game's, and the
        // game's needs totals that are known once they have been gone through.
        Bytes players;
        std::int64_t bought = 0;
        const ClosedGame::Result *mvp = nullptr, *bigBuyer = nullptr, *bigFish = nullptr;
        for (const ClosedGame::Result& result : game.results) {
            const auto person = m_world.find(result.id);
            const std::string name = person ? person->name : std::string();
            append(players, wire::GameStandingsPlayer{.playerID = result.id,
                                                      .name = name,
                                                      .buyScore = clamped(result.buyIn),
                                                      .winScore = clamped(result.won)});
            bought += result.buyIn;
            // The most hands that one player took part in, not the sum: players with 40, 55 and 12
            // hands give 55.
            record.totalHandCount = static_cast<std::uint16_t>(std::max<int>(record.totalHandCount, result.hands));
            // Strict comparisons let the first player win a tie, here and in the two below. Of
            // wins of 300, -100 and -200, the first becomes mvp and the last bigFish; in a game
            // with a single player both are the same person.
            if (!mvp || result.won > mvp->won)
                mvp = &result;
            if (!bigBuyer || result.buyIn > bigBuyer->buyIn)
                bigBuyer = &result;
            if (!bigFish || result.won < bigFish->won)
                bigFish = &result;
        }
        // Gives an empty name when there was no result to choose from or the person is not found.
        const auto nameOf = [this](const ClosedGame::Result* result) {
            const auto person = result ? m_world.find(result->id) : std::nullopt;
            return person ? person->name : std::string();
        };
        record.totalBuyScore = clamped(bought);
        record.mvpPlayerID = mvp ? mvp->id : 0;
        record.mvpPlayerName = nameOf(mvp);
        record.bigBuyScorePlayerID = bigBuyer ? bigBuyer->id : 0;
        record.bigBuyScorePlayerName = nameOf(bigBuyer);
        record.bigFishPlayerID = bigFish ? bigFish->id : 0;
        record.bigFishPlayerName = nameOf(bigFish);
        // The length of the player records in bytes, not the number of players.
        record.playersLength = static_cast<std::uint16_t>(players.size());
        // The game's record goes first and its players follow directly, so a reader uses
        // playersLength to find where the next game begins.
        append(reply, record);
        engine::append(reply, players);
    }
    m_server.send(from, cmd::kMainStandings, cmd::standings::kGameStandings, reply);
}

// Lists the exchanges on offer, or pays for one of them with diamonds and credits chips.
void Hall::shop(UserId from, std::uint16_t subId, Body body) {
    if (subId == cmd::exchange::kGetExchangeList) {
        Bytes reply;
        for (const ShopExchange& item : m_world.shop()) {
            append(reply, wire::CMD_SC_ShopIterListBack{.exchangeID = item.id,
                                                        .costCount = item.diamonds,
                                                        .costType = 1,
                                                        .getCount = item.chips,
                                                        .giveCount = item.bonus,
                                                        .getType = 0});
        }
        return m_server.send(from, cmd::kMainShop, cmd::shop::kExchangeList, reply);
    }
    if (subId != cmd::exchange::kExchange)
        return;
    const auto request = read<wire::ShopExchangeReq>(body);
    if (!request || request->userID != from)
        return;
    Account& account = *m_world.account(from);
    const auto& items = m_world.shop();
    const auto item = std::find_if(items.begin(), items.end(),
                                   [&](const ShopExchange& each) { return each.id == request->exchangeID; });
    using Answer = wire::CMD_SC_ShopExchangeBack;
    // Remains the answer when no item has the requested id.
    std::uint8_t result = Answer::Failed;
    // Having exactly the price is enough. Too few diamonds change nothing and get an answer of
    // their own.
    if (item != items.end() && account.diamond < item->diamonds) {
        result = Answer::NotEnoughDiamonds;
    } else if (item != items.end()) {
        // Price and gain are booked together. For an item of 60 diamonds, 600 chips and a bonus of
        // 30, an account with 100 diamonds keeps 40 and its score rises by 630.
        account.diamond -= item->diamonds;
        account.score += item->chips + item->bonus;
        result = Answer::Exchanged;
    }
    // The answer goes out on failure as well; the new balance follows it only after an exchange.
    m_server.send(from, cmd::kMainShop, cmd::shop::kExchangeAnswer,
                  Answer{.exchangeID = request->exchangeID, .result = result});
    if (result == Answer::Exchanged)
        sendScore(account);
}

// Shows one person to another, friend or not, together with his clubs.
void Hall::friendDetails(UserId from, Body body) {
    const auto request = read<wire::TwoIdReq>(body);
    // The account is looked up only when the request could be read; a null here covers both an
    // unreadable request and an unknown person.
    const Account* other = request ? m_world.account(request->second) : nullptr;
    if (!request || request->first != from || !other)
        return;
    const Account& self = *m_world.account(from);
    // Built once and sent twice: behind the profile in the first message, and alone in the second.
    Bytes clubs;
    for (const Club* club : m_world.clubsOf(other->id))
        append(clubs, wire::CMD_SC_GetFriendClubListBack{.clubID = club->id,
                                                         .clubName = club->name,
                                                         .memberCount = static_cast<std::int32_t>(club->members.size()),
                                                         .memberLimit = club->memberLimit,
                                                         .area = club->area});
    Bytes details;
    append(details, wire::CMD_SC_GetFriendInfoBack{.isFriend = self.friends.contains(other->id),
                                                   .userID = other->id,
                                                   .gender = other->gender,
                                                   .nickname = other->name,
                                                   .score = other->score,
                                                   .signature = other->signature});
    details.insert(details.end(), clubs.begin(), clubs.end());
    m_server.send(from, cmd::kMainFriend, cmd::friends::kFriendInfo, details);
    m_server.send(from, cmd::kMainFriend, cmd::friends::kFriendClubs, clubs);
}

void Hall::friends(UserId from, std::uint16_t subId, Body body) {
    // A reference into the world, so the changes below take effect on the stored account.
    Account& self = *m_world.account(from);
    switch (subId) {
        case cmd::friends::kGetFriendList: {
            Bytes reply;
            for (const UserId id : self.friends) {
                // An id whose account is gone is passed over, and the list is that much shorter.
                if (const Account* other = m_world.account(id))
                    append(reply, friendRecord(*other));
            }
            return m_server.send(from, cmd::kMainFriend, cmd::friends::kFriendList, reply);
        }
        case cmd::friends::kSearchFriend: {
            const auto request = read<wire::SearchFriendReq>(body);
            if (!request || request->userID != from)
                return;
            Bytes reply;
            // Friends are found too and marked as such. A search without a match is answered with
            // an empty list.
            for (const Account* other : m_world.findAccounts(request->key.str()))
                append(reply, searchRecord(*other, self.friends.contains(other->id)));
            return m_server.send(from, cmd::kMainFriend, cmd::friends::kSearchResult, reply);
        }
        case cmd::friends::kApplyAddFriend: {
            const auto request = read<wire::ApplyReq>(body);
            Account* target = request ? m_world.account(request->targetID) : nullptr;
            // Nobody can apply to himself, to an unknown person or to a friend.
            if (!request || request->userID != from || !target || target->id == from ||
                self.friends.contains(target->id))
                return;
            auto& waiting = target->friendRequests;
            const auto sentByThisUser = [from](const Request& each) { return each.from == from; };
            // An applicant has at most one waiting request with the same person: applying again
            // replaces the text and moves the request to the end.
            std::erase_if(waiting, sentByThisUser);
            // A request that was accepted once, before the friendship ended, makes way for the new one.
            std::erase_if(target->acceptedRequests, sentByThisUser);
            waiting.push_back({from, request->text.str()});
            // Tells the target at once if he is online. Otherwise the message is dropped, and
            // redSign reports the waiting request when he next asks.
            return m_server.send(target->id, cmd::kMainLogin, cmd::login::kRedSignBack, wire::RedSign{.friendFlag = 1});
        }
        case cmd::friends::kAgreeAddFriend: {
            const auto request = read<wire::TwoIdFlagReq>(body);
            if (!request || request->first != from)
                return;
            auto& waiting = self.friendRequests;
            const UserId applicant = request->second;
            // The applicant must have a request waiting, so a user cannot make a friend of
            // somebody who did not ask.
            const auto asked = std::find_if(waiting.begin(), waiting.end(),
                                            [&](const Request& each) { return each.from == applicant; });
            Account* other = m_world.account(applicant);
            if (asked == waiting.end() || !other)
                return;
            // Copied before the erase below, which ends the life of what the iterator points at.
            // An accepted request is kept for the list of new friends; a refused one just
            // vanishes, and the applicant is not told.
            if (request->flag)
                self.acceptedRequests.push_back(*asked);
            waiting.erase(asked);
            if (!request->flag)
                return;
            // Friendship is stored on both accounts and has to be changed on both, or one would
            // see a friend who does not see him.
            self.friends.insert(applicant);
            other->friends.insert(from);
            // Each side receives the record of the other, as a new entry for his own list.
            m_server.send(from, cmd::kMainFriend, cmd::friends::kFriendAdded, friendAdded(*other));
            return m_server.send(applicant, cmd::kMainFriend, cmd::friends::kFriendAdded, friendAdded(self));
        }
        case cmd::friends::kGetFriendData:
            return friendDetails(from, body);
        case cmd::friends::kDeleteFriend: {
            const auto request = read<wire::TwoIdReq>(body);
            // Deleting somebody who is no friend is ignored, so the messages below report real
            // changes.
            if (!request || request->first != from || !self.friends.contains(request->second))
                return;
            const UserId other = request->second;
            self.friends.erase(other);
            // The other account may be gone; the sender's side is cleared in any case.
            if (Account* account = m_world.account(other))
                account->friends.erase(from);
            // Both hear of it, each with his own id first, so that a client can handle the message
            // alike on either side.
            m_server.send(from, cmd::kMainFriend, cmd::friends::kFriendDeleted,
                          wire::CMD_SC_DeleteFriendBack{.userID = from, .friendID = other});
            return m_server.send(other, cmd::kMainFriend, cmd::friends::kFriendDeleted,
                                 wire::CMD_SC_DeleteFriendBack{.userID = other, .friendID = from});
        }
        case cmd::friends::kGetNewFriendList:
            return sendFriendRequests(from);
        case cmd::friends::kDelNewFriendItem:
            return removeFriendRequest(from, body);
        default:
            std::printf("game: friends command %u is not served\n", subId);
    }
}

void Hall::sendFriendRequests(UserId from) {
    const Account& self = *m_world.account(from);
    Bytes reply;
    // The state comes from which of the two lists a request stands in, not from the request
    // itself. Requests from accounts that no longer exist are left out.
    const auto list = [&](const std::vector<Request>& requests, std::int32_t state) {
        for (const Request& request : requests) {
            const Account* applicant = m_world.account(request.from);
            if (!applicant)
                continue;
            append(reply, wire::CMD_SC_GetApplyListBack{.userID = applicant->id,
                                                        .nickname = applicant->name,
                                                        .verification = request.text,
                                                        .state = state});
        }
    };
    // Waiting requests come first, accepted ones after them.
    list(self.friendRequests, wire::CMD_SC_GetApplyListBack::kWaiting);
    list(self.acceptedRequests, wire::CMD_SC_GetApplyListBack::kAccepted);
    m_server.send(from, cmd::kMainFriend, cmd::friends::kNewFriendList, reply);
}

// Removes an entry from the list of new friends. An existing friendship is left as it is.
void Hall::removeFriendRequest(UserId from, Body body) {
    const auto request = read<wire::TwoIdReq>(body);
    if (!request || request->first != from)
        return;
    Account& self = *m_world.account(from);
    const UserId applicant = request->second;
    const auto sentBy = [applicant](const Request& each) { return each.from == applicant; };
    // Both lists are searched, since the entry may be waiting or accepted. When neither held it
    // there is no answer.
    if (std::erase_if(self.friendRequests, sentBy) + std::erase_if(self.acceptedRequests, sentBy) == 0)
        return;
    m_server.send(from, cmd::kMainFriend, cmd::friends::kNewFriendRemoved,
                  wire::NewFriendRemovedBack{.userID = from, .applicantID = applicant});
}

// Several replies share this one layout, so the caller passes the sub id that tells the client
// which list it is. The receiver also counts as the viewer, which decides whether he sees a club's
// alerts.
void Hall::sendClubList(UserId to, std::uint16_t subId, const std::vector<const Club*>& clubs) {
    // A longer list would not fit the frame, and go unsent: the clubs that fit are listed.
    const std::size_t most = zavolo::frame::kMaxPayload / sizeof(wire::CMD_CS_GetClubListBack);
    Bytes reply;
    for (std::size_t at = 0; at < clubs.size() && at < most; ++at)
        append(reply, clubRecord(*clubs[at], to));
    m_server.send(to, cmd::kMainClub, subId, reply);
}

// Sends one page of the clubs that match. With offset 2, count 3 and seven matches, the first two
// are skipped, the next three sent, and the sixth ends the loop. A negative offset skips nothing.
void Hall::sendFoundClubs(UserId to, std::uint16_t subId, const std::function<bool(const Club&)>& matches,
                          std::int32_t offset, std::int32_t count) {
    Bytes reply;
    std::int32_t skipped = 0, sent = 0;
    for (const Club* club : m_world.allClubs()) {
        if (!matches(*club))
            continue;
        if (skipped++ < offset)
            continue;
        // The count is held between 0 and kMostFoundClubs, so 0 or less gives an empty page and a
        // large count cannot swell the reply. The test comes before the append, which is why it
        // compares the number already sent.
        if (sent++ == std::clamp(count, 0, kMostFoundClubs))
            break;
        append(reply, foundRecord(*club));
    }
    m_server.send(to, cmd::kMainClub, subId, reply);
}

// Counted afresh from the clubs at each call, so there is no stored number to keep in step.
int Hall::clubsFounded(UserId id) const {
    return static_cast<int>(
        std::ranges::count_if(m_world.allClubs(), [id](const Club* club) { return club->founder == id; }));
}

void Hall::clubs(UserId from, std::uint16_t subId, Body body) {
    switch (subId) {
        case cmd::club::kSearchClubByName: {
            const auto request = read<wire::SearchClubByNameReq>(body);
            if (!request)
                return;
            // Folded once here; each club's name is folded as it is compared, so case makes no
            // difference.
            const std::string key = folded(request->name.str());
            // An empty key is ruled out because searching a name for it would succeed at the start
            // of each one. The reply carries the sub id kSearchByName, different from the
            // request's constant.
            return sendFoundClubs(
                from, cmd::club::kSearchByName,
                [&key](const Club& club) { return !key.empty() && folded(club.name).find(key) != std::string::npos; },
                request->offset, request->count);
        }
        case cmd::club::kSearchClubByArea: {
            const auto request = read<wire::SearchClubByAreaReq>(body);
            if (!request)
                return;
            // Kept in a local for the comparison, which refers to it while the clubs are gone
            // through.
            const std::string region = request->area.str();
            return sendFoundClubs(
                from, cmd::club::kSearchByArea, [&region](const Club& club) { return inRegion(club, region); },
                request->offset, request->count);
        }
        case cmd::club::kGetClubCount:
            // The same limit is enforced when a club is created.
            return m_server.send(from, cmd::kMainClub, cmd::club::kClubCount,
                                 wire::ClubCountBack{.created = clubsFounded(from), .allowed = kClubsPerFounder});
        case cmd::club::kGetMyClubs:
            return sendClubList(from, cmd::club::kMyClubs, m_world.clubsOf(from));
        case cmd::club::kClubRecommend: {
            // Official clubs and the others go out as two messages with their own sub ids, and
            // either may be empty.
            std::vector<const Club*> official, others;
            for (const Club* club : m_world.allClubs())
                (club->official ? official : others).push_back(club);
            sendClubList(from, cmd::club::kOfficialClubs, official);
            return sendClubList(from, cmd::club::kRecommendedClubs, others);
        }
        case cmd::club::kCreateClub: {
            const auto request = read<wire::CreateClubReq>(body);
            // A founder who has reached his limit gets no answer, just like one who sends an empty
            // name.
            if (!request || request->userID != from || request->name.empty() || clubsFounded(from) >= kClubsPerFounder)
                return;
            // The founder is also the first member. The membership checks elsewhere look at the
            // members list, so without that he would be shut out of his own club.
            const Club& club = m_world.addClub(
                {.name = request->name.str(), .area = request->text.str(), .founder = from, .members = {from}});
            return m_server.send(from, cmd::kMainClub, cmd::club::kClubCreated,
                                 wire::ClubCreatedBack{.club = clubRecord(club, from), .cardID = 0});
        }
        case cmd::club::kApplyJoinClub: {
            const auto request = read<wire::ApplyReq>(body);
            Club* club = request ? m_world.club(request->targetID) : nullptr;
            if (!request || request->userID != from || !club || m_world.isMember(*club, from))
                return;
            // A club without verification takes the applicant in at once, and no application is
            // stored.
            if (!club->verification)
                return admit(*club, from);
            // Earlier applications of this user go, answered ones included, so the founder sees
            // one entry for each applicant, with the latest text.
            std::erase_if(club->applications, [from](const Request& each) { return each.from == from; });
            club->applications.push_back({.from = from, .text = request->text.str()});
            // The same mark that redSign computes, sent to the founder alone; if he is offline he
            // learns of it when he next asks.
            return m_server.send(club->founder, cmd::kMainLogin, cmd::login::kRedSignBack,
                                 wire::RedSign{.clubID = club->id, .clubFlag = 1});
        }
        case cmd::club::kClubMessageAccept:
            return answerApplication(from, body);
        case cmd::club::kGetClubMember:
            return sendClubMembers(from, body);
        case cmd::club::kClubMessage:
            return sendApplications(from, body);
        case cmd::club::kClubMessageDelete:
            return deleteApplication(from, body);
        case cmd::club::kQuitClub: {
            const auto request = read<wire::TwoIdReq>(body);
            Club* club = request ? m_world.club(request->second) : nullptr;
            // A founder cannot leave his own club.
            const bool left =
                request && request->first == from && club && club->founder != from && m_world.isMember(*club, from);
            if (left)
                std::erase(club->members, from);
            // Answered in each case: a refusal has result 0, and an unreadable request also has 0
            // as its club id.
            return m_server.send(
                from, cmd::kMainClub, cmd::club::kClubLeft,
                wire::CMD_SC_ExitClubBack{.result = left, .clubID = request ? request->second.value() : 0});
        }
        case cmd::club::kDeleteClubMember: {
            const auto request = read<wire::TwoIdReq>(body);
            Club* club = request ? m_world.club(request->second) : nullptr;
            // The founder alone may remove members, and not himself.
            if (!request || !club || club->founder != from || request->first == from ||
                !m_world.isMember(*club, request->first))
                return;
            std::erase(club->members, request->first);
            // One record serves both: the founder hears that the removal worked, the former member
            // that he is out.
            const wire::ClubMemberRemovedBack removed{.userID = request->first, .clubID = club->id};
            m_server.send(from, cmd::kMainClub, cmd::club::kMemberRemoved, removed);
            return m_server.send(request->first, cmd::kMainClub, cmd::club::kMemberRemoved, removed);
        }
        case cmd::club::kClubSetting: {
            const auto request = read<wire::ClubSettingReq>(body);
            Club* club = request ? m_world.club(request->clubID) : nullptr;
            // An empty name is refused, whereas an empty introduction is accepted and clears the
            // old one.
            if (!request || request->userID != from || !club || club->founder != from || request->name.empty())
                return;
            club->name = request->name.str();
            club->introduction = request->introduce.str();
            // Echoes the values as stored, and to the founder alone.
            return m_server.send(
                from, cmd::kMainClub, cmd::club::kClubSettings,
                wire::ClubSettingBack{.clubID = club->id, .clubName = club->name, .introduction = club->introduction});
        }
        case cmd::club::kGetClubData:
            return sendClubData(from, body);
        case cmd::club::kGetClubSimpleData:
            return sendClubSimpleData(from, body);
        case cmd::club::kClubMemberVerification:
            return setClubVerification(from, body);
        case cmd::club::kClubConfig: {
            const auto request = read<wire::ThreeIdReq>(body);
            Club* club = request ? m_world.club(request->second) : nullptr;
            // Changed without an answer; sendClubData reports the flag when it is next asked for.
            if (request && request->first == from && club && m_world.isMember(*club, from))
                club->alerts = request->third != 0;
            return;
        }
        default:
            std::printf("game: clubs command %u is not served\n", subId);
    }
}

// Sends a page of the members list: the request holds the club, the place to start at and the
// number wanted.
void Hall::sendClubMembers(UserId to, Body body) {
    const auto request = read<wire::ThreeIdReq>(body);
    const Club* club = request ? m_world.club(request->first) : nullptr;
    // A missing request leaves the club null, so the tests on the request behind it are reached
    // only when there is one. A negative start has to be refused before the cast below, which
    // would turn it into a huge index.
    if (!club || !m_world.isMember(*club, to) || request->second < 0 || request->third < 1)
        return;
    Bytes reply;
    const auto from = static_cast<std::size_t>(request->second.value());
    const std::size_t most = zavolo::frame::kMaxPayload / sizeof(wire::CMD_SC_GetClubMemberInfoBack);
    // The nearest of three ends counts: the list's, the page's and the frame's. With 25 members, a
    // start of 20, 10 wanted and room for 40, these are 25, 30 and 60, so five members go out. A
    // start past the end gives an empty reply.
    const std::size_t end = std::min({club->members.size(), from + request->third.value(), from + most});
    for (std::size_t at = from; at < end; ++at) {
        // A member without an account is skipped and not replaced, so a page can hold fewer
        // records than asked for.
        if (const Account* member = m_world.account(club->members[at]))
            append(reply, memberRecord(*member));
    }
    m_server.send(to, cmd::kMainClub, cmd::club::kMembers, reply);
}

// The founder's yes or no to an application. Here the request has the applicant first and the club
// second.
void Hall::answerApplication(UserId from, Body body) {
    const auto request = read<wire::TwoIdFlagReq>(body);
    Club* club = request ? m_world.club(request->second) : nullptr;
    if (!request || !club || club->founder != from)
        return;
    const UserId applicant = request->first;
    // An application can be answered once; a second answer finds it no longer pending and does
    // nothing.
    const auto asked = std::ranges::find_if(club->applications, [&](const Request& each) {
        return each.from == applicant && each.state == Request::Pending;
    });
    if (asked == club->applications.end())
        return;
    const Account* account = m_world.account(applicant);
    // A yes also ends as a refusal when the account is gone, when the applicant has become a
    // member by another way, or when the club is full: at a limit of 50, the fiftieth member is
    // let in and the fifty-first is not.
    if (!request->flag || !account || m_world.isMember(*club, applicant) ||
        static_cast<std::int32_t>(club->members.size()) >= club->memberLimit) {
        // The entry stays in the list as refused until it is deleted or the user applies again.
        // Neither side is sent a message.
        asked->state = Request::Refused;
        return;
    }
    // Marked before admitting, so that the application no longer counts among the pending ones.
    asked->state = Request::Accepted;
    admit(*club, applicant);
}

// Shows the founder the applications with their states, answered ones too.
void Hall::sendApplications(UserId to, Body body) {
    const auto request = read<wire::IdReq>(body);
    const Club* club = request ? m_world.club(request->id) : nullptr;
    if (!club || club->founder != to)
        return;
    Bytes reply;
    // As many records as one frame can carry; the later entries of a longer list are left out.
    const std::size_t most = zavolo::frame::kMaxPayload / sizeof(wire::CMD_SC_GetClubApplyListBack);
    for (std::size_t at = 0; at < club->applications.size() && at < most; ++at) {
        const Request& each = club->applications[at];
        // Unlike the friend requests, an application whose account is gone is still listed, with
        // an empty name, so that the founder can delete it.
        const Account* applicant = m_world.account(each.from);
        append(reply, wire::CMD_SC_GetClubApplyListBack{.clubID = club->id,
                                                        .userID = each.from,
                                                        .name = applicant ? applicant->name : std::string(),
                                                        .message = each.text,
                                                        .state = each.state});
    }
    m_server.send(to, cmd::kMainClub, cmd::club::kJoinApplications, reply);
}

void Hall::deleteApplication(UserId from, Body body) {
    const auto request = read<wire::TwoIdReq>(body);
    Club* club = request ? m_world.club(request->first) : nullptr;
    // The club and founder tests stand before the erase and are evaluated first, so nobody else
    // can remove an entry. Pending and answered applications go alike, and an applicant who is not
    // in the list brings no answer.
    if (!club || club->founder != from ||
        std::erase_if(club->applications, [&](const Request& each) { return each.from == request->second; }) == 0)
        return;
    m_server.send(from, cmd::kMainClub, cmd::club::kApplicationRemoved,
                  wire::ClubApplicationRemovedBack{.clubID = club->id, .userID = request->second});
}

// The founder hears of the new member as the members list shows one; the member gets the club as a list entry.
void Hall::admit(Club& club, UserId applicant) {
    const Account* account = m_world.account(applicant);
    if (!account)
        return;
    // The list is not searched for the applicant here; both callers have made sure that he is not
    // a member yet.
    club.members.push_back(applicant);
    m_server.send(club.founder, cmd::kMainClub, cmd::club::kMemberAdded, memberRecord(*account));
    // A list of one club in the layout of the other club lists. An applicant who is offline misses
    // it and finds the club when he next fetches his clubs.
    sendClubList(applicant, cmd::club::kClubJoined, {&club});
}

// The full record, for members only; sendClubSimpleData serves those outside.
void Hall::sendClubData(UserId from, Body body) {
    const auto request = read<wire::TwoIdReq>(body);
    const Club* club = request ? m_world.club(request->second) : nullptr;
    if (!club || !m_world.isMember(*club, from))
        return;
    // The founder's account may be missing; the record then has an empty name and a face of 0.
    const Account* founder = m_world.account(club->founder);
    wire::CMD_SC_GetClubInfoBack record{.clubID = club->id,
                                        .clubName = club->name,
                                        .memberCount = static_cast<std::int32_t>(club->members.size()),
                                        .memberLimit = club->memberLimit,
                                        .introduction = club->introduction,
                                        .createrID = club->founder,
                                        .createrHeadSecond = founder ? founder->faceId : 0,
                                        .createrName = founder ? founder->name : std::string(),
                                        .createTime = club->createdAt,
                                        .newAlerts = club->alerts ? 1 : 0,
                                        .verification = club->verification,
                                        .cardID = club->id};
    m_server.send(from, cmd::kMainClub, cmd::club::kClubData, record);
}

// Open to anybody signed in, as somebody who thinks of joining has to see the club first. The
// first id of the request is not looked at.
void Hall::sendClubSimpleData(UserId from, Body body) {
    const auto request = read<wire::TwoIdReq>(body);
    const Club* club = request ? m_world.club(request->second) : nullptr;
    if (!club)
        return;
    const Account* founder = m_world.account(club->founder);
    m_server.send(from, cmd::kMainClub, cmd::club::kSimpleData,
                  wire::CMD_SC_GetClubSimpleInfoBack{.clubID = club->id,
                                                     .clubName = club->name,
                                                     .memberCount = static_cast<std::int32_t>(club->members.size()),
                                                     .memberLimit = club->memberLimit,
                                                     .introduction = club->introduction,
                                                     .createrName = founder ? founder->name : std::string(),
                                                     .createTime = club->createdAt});
    // A second message tells whether the sender belongs to the club, 1 or 0.
    m_server.send(from, cmd::kMainClub, cmd::club::kBelonging,
                  wire::ClubBelongBack{.relation = m_world.isMember(*club, from) ? 1 : 0});
}

// Turning verification off affects later applicants; those already waiting stay pending until the
// founder answers them.
void Hall::setClubVerification(UserId from, Body body) {
    const auto request = read<wire::TwoIdFlagReq>(body);
    Club* club = request ? m_world.club(request->second) : nullptr;
    if (!request || request->first != from || !club || club->founder != from)
        return;
    club->verification = request->flag != 0;
    m_server.send(from, cmd::kMainClub, cmd::club::kNewMemberVerification,
                  wire::ClubVerificationBack{.unread0 = from, .clubID = club->id, .on = request->flag});
}

// Relays a message to a friend or to the other members of a club, at once to those online and
// later to the rest.
void Hall::chat(UserId from, Body body) {
    const auto head = read<wire::ChatReqHead>(body);
    // A head that was read means the body is at least that long, so the unsigned subtraction
    // cannot wrap. The announced length must fit in what is left; bytes beyond it are not passed
    // on.
    if (!head || body.size() - sizeof(wire::ChatReqHead) < head->bodyLength)
        return;
    // The sender id is relayed to the receivers, so a message in another's name is dropped.
    if (head->senderID != from) {
        std::printf("game: %d sent a chat message in the name of %d; dropped\n", from, head->senderID.value());
        return;
    }
    std::vector<UserId> receivers;
    const Account& sender = *m_world.account(from);
    if (head->fromType == kChatFromFriend && sender.friends.contains(head->targetID)) {
        // The friendship is looked up on the sender's side; it is stored on both, so that is
        // enough.
        receivers.push_back(head->targetID);
    } else if (const Club* club = m_world.club(head->targetID);
               head->fromType == kChatFromClub && club && m_world.isMember(*club, from)) {
        // The sender gets no copy of his own message, and in a club without other members nobody
        // receives it.
        for (const UserId member : club->members) {
            if (member != from)
                receivers.push_back(member);
        }
    } else {
        // Reached by a stranger, an unknown club, a club the sender is not in and any other kind
        // of target. The sender is told, and the message goes nowhere.
        return m_server.send(
            from, cmd::kMainSelf, cmd::self::kRelationshipError,
            wire::RelationshipError{.fromType = head->fromType, .errorCode = kStranger, .targetID = head->targetID});
    }
    // The relayed head differs in layout from the request's, so it is built anew and only the text
    // is copied.
    wire::ChatHead relayed{.from = head->fromType, .msgType = head->msgType, .bodyLength = head->bodyLength};
    // The ids of sender and target are laid one after the other into the head's sender field.
    const zavolo::WireInt ids[2] = {head->senderID, head->targetID};
    std::memcpy(relayed.sender, ids, sizeof ids);
    // Complete before the loop, since the same bytes serve each receiver.
    Bytes message;
    append(message, relayed);
    engine::append(message, body.subspan(sizeof(wire::ChatReqHead), head->bodyLength));
    for (const UserId receiver : receivers) {
        // Checked for each receiver, because the server drops what is sent to somebody offline.
        if (m_server.online(receiver))
            m_server.send(receiver, cmd::kMainChat, cmd::chat::kChatMessages, message);
        else
            keepChat(receiver, message);
    }
}

// Messages are stored ready to send, head included, in the order in which they came.
void Hall::keepChat(UserId to, Bytes message) {
    std::vector<Bytes>& waiting = m_waitingChat[to];
    // A full store loses its oldest message to make room. Were the limit 3, a fourth message would
    // leave the second, third and fourth.
    if (waiting.size() >= kWaitingChatLimit)
        waiting.erase(waiting.begin());
    waiting.push_back(std::move(message));
}

// To be called once the user is bound: without a connection the server would drop the messages,
// and the erase below would lose them for good.
void Hall::deliverWaitingChat(UserId to) {
    const auto found = m_waitingChat.find(to);
    if (found == m_waitingChat.end())
        return;
    for (const Bytes& message : found->second)
        m_server.send(to, cmd::kMainChat, cmd::chat::kChatMessages, message);
    m_waitingChat.erase(found);
}

// Answers two questions about a club's tables for its members: full records of new tables, or the
// number of players at each table.
void Hall::clubGames(UserId from, std::uint16_t subId, Body body) {
    const bool list = subId == cmd::club_game::kGetGameList;
    if (!list && subId != cmd::club_game::kGetGamePlayerCount)
        return;
    // The body is read both ways, but just the reading that belongs to the sub id is tested and
    // used.
    const auto listRequest = read<wire::GameListReq>(body);
    const auto countRequest = read<wire::GamePlayerCountReq>(body);
    if (list ? !listRequest : !countRequest)
        return;
    // The club id comes from whichever request was made.
    const Club* club = m_world.club(list ? listRequest->targetID.value() : countRequest->targetID.value());
    if (!club || !m_world.isMember(*club, from))
        return;
    Bytes reply;
    for (const TableSummary& table : m_tables.clubTables(club->id)) {
        // Player counts cover all tables of the club, since this request names no time to start
        // from.
        if (!list) {
            append(reply, wire::TablePlayerCount{.targetID = club->id,
                                                 .gameCode = table.gameCode,
                                                 .targetKind = kClubTargets,
                                                 .players = static_cast<std::uint8_t>(table.seated),
                                                 .seats = static_cast<std::uint8_t>(table.chairs)});
            continue;
        }
        // The list is ordered by creation time on the client; a table is taken as created when the hall first saw it.
        const auto seen = m_tableSeen.try_emplace(table.gameCode, m_clock.epochSeconds(m_clock.now())).first->second;
        // The bound is excluded: for tables first seen at 100 and 160 and a since of 100, only the
        // second is sent. A client that passes the newest time it knows gets what has been added
        // after it.
        if (seen <= listRequest->since)
            continue;
        // The table is shown as the club founder's, by id and name, with an empty name when his
        // account is missing.
        const Account* founder = m_world.account(club->founder);
        append(reply, wire::TableRecord{.createType = kChatFromClub,
                                        .gameFromID = club->id,
                                        .gameFromName = club->name,
                                        .gameType = kTexasHoldem,
                                        .gameID = static_cast<std::uint16_t>(table.gameID),
                                        .gameState = static_cast<std::uint16_t>(table.state),
                                        .gameCode = table.gameCode,
                                        .createrID = club->founder,
                                        .createTime = clamped(seen),
                                        .createrName = founder ? founder->name : std::string(),
                                        .gameName = table.name,
                                        .enterScore = table.enterScore,
                                        .gameTime = table.gameTime,
                                        .smallBlind = static_cast<std::uint16_t>(table.smallBlind),
                                        .bigBlind = static_cast<std::uint16_t>(table.bigBlind),
                                        .minEnterRate = static_cast<std::uint16_t>(table.minEnterRate),
                                        .maxEnterRate = static_cast<std::uint16_t>(table.maxEnterRate)});
    }
    // Sent even when there is nothing to list, so the client can tell an empty club from a request
    // that was dropped.
    m_server.send(from, cmd::kMainGameList, list ? cmd::game_list::kGameList : cmd::game_list::kPlayerCounts, reply);
}

}  // namespace standin
