// Stores messages through the real message store, in a loop, until it is killed: friend and club chat messages,
// which refresh their conversations' notices, and system messages, which refresh the system notice. Nobody is signed
// in; the user's folders are those of a fixed user id in the data folder given. Once the store has taken a message,
// a line on standard output says so:
//
//   stored chat <conversation file> <number>
//   stored system <number>
//
// The message's content is "message <number>". Numbers count up from the first one given; the clock starts that many
// seconds after a fixed moment and moves a second a message, so that every message has a key of its own in every run.
//
// Usage: message_store_driver <data folder> <first number> <seed>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "engine/base/Clock.h"
#include "engine/io/Files.h"
#include "hall/data/UserData.h"
#include "hall/data/message/ChatMsgText.h"
#include "hall/data/message/MsgDataManager.h"
#include "hall/data/message/SystemMsgData.h"
#include "tests/kills/MessageStoreKills.h"
#include "tests/support/SanitizerOptions.h"

namespace zavolo {
namespace {

// Written in one call, so that a kill leaves either the whole line or none of it.
void report(const std::string& line) {
    std::string_view rest = line;
    while (!rest.empty()) {
        const ssize_t written = ::write(STDOUT_FILENO, rest.data(), rest.size());
        if (written <= 0)
            std::exit(1);
        rest.remove_prefix(written);
    }
}

void storeChat(const kills::Conversation& conversation, int number) {
    auto* msg = make<ChatMsgText>();
    msg->setContent(kills::content(number));
    msg->setReceiverID(conversation.targetID);
    msg->setReceiveName(conversation.name);
    msg->setSenderID(number % 2 ? kills::kUser : conversation.targetID);
    msg->setSenderName(number % 2 ? "Alice" : conversation.name);
    MsgDataManager::getInstance()->updateChatMsg(conversation.from, msg);
    report(fmt::format("stored chat {} {}\n", conversation.file(), number));
}

void storeSystem(int number) {
    auto* msg = make<SystemMsgData>();
    msg->setID(number);
    msg->setTitle(kills::content(number));
    msg->setContent(kills::content(number));
    MsgDataManager::getInstance()->updateSystemMsg(msg);
    report(fmt::format("stored system {}\n", number));
}

int drive(const std::string& folder, int first, unsigned seed) {
    using namespace std::chrono_literals;
    Clock::setManual(kills::kStartOfTime + std::chrono::seconds(first));
    engine::start({.packageFolder = ZAVOLO_PACKAGE_DIR, .dataFolder = folder, .headless = true});
    UserData::getInstance()->setUserID(kills::kUser);

    std::mt19937 random(seed);
    std::uniform_int_distribution<std::size_t> kind(0, kills::kConversations.size());
    for (int number = first; number < first + kills::kMostMessagesARun; ++number) {
        Clock::advance(1);
        if (const std::size_t which = kind(random); which < kills::kConversations.size())
            storeChat(kills::kConversations[which], number);
        else
            storeSystem(number);
        engine::step(0);
        engine::endFrame();
    }
    engine::stop();
    return 0;
}

}  // namespace
}  // namespace zavolo

int main(int argc, char** argv) {
    if (argc != 4) {
        fmt::print(stderr, "usage: {} <data folder> <first number> <seed>\n", argv[0]);
        return 2;
    }
    return zavolo::drive(argv[1], std::atoi(argv[2]), static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10)));
}
