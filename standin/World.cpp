/*
 * Fills ordered maps and lists at construction, then answers lookups with pointers into them.
 * Accounts, clubs and pictures each have a counter that is raised before an entry is stored, so an
 * id does not come back after a removal. A lookup by id gives null when nothing matches, and a
 * pointer or reference to an entry holds until that entry is erased, because a std::map does not
 * move its elements. The constructor leaves message dates and picture addresses blank;
 * dateMessages and drawPictures fill them once the start time and the base address are known.
 * Sign-in keys and SMS codes draw on one generator, so each call moves the sequence for the other.
 */
#include "standin/World.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <ctime>

#include "standin/Png.h"

namespace standin {

// The parameter hides the method of the same name, hence this->. Seeding has to come first:
// linkSocialAccounts writes into entries by id, and an addAccount that ran later would replace the
// whole entry, social id included.
World::World(std::uint64_t seed) : m_random(seed) {
    this->seed();
    linkSocialAccounts();
}

void World::seed() {
    // Made-up people for development and tests; every one signs in with the password "zavolo".
    const struct {
        const char* phone;
        const char* name;
        std::uint8_t gender;
        const char* signature;
        std::int64_t score;
    } people[] = {
        {"13800000001", "Ada", 0, "Plays the river.", 20000},
        {"13800000002", "Bruno", 1, "Calls too much.", 15000},
        {"13800000003", "Chen Wei", 1, "Tight and patient.", 30000},
        {"13800000004", "Dana", 0, "", 8000},
        {"13800000005", "Emil", 1, "Bluffs on Tuesdays.", 12000},
    };
    // addAccount numbers the people in array order, and the ids written out below rely on it. A
    // person inserted at the front would shift all the others.
    for (const auto& person : people) {
        addAccount({.username = fmt::format("0086{}", person.phone),
                    .password = "zavolo",
                    .name = person.name,
                    .gender = person.gender,
                    .signature = person.signature,
                    .area = "110000",
                    .score = person.score,
                    .diamond = 200});
    }
    // m_lastUserId starts at 10000 and is raised before use, so the first person gets 10001. The
    // subscripts below would silently create a blank account for an id that does not match.
    const UserId ada = 10001, bruno = 10002, chen = 10003, dana = 10004, emil = 10005;
    // Friendship is stored on both sides, so each pair is entered twice. The four pairs leave
    // 10003 with three friends and 10004 with none.
    for (const auto& [one, other] : {std::pair{ada, bruno}, {ada, chen}, {bruno, chen}, {chen, emil}}) {
        m_accounts[one].friends.insert(other);
        m_accounts[other].friends.insert(one);
    }
    m_accounts[ada].friendRequests.push_back({dana, "Good game yesterday, add me?"});

    // The reference stays good across the second addClub, since inserting into a std::map moves no
    // element; river.id is read again for the first game.
    Club& river = addClub({.name = "River Rats",
                           .area = "110000",
                           .introduction = "Friendly games every evening.",
                           .founder = ada,
                           .members = {ada, bruno, chen}});
    river.applications.push_back({emil, "Let me in, I bring chips."});
    addClub({.name = "Zavolo Official",
             .area = "310000",
             .introduction = "News and weekly tables.",
             .founder = chen,
             .members = {chen},
             .memberLimit = 500,
             .verification = false,
             .official = true});

    // Two finished games, so that the standings have something to show: the club's, the day before the program
    // began, and one at Bruno's, three days before.
    using std::chrono::hours, std::chrono::minutes;
    // Times are offsets from the program's start: this game ran from 26 to 24.5 hours before it.
    // The results balance, 640 - 820 + 180 = 0, and so do those of the second game.
    m_games.push_back({.gameCode = 271828,
                       .clubId = river.id,
                       .name = "Tuesday Night",
                       .creator = ada,
                       .smallBlind = 25,
                       .biggestPot = 3150,
                       .insurance = -40,
                       .startedAt = -hours(26),
                       .endedAt = -hours(26) + minutes(90),
                       .results = {{.id = ada, .buyIn = 1000, .won = 640, .hands = 48},
                                   {.id = bruno, .buyIn = 2000, .won = -820, .hands = 48},
                                   {.id = chen, .buyIn = 1000, .won = 180, .hands = 41}}});
    m_games.push_back({.gameCode = 161803,
                       .name = "Quick one",
                       .creator = bruno,
                       .smallBlind = 5,
                       .biggestPot = 420,
                       .startedAt = -hours(74),
                       .endedAt = -hours(74) + minutes(30),
                       .results = {{.id = ada, .buyIn = 500, .won = -200, .hands = 22},
                                   {.id = bruno, .buyIn = 500, .won = 200, .hands = 22}}});

    m_messages = {
        {.id = 1,
         .title = "Welcome to Zavolo",
         .intro = "Create a table and invite your friends.",
         .url = "http://127.0.0.1/",
         .sentAt = -hours(24 * 5)},
        {.id = 2,
         .type = 1,
         .title = "Weekend tables",
         .intro = "Clubs play double stacks this weekend.",
         .sentAt = -hours(24 * 3)},
        {.id = 3, .title = "Shop opens", .intro = "Exchange diamonds for chips in the shop.", .sentAt = -hours(20)},
    };
    // Values go by position: id, diamonds, chips, bonus. Each row has 100 chips to the diamond
    // before the bonus, so the second is 50 diamonds, 5000 chips and a bonus of 250.
    m_shop = {{1, 10, 1000, 0},      {2, 50, 5000, 250},     {3, 100, 10000, 1000},
              {4, 200, 20000, 3000}, {5, 500, 50000, 10000}, {6, 1000, 100000, 25000}};
    // Values follow the struct's order here too, and each price is a tenth of the diamonds, such
    // as 6 for 60.
    m_payOffers = {{"1", "diamond_60", 60, 6},       {"2", "diamond_300", 300, 30},
                   {"3", "diamond_680", 680, 68},    {"4", "diamond_1280", 1280, 128},
                   {"5", "diamond_3280", 3280, 328}, {"6", "diamond_6480", 6480, 648}};
}

// Some of the people also sign in through the social network, so that a social account's friends can be members.
void World::linkSocialAccounts() {
    for (const auto& [id, socialId] : {std::pair<UserId, const char*>{10001, "100200301"},
                                       {10002, "100200302"},
                                       {10003, "100200303"},
                                       {10004, "100200304"}})
        m_accounts[id].socialId = socialId;
}

void World::dateMessages(std::int64_t startEpoch) {
    for (SystemMessage& message : m_messages) {
        // The seeded offsets are negative, so adding one steps back from the start: a message sent
        // 20 hours before is dated startEpoch - 72000.
        const std::time_t sent = static_cast<std::time_t>(
            startEpoch + std::chrono::duration_cast<std::chrono::seconds>(message.sentAt).count());
        std::tm local{};
        localtime_r(&sent, &local);
        // A date with a four-digit year takes 19 characters and a terminator, so it fits.
        char text[32];
        std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
        message.startTime = text;
    }
}

// The first picture gets id 1, and its address is the base followed by "/pictures/1". The base is
// frozen into the address, so a later change of base does not reach pictures already added.
Picture World::addPicture(std::string bytes, const std::string& base) {
    const std::int32_t id = ++m_lastPictureId;
    m_pictures[id] = std::move(bytes);
    return {id, fmt::format("{}/pictures/{}", base, id)};
}

const std::string* World::pictureBytes(std::int32_t id) const {
    const auto found = m_pictures.find(id);
    return found == m_pictures.end() ? nullptr : &found->second;
}

// Fills only blank heads and walls, so calling it again draws just for accounts and clubs that
// came without pictures in the meantime.
void World::drawPictures(const std::string& base) {
    constexpr int kHead = 128, kWallWidth = 480, kWallHeight = 320;
    const Rgb felt{24, 96, 64}, slate{48, 61, 70}, warm{232, 142, 52};
    const Rgb shades[] = {{196, 72, 72}, {72, 120, 196}, {96, 160, 88}, {168, 96, 184}, {212, 168, 64}};
    int shade = 0;
    for (auto& [id, account] : m_accounts) {
        // The shade moves on for every account, drawn or not, so the colour follows from the
        // account's place in id order. The sixth account starts again with the first shade.
        const Rgb tint = shades[shade++ % std::size(shades)];
        if (account.headUrl.empty())
            account.headUrl = addPicture(shadedPng(kHead, kHead, tint, slate), base).url;
        if (account.wall.empty())
            account.wall.push_back(addPicture(shadedPng(kWallWidth, kWallHeight, felt, tint), base));
    }
    for (auto& [id, club] : m_clubs) {
        if (club.headUrl.empty())
            club.headUrl = addPicture(shadedPng(kHead, kHead, felt, warm), base).url;
        if (club.wall.empty())
            club.wall.push_back(addPicture(shadedPng(kWallWidth, kWallHeight, slate, felt), base));
    }
    for (SystemMessage& message : m_messages) {
        if (message.id == 1 && message.pictureUrl.empty())
            message.pictureUrl = addPicture(shadedPng(kWallWidth, kWallHeight / 2, felt, warm), base).url;
    }
}

Account* World::account(UserId id) {
    const auto found = m_accounts.find(id);
    return found == m_accounts.end() ? nullptr : &found->second;
}

const Account* World::account(UserId id) const {
    const auto found = m_accounts.find(id);
    return found == m_accounts.end() ? nullptr : &found->second;
}

Account* World::accountByUsername(const std::string& username) {
    for (auto& [id, account] : m_accounts) {
        if (!username.empty() && account.username == username)
            return &account;
    }
    return nullptr;
}

// Accounts without a social id hold an empty string, as 10005 does after seeding. Without the test
// for an empty argument, a blank search would return such an account.
Account* World::accountBySocialId(const std::string& socialId) {
    for (auto& [id, account] : m_accounts) {
        if (!socialId.empty() && account.socialId == socialId)
            return &account;
    }
    return nullptr;
}

// The key is blank until signIn sets it, so an empty argument has to match nobody here as well.
Account* World::accountBySigninKey(const std::string& key) {
    for (auto& [id, account] : m_accounts) {
        if (!key.empty() && account.signinKey == key)
            return &account;
    }
    return nullptr;
}

// An id already in the argument is overwritten. std::move is only a cast, so account.id can still
// be read for the subscript; the contents move in the assignment that follows.
Account& World::addAccount(Account account) {
    account.id = ++m_lastUserId;
    return m_accounts[account.id] = std::move(account);
}

// Two 64-bit draws, each padded to 16 hex digits, make a key of 32 characters.
std::string World::signIn(Account& account) {
    account.signinKey = fmt::format("{:016x}{:016x}", m_random(), m_random());
    return account.signinKey;
}

Club* World::club(ClubId id) {
    const auto found = m_clubs.find(id);
    return found == m_clubs.end() ? nullptr : &found->second;
}

Club& World::addClub(Club club) {
    club.id = ++m_lastClubId;
    return m_clubs[club.id] = std::move(club);
}

void World::removeClub(ClubId id) {
    m_clubs.erase(id);
}

// Walks every club's member list, as accounts do not record their clubs. The result is in club id
// order, and its pointers dangle once a club is removed.
std::vector<const Club*> World::clubsOf(UserId id) const {
    std::vector<const Club*> clubs;
    for (const auto& [clubId, club] : m_clubs) {
        if (isMember(club, id))
            clubs.push_back(&club);
    }
    return clubs;
}

std::vector<const Club*> World::allClubs() const {
    std::vector<const Club*> clubs;
    for (const auto& [clubId, club] : m_clubs)
        clubs.push_back(&club);
    return clubs;
}

bool World::isMember(const Club& club, UserId id) const {
    return std::find(club.members.begin(), club.members.end(), id) != club.members.end();
}

std::vector<const Account*> World::allAccounts() const {
    std::vector<const Account*> accounts;
    for (const auto& [id, account] : m_accounts)
        accounts.push_back(&account);
    return accounts;
}

std::vector<const Account*> World::findAccounts(const std::string& key) const {
    const auto folded = [](std::string text) {
        // Folds byte by byte. The unsigned char parameter matters, since std::tolower is undefined
        // for the negative values that a plain char may hold.
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return text;
    };
    const std::string wanted = folded(key);
    std::vector<const Account*> found;
    // An empty string is found inside every name, so without this exit a blank search would list
    // everybody.
    if (wanted.empty())
        return found;
    // The id must match in full while a name may match in part: "10003" finds that user alone
    // among the seeded people, and so does "wei".
    for (const auto& [id, account] : m_accounts) {
        if (std::to_string(id) == key || folded(account.name).find(wanted) != std::string::npos)
            found.push_back(&account);
    }
    return found;
}

// The padding keeps leading zeros, so a draw that leaves 42 becomes "000042".
std::string World::smsCode() {
    return fmt::format("{:06}", m_random() % 1000000);
}

// Sums what the accounts hold now, 85000 right after seeding. Chips removed by take() are missing
// from it until give() puts them back.
std::int64_t World::totalBalances() const {
    std::int64_t total = 0;
    for (const auto& [id, account] : m_accounts)
        total += account.score;
    return total;
}

std::optional<People::Person> World::find(UserId id) const {
    const Account* found = account(id);
    if (!found)
        return std::nullopt;
    return Person{.id = found->id, .name = found->name, .headUrl = found->headUrl, .gender = found->gender};
}

// Takes the whole amount or nothing: from a balance of 8000, 8000 succeeds and leaves 0, while
// 8001 fails and changes nothing. A negative amount is refused because subtracting it would add
// chips.
bool World::take(UserId id, std::int64_t amount) {
    Account* found = account(id);
    if (!found || amount < 0 || found->score < amount)
        return false;
    found->score -= amount;
    return true;
}

// An unknown id or an amount of zero or less is ignored without a sign to the caller.
void World::give(UserId id, std::int64_t amount) {
    if (Account* found = account(id); found && amount > 0)
        found->score += amount;
}

bool World::foundedClub(UserId id, std::int32_t clubId) const {
    const auto found = m_clubs.find(clubId);
    return found != m_clubs.end() && found->second.founder == id;
}

}  // namespace standin
