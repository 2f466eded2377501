/*
 * Reads the command line into one options record, builds the server from it and blocks in the
 * server's event loop until that is stopped. The built-in defaults are set first, then the
 * environment's salt, then the flags in their order, so a flag wins over the environment and a
 * later flag over an earlier one of its kind, except that the cards of several decks add up. An
 * argument that cannot be read ends the program with status 2 before a port is opened. A failure
 * to start or run gives 1, and an ordinary stop gives 0.
 */
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "standin/StandIn.h"
// The same findings pass in the program as in the tests that run it.
#include "tests/support/SanitizerOptions.h"

// zavolo-standin: the local game server and web services for development and tests. It prints the two ports it
// listens on, "game <port>" and "web <port>", and runs until it is interrupted.
namespace {

constexpr const char* kUsage =
    "usage: zavolo-standin [--game-port N] [--web-port N] [--seed N] [--deck HEX] [--manual-clock]\n"
    "                      [--test-hooks] [--no-computer-players] [--salt TEXT] [--client-version TEXT]\n"
    "                      [--stop-at-input-end]\n"
    "  A port of 0, the default, is any free one. --deck gives the cards to deal first, two hexadecimal digits\n"
    "  each. The salt signs the web queries; the default is the client's packaged development value, or the\n"
    "  environment's ZAVOLO_SIGN_SALT. With --stop-at-input-end it stops when its\n"
    "  standard input ends, as it does when the program that started it with a pipe there has gone.\n";

// The packaged development value of the client's web-sign-salt setting.
constexpr const char* kDevelopmentSalt = "Zv7q-Lh2x!Pw9Ke#m";

// The whole text has to be the number: "80x" is refused because only two of its three characters
// are used. Empty text and a number too large for the type throw in stoull and come back as false.
// `value` may have been changed even when the answer is false.
bool parseNumber(std::string_view text, unsigned long long max, unsigned long long& value) {
    try {
        std::size_t used = 0;
        value = std::stoull(std::string(text), &used);
        return used == text.size() && value <= max;
    } catch (const std::exception&) {
        return false;
    }
}

// Cards are appended as they are read, so "0a1B" adds 10 and then 27. A failure leaves the earlier
// pairs in `deck`, which does not show because main ends on it.
bool parseDeck(std::string_view text, std::vector<std::uint8_t>& deck) {
    if (text.size() % 2 != 0)
        return false;
    for (std::size_t at = 0; at < text.size(); at += 2) {
        unsigned long long card = 0;
        std::size_t used = 0;
        try {
            card = std::stoull(std::string(text.substr(at, 2)), &used, 16);
        } catch (const std::exception&) {
            return false;
        }
        // stoull stops without a throw at the first character that is no digit, so "4g" would pass
        // as 4 without this check.
        if (used != 2)
            return false;
        deck.push_back(static_cast<std::uint8_t>(card));
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // Each line goes out whole as it is printed, also into a pipe or a log file that somebody follows.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    standin::StandIn::Options options;
    const char* salt = std::getenv("ZAVOLO_SIGN_SALT");
    // A variable that is set but empty counts as not set.
    options.salt = salt && *salt ? salt : kDevelopmentSalt;
    options.clientVersion = ZAVOLO_CLIENT_VERSION;
    for (int at = 1; at < argc; ++at) {
        const std::string_view flag = argv[at];
        const bool hasValue = at + 1 < argc;
        const std::string_view value = hasValue ? argv[at + 1] : "";
        unsigned long long number = 0;
        bool ok = true;
        if (flag == "--manual-clock") {
            options.manualClock = true;
        } else if (flag == "--test-hooks") {
            options.testHooks = true;
        } else if (flag == "--stop-at-input-end") {
            options.stopAtInputEnd = true;
        } else if (flag == "--no-computer-players") {
            options.computerPlayers = false;
        } else if (flag == "--game-port" && hasValue && parseNumber(value, 65535, number)) {
            options.gamePort = static_cast<std::uint16_t>(number), ++at;
        } else if (flag == "--web-port" && hasValue && parseNumber(value, 65535, number)) {
            options.webPort = static_cast<std::uint16_t>(number), ++at;
        } else if (flag == "--seed" && hasValue && parseNumber(value, UINT64_MAX, number)) {
            options.seed = number, ++at;
        } else if (flag == "--deck" && hasValue && parseDeck(value, options.stackedDeck)) {
            ++at;
        } else if (flag == "--salt" && hasValue && !value.empty()) {
            options.salt = value, ++at;
        } else if (flag == "--client-version" && hasValue) {
            options.clientVersion = value, ++at;
        } else {
            // A flag with a missing or unreadable value ends here too, as its condition fails as a
            // whole. `at` has not moved then, so the message names the flag and not its value.
            ok = false;
        }
        if (!ok) {
            std::fprintf(stderr, "zavolo-standin: cannot read %s\n%s", argv[at], kUsage);
            return 2;
        }
    }
    try {
        standin::StandIn standIn(options);
        // A web port of 0 after construction means that the web server got none.
        if (standIn.webPort() == 0) {
            std::fprintf(stderr, "zavolo-standin: the web port %u is taken\n", options.webPort);
            return 1;
        }
        // The ports are printed only now because an option of 0 leaves the choice to the system,
        // and a program that started this one reads the real numbers here.
        std::printf("game %u\nweb %u\n", standIn.gamePort(), standIn.webPort());
        std::fflush(stdout);
        standIn.run();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "zavolo-standin: %s\n", error.what());
        return 1;
    }
    return 0;
}
