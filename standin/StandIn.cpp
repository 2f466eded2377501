/*
 * Builds the game server, the table service, the hall and the web side around one world, one clock
 * and one event loop, and joins them with callbacks. Commands go from the game server to the hall,
 * finished games from the tables to the hall, and credited accounts from the web side to the hall.
 * Time moves on through tick(), which a timer calls, or a web request when the clock is manual.
 * The test hooks are web routes that read or change the same world, server and tables.
 * Construction follows a fixed order, because later parts are handed the earlier ones.
 */
#include "standin/StandIn.h"

#include <asio/posix/stream_descriptor.hpp>
#include <asio/read.hpp>
#include <asio/signal_set.hpp>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <httplib.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <csignal>
#include <functional>
#include <thread>

#include "standin/Png.h"

namespace standin {
namespace {

// With a running clock, heartbeats and table deadlines can come about this much late. A manual
// clock does not use it.
constexpr std::chrono::milliseconds kTickEvery{50};

// A missing parameter and an empty one look the same to the callers, which is how "count=" gets
// the same default as no count at all.
std::string param(const httplib::Request& request, const char* key) {
    return request.has_param(key) ? request.get_param_value(key) : std::string();
}

// Takes the text only if all of it is one number. Empty text, "12x" and a value beyond 64 bits all
// give nothing, so a caller needs a single check for missing and malformed input.
std::optional<std::int64_t> number(const std::string& text) {
    try {
        std::size_t used = 0;
        const long long value = std::stoll(text, &used);
        if (used == text.size())
            return value;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

// Two digits make one byte, in either case: "0aFF" gives 10 and 255. Empty text gives an empty
// list and not a refusal, so a command without a body can be sent. An odd number of digits or any
// other character refuses the whole text.
std::optional<std::vector<std::uint8_t>> hexBytes(const std::string& text) {
    if (text.size() % 2 != 0)
        return std::nullopt;
    std::vector<std::uint8_t> bytes;
    for (std::size_t at = 0; at < text.size(); at += 2) {
        const auto digit = [](char c) -> int {
            if (c >= '0' && c <= '9')
                return c - '0';
            if (c >= 'a' && c <= 'f')
                return c - 'a' + 10;
            if (c >= 'A' && c <= 'F')
                return c - 'A' + 10;
            return -1;
        };
        const int high = digit(text[at]), low = digit(text[at + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
    }
    return bytes;
}

void answer(httplib::Response& response, const std::string& json, int status = 200) {
    response.status = status;
    response.set_content(json, "application/json");
}

// `why` is put between the quotes as it stands, so it must hold no quote or backslash. The callers
// here pass fixed texts. The doubled braces are how fmt writes a single one.
void refuse(httplib::Response& response, const std::string& why) {
    answer(response, fmt::format(R"({{"error":"{}"}})", why), 400);
}

}  // namespace

StandIn::StandIn(Options options)
    : m_options(std::move(options)), m_timer(m_io), m_clock(m_options.manualClock), m_world(m_options.seed) {
    // The handlers look up m_hall when they are called, not here, where it does not exist yet: the
    // hall needs the server and the tables first. The constructor does not run m_io itself.
    m_server = std::make_unique<GameServer>(
        m_io, m_options.gamePort,
        GameServer::Handlers{
            .anonymous = [this](ConnectionId from, std::uint16_t mainId, std::uint16_t subId,
                                std::span<const std::uint8_t> body) { m_hall->anonymous(from, mainId, subId, body); },
            .command = [this](UserId from, std::uint16_t mainId, std::uint16_t subId,
                              std::span<const std::uint8_t> body) { m_hall->command(from, mainId, subId, body); },
            .disconnected = [this](UserId user) { m_hall->disconnected(user); }});
    // startEpoch is the epoch time that belongs to zero on m_clock, so the tables can be driven by
    // clock time alone in tick().
    m_tables =
        std::make_unique<TableService>(*m_server, m_world,
                                       TableOptions{.seed = m_options.seed,
                                                    .stackedDeck = m_options.stackedDeck,
                                                    .computerPlayers = m_options.computerPlayers,
                                                    .startEpoch = m_clock.epochSeconds(std::chrono::milliseconds{0})});
    m_hall = std::make_unique<Hall>(m_world, *m_server, *m_tables, m_clock);
    // This can be set only now, as the hall takes the tables in its constructor and the tables
    // report back to the hall.
    m_tables->onClosed = [this](const ClosedGame& game) { m_hall->closed(game); };
    // The web side gets gamePort() and not the option, which may be 0 for any free port.
    m_web =
        std::make_unique<Web>(m_io, m_world,
                              Web::Options{.salt = m_options.salt,
                                           .clientVersion = m_options.clientVersion,
                                           .gamePort = gamePort(),
                                           .credited = [this](const Account& account) { m_hall->sendScore(account); }});
    // The hooks are added before the web server starts, so its first request already finds them.
    if (m_options.testHooks)
        addTestHooks();
    // The pictures' addresses contain the port, so they can be made only once start() has told
    // which one it got. A result of 0 is left for the caller to notice, as main does.
    m_webPort = m_web->start(m_options.webPort);
    m_world.drawPictures(fmt::format("http://127.0.0.1:{}", m_webPort));
    m_world.dateMessages(m_clock.epochSeconds(std::chrono::milliseconds{0}));
    m_nextHeartbeat = m_clock.now() + kHeartbeatEvery;
    // With a manual clock no timer is started, and time stands still until "/standin/clock" sets
    // it.
    if (!m_clock.manual())
        scheduleTick();
}

StandIn::~StandIn() {
    // The web server's threads may be waiting on the event loop, so it keeps running until they have all gone.
    std::atomic<bool> stopped = false;
    // Stopping the web side blocks until it is done, so it gets a thread of its own while this one
    // keeps serving the event loop. Called directly, it could wait forever for a request that
    // itself waits for the loop.
    std::thread stopper([&] {
        m_web->stop();
        stopped = true;
    });
    while (!stopped) {
        // run() leaves the loop stopped, and run_for also leaves it stopped when it runs out of
        // work. Without restart() the next run_for would return at once and serve nobody.
        m_io.restart();
        m_io.run_for(std::chrono::milliseconds(10));
    }
    // `stopped` is set as the thread's last step, and the join makes sure that the thread is gone
    // before the locals it refers to are.
    stopper.join();
}

// Blocks until stop() has taken effect. The signal set, the input and its buffer are locals that
// the pending operations refer to, so they have to last as long as the loop runs here.
void StandIn::run() {
    asio::signal_set signals(m_io, SIGINT, SIGTERM);
    // An error here means that the wait was cancelled and no signal came, so it must not count as
    // a request to stop.
    signals.async_wait([this](std::error_code error, int) {
        if (!error)
            stop();
    });
    // Whatever comes in is read and dropped; the end of the input, or a failure to read it, stops the program.
    asio::posix::stream_descriptor input(m_io);
    std::array<char, 256> dropped{};
    // Each finished read starts the next one from the event loop, so the calls do not pile up on
    // the stack. It is a std::function so that the lambda can name itself.
    std::function<void()> readInput = [&] {
        input.async_read_some(asio::buffer(dropped), [&](std::error_code error, std::size_t) {
            if (error)
                stop();
            else
                readInput();
        });
    };
    if (m_options.stopAtInputEnd) {
        // The descriptor closes what it owns when it goes, so it gets a copy and the program's own
        // standard input stays open.
        input.assign(::dup(STDIN_FILENO));
        readInput();
    }
    m_io.run();
}

// The work is posted and not done on the spot, so the timer is touched only by the event loop,
// whichever thread asks. Stopping the loop is what lets run() return.
void StandIn::stop() {
    asio::post(m_io, [this] {
        m_timer.cancel();
        m_io.stop();
    });
}

// The timer is set again only after the tick is done, so ticks never overlap. The gaps are then a
// little longer than kTickEvery, which adds up to no error because tick() reads the clock and does
// not count its calls.
void StandIn::scheduleTick() {
    m_timer.expires_after(kTickEvery);
    m_timer.async_wait([this](std::error_code error) {
        // A cancelled timer arrives here with an error, and returning ends the chain of ticks.
        if (error)
            return;
        tick();
        scheduleTick();
    });
}

// `now` is read once, so the heartbeats and the tables work from the same moment.
void StandIn::tick() {
    const auto now = m_clock.now();
    // A manual clock can jump over several heartbeats at once. The loop sends each one that was
    // missed: a jump past three due times sends three. Adding the interval to the due time, and
    // not to `now`, keeps them evenly spaced.
    while (now >= m_nextHeartbeat) {
        m_server->heartbeat();
        m_nextHeartbeat += kHeartbeatEvery;
    }
    m_tables->advanceTo(now);
}

// Hooks that take parameters check them first, and a refusal with status 400 leaves everything as
// it was. Success gives 200 with JSON, which is an empty object where there is nothing to report.
void StandIn::addTestHooks() {
    addClubCrowdHook();
    addTableStateHook();
    m_web->addRoute("/standin/clock", [this](const httplib::Request& request, httplib::Response& response) {
        // The time is a point on the clock and not a step: asking for 5000 twice leaves it at
        // 5000.
        const auto to = number(param(request, "ms"));
        if (!m_clock.manual() || !to || *to < 0)
            return refuse(response, "the clock is not manual, or no time in ms");
        m_clock.set(std::chrono::milliseconds(*to));
        // The tick runs before the answer goes out, so a test that has its answer can count on the
        // heartbeats and the tables having been moved on.
        tick();
        answer(response, fmt::format(R"({{"now":{}}})", m_clock.now().count()));
    });
    m_web->addRoute("/standin/drop", [this](const httplib::Request& request, httplib::Response& response) {
        const auto user = number(param(request, "mid"));
        if (!user || !m_server->online(static_cast<UserId>(*user)))
            return refuse(response, "nobody online by that id");
        m_server->drop(static_cast<UserId>(*user));
        answer(response, "{}");
    });
    m_web->addRoute("/standin/cut", [this](const httplib::Request& request, httplib::Response& response) {
        const auto user = number(param(request, "mid"));
        // Without a count it is 0. Text that is no number is refused and does not fall back to the
        // default.
        const auto after = number(param(request, "after").empty() ? "0" : param(request, "after"));
        if (!user || !m_server->online(static_cast<UserId>(*user)) || !after || *after < 0 || *after > 1000)
            return refuse(response, "somebody online by that id, and a count of frames up to 1000");
        m_server->cutAfter(static_cast<UserId>(*user), static_cast<int>(*after));
        answer(response, "{}");
    });
    m_web->addRoute("/standin/silence", [this](const httplib::Request& request, httplib::Response& response) {
        const auto user = number(param(request, "mid"));
        if (!user || !m_server->online(static_cast<UserId>(*user)))
            return refuse(response, "nobody online by that id");
        m_server->silence(static_cast<UserId>(*user));
        answer(response, "{}");
    });
    m_web->addRoute("/standin/online", [this](const httplib::Request& request, httplib::Response& response) {
        const auto user = number(param(request, "mid"));
        // A missing or unreadable id answers false here and is not refused, and the && keeps the
        // empty value from being read.
        answer(response, fmt::format(R"({{"online":{}}})", user && m_server->online(static_cast<UserId>(*user))));
    });
    m_web->addRoute("/standin/sent", [this](const httplib::Request& request, httplib::Response& response) {
        const auto user = number(param(request, "mid"));
        if (!user || !m_server->online(static_cast<UserId>(*user)))
            return refuse(response, "nobody online by that id");
        answer(response, fmt::format(R"({{"frames":{}}})", m_server->framesSent(static_cast<UserId>(*user))));
    });
    m_web->addRoute("/standin/fail", [this](const httplib::Request& request, httplib::Response& response) {
        const auto count = number(param(request, "count").empty() ? "1" : param(request, "count"));
        if (param(request, "path").empty() || !count)
            return refuse(response, "a path and a count");
        m_web->failNext(param(request, "path"), static_cast<int>(*count));
        answer(response, "{}");
    });
    m_web->addRoute("/standin/send", [this](const httplib::Request& request, httplib::Response& response) {
        const auto user = number(param(request, "mid"));
        if (!user || !m_server->online(static_cast<UserId>(*user)))
            return refuse(response, "nobody online by that id");
        // Raw bytes take precedence: when the parameter is there, main, sub and body are not
        // looked at.
        if (request.has_param("raw")) {
            const auto bytes = hexBytes(param(request, "raw"));
            if (!bytes)
                return refuse(response, "raw bytes in hexadecimal");
            m_server->sendRaw(static_cast<UserId>(*user), *bytes);
            return answer(response, "{}");
        }
        const auto mainId = number(param(request, "main")), subId = number(param(request, "sub"));
        const auto body = hexBytes(param(request, "body"));
        // Both numbers must fit 16 bits, because the cast below would wrap a larger one: 65536
        // would go out as 0. A missing body is an empty one and passes.
        if (!mainId || !subId || !body || *mainId < 0 || *mainId > 0xFFFF || *subId < 0 || *subId > 0xFFFF)
            return refuse(response, "main, sub and a body in hexadecimal");
        m_server->send(static_cast<UserId>(*user), static_cast<std::uint16_t>(*mainId),
                       static_cast<std::uint16_t>(*subId), *body);
        answer(response, "{}");
    });
    // Founds `count` clubs of `mid` named "<name> 1" and on, or one named `name`, with the founder as their member.
    m_web->addRoute("/standin/club", [this](const httplib::Request& request, httplib::Response& response) {
        const auto founder = number(param(request, "mid"));
        const auto count = number(param(request, "count").empty() ? "1" : param(request, "count"));
        if (!founder || !m_world.account(static_cast<UserId>(*founder)) || param(request, "name").empty() || !count ||
            *count < 1)
            return refuse(response, "a founder's mid, a name and a count above 0");
        std::vector<std::int32_t> ids;
        for (std::int64_t at = 1; at <= *count; ++at) {
            // With the name "Ace", a count of 1 founds "Ace", and a count of 3 founds "Ace 1",
            // "Ace 2" and "Ace 3".
            const std::string name =
                *count == 1 ? param(request, "name") : fmt::format("{} {}", param(request, "name"), at);
            const auto id = static_cast<UserId>(*founder);
            ids.push_back(m_world.addClub({.name = name, .area = "110000", .founder = id, .members = {id}}).id);
        }
        answer(response, fmt::format(R"({{"ids":[{}]}})", fmt::join(ids, ",")));
    });
    // Makes `mid` a member of club `cid`, as if the founder had taken the user in.
    m_web->addRoute("/standin/member", [this](const httplib::Request& request, httplib::Response& response) {
        const auto club = number(param(request, "cid")), user = number(param(request, "mid"));
        Club* found = club ? m_world.club(static_cast<ClubId>(*club)) : nullptr;
        if (!found || !user || !m_world.account(static_cast<UserId>(*user)))
            return refuse(response, "a club's cid and an account's mid");
        // Asking again for the same user keeps a single entry. The list is changed directly and
        // not through the hall, so this hook sends no message to the founder or the new member.
        if (!m_world.isMember(*found, static_cast<UserId>(*user)))
            found->members.push_back(static_cast<UserId>(*user));
        answer(response, "{}");
    });
    // Hangs one more drawn picture on the wall of club `cid`.
    m_web->addRoute("/standin/clubpicture", [this](const httplib::Request& request, httplib::Response& response) {
        const auto club = number(param(request, "cid"));
        Club* found = club ? m_world.club(static_cast<ClubId>(*club)) : nullptr;
        if (!found)
            return refuse(response, "a club's cid");
        constexpr int kWidth = 480, kHeight = 320;
        const Rgb shades[] = {{196, 72, 72}, {72, 120, 196}, {212, 168, 64}};
        // The shade follows the number of pictures already there, so neighbours differ. With three
        // on the wall, 3 % 3 is 0 and the first shade comes round again.
        const Rgb shade = shades[found->wall.size() % std::size(shades)];
        found->wall.push_back(m_world.addPicture(shadedPng(kWidth, kHeight, shade, {48, 61, 70}),
                                                 fmt::format("http://127.0.0.1:{}", m_webPort)));
        answer(response, fmt::format(R"({{"id":{}}})", found->wall.back().id));
    });
    m_web->addRoute("/standin/sms", [this](const httplib::Request& request, httplib::Response& response) {
        answer(response, fmt::format(R"({{"code":"{}"}})", m_web->lastSmsCode(param(request, "tel"))));
    });
    m_web->addRoute("/standin/chips", [this](const httplib::Request&, httplib::Response& response) {
        // Both sums come in one answer, so a test can add them up without another request in
        // between.
        answer(response,
               fmt::format(R"({{"balances":{},"tables":{}}})", m_world.totalBalances(), m_tables->chipsOnTables()));
    });
    m_web->addRoute("/standin/stacks", [this](const httplib::Request& request, httplib::Response& response) {
        const auto code = number(param(request, "code"));
        // A missing or unreadable code ends in the same refusal as a code without an open table.
        const auto stacks = code ? m_tables->chairStacks(static_cast<std::int32_t>(*code)) : std::nullopt;
        if (!stacks)
            return refuse(response, "no open table by that code");
        answer(response, fmt::format(R"({{"stacks":[{}]}})", fmt::join(*stacks, ",")));
    });
}

// "/standin/table": what an open table shows a user, as the server holds it.
void StandIn::addTableStateHook() {
    // The state depends on the user as well as the table, as it includes that user's own cards, so
    // both parameters are needed.
    m_web->addRoute("/standin/table", [this](const httplib::Request& request, httplib::Response& response) {
        const auto code = number(param(request, "code")), user = number(param(request, "mid"));
        const auto state =
            code && user ? m_tables->state(static_cast<std::int32_t>(*code), static_cast<UserId>(*user)) : std::nullopt;
        if (!state)
            return refuse(response, "an open table's code and a user's mid");
        // The answer is built with a JSON writer because players' names go into it, and the writer
        // escapes quotes and the like. It writes in the order of the calls, so each key must be
        // followed at once by its value.
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> json(buffer);
        // Serves the chip amounts and the cards alike: each value is widened to 64 bits and
        // written as a number.
        const auto numbers = [&json](const char* key, const auto& values) {
            json.Key(key);
            json.StartArray();
            for (const auto value : values)
                json.Int64(value);
            json.EndArray();
        };
        json.StartObject();
        json.Key("running");
        json.Bool(state->running);
        json.Key("paused");
        json.Bool(state->paused);
        json.Key("hand");
        json.Bool(state->handOn);
        json.Key("pot");
        json.Int64(state->potTotal);
        numbers("pots", state->pots);
        numbers("board", state->board);
        numbers("own", state->ownCards);
        json.Key("toAct");
        json.Int(state->toAct);
        json.Key("toCall");
        json.Int64(state->toCall);
        json.Key("insurance");
        json.Bool(state->insuranceOffered);
        json.Key("chairs");
        json.StartArray();
        for (const TableState::Chair& chair : state->chairs) {
            json.StartObject();
            json.Key("user");
            json.Int64(chair.user);
            json.Key("name");
            json.String(chair.name.c_str(), static_cast<rapidjson::SizeType>(chair.name.size()));
            json.Key("stack");
            json.Int64(chair.stack);
            json.Key("bet");
            json.Int64(chair.bet);
            json.Key("in");
            json.Bool(chair.inHand);
            json.EndObject();
        }
        json.EndArray();
        json.EndObject();
        answer(response, buffer.GetString());
    });
}

// New accounts "<name> 1", "<name> 2"...: `members` of them join the club and `applicants` more ask to.
void StandIn::addClubCrowdHook() {
    // The new people are written straight into the club's lists. The hall is not called, so
    // neither joining nor applying sends a message from here.
    m_web->addRoute("/standin/crowd", [this](const httplib::Request& request, httplib::Response& response) {
        const auto clubId = number(param(request, "cid"));
        Club* club = clubId ? m_world.club(static_cast<ClubId>(*clubId)) : nullptr;
        const auto members = number(param(request, "members").empty() ? "0" : param(request, "members"));
        const auto applicants = number(param(request, "applicants").empty() ? "0" : param(request, "applicants"));
        const std::string name = param(request, "name").empty() ? "Player" : param(request, "name");
        // Both counts may be 0, which makes nobody and answers an empty list.
        if (!club || !members || !applicants || *members < 0 || *applicants < 0)
            return refuse(response, "a club's cid, and counts of members and applicants of 0 or more");
        std::vector<UserId> ids;
        // One numbering runs through both groups. With 2 members and 1 applicant, "Player 1" and
        // "Player 2" join, and "Player 3" applies with "Hello from Player 3". The ids come back in
        // the same order, so the members' are the first ones.
        for (std::int64_t at = 1; at <= *members + *applicants; ++at) {
            const Account& person = m_world.addAccount({.name = fmt::format("{} {}", name, at), .area = club->area});
            ids.push_back(person.id);
            if (at <= *members)
                club->members.push_back(person.id);
            else
                club->applications.push_back({.from = person.id, .text = fmt::format("Hello from {} {}", name, at)});
        }
        answer(response, fmt::format(R"({{"ids":[{}]}})", fmt::join(ids, ",")));
    });
}

}  // namespace standin
