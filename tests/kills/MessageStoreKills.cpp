// Kills the message store driver again and again while it stores, and checks after each kill that the store lost
// nothing: the driver is started on one data folder, killed with SIGKILL at a moment drawn from the seed (a while
// after its start, just as a store has begun to write a file, or a few microseconds after a number of stored
// messages), and then the folder is opened by the real stores as a restarted client would open it. Every file there
// must read whole, with nothing kept aside as unreadable, and every message that the driver reported as stored must
// be in its list, in the order stored, with its conversation's notice showing it or a later one. The next run
// stores on into the same folder.
//
// Usage: message_store_kills [--kills N] [--seed S]
//
// It prints a line for each kill and a summary, and fails at the first kill after which anything is wrong, keeping
// the folder for a look.

#include "tests/kills/MessageStoreKills.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/util/XmlAnalyser.h"
#include "engine/Engine.h"
#include "engine/io/Files.h"
#include "hall/data/UserData.h"
#include "hall/data/message/MsgDataManager.h"
#include "hall/data/message/NoticeMsgData.h"
#include "hall/data/message/SystemMsgData.h"
#include "tests/support/SanitizerOptions.h"

extern char** environ;

namespace zavolo::kills {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A driver that reports nothing for this long has stalled.
constexpr int kStallMilliseconds = 60000;
// What no single line of the driver comes near.
constexpr int kEveryEntry = INT_MAX;

// What the driver reported as stored, each list in the order stored.
struct Stored {
    std::map<std::string, std::vector<int>> chats;
    std::vector<int> system;
    int count = 0;
};

struct Tally {
    int kills = 0;
    int killedAtStart = 0;
    int killedAtWrite = 0;
    // Kills that left a temporary file of a write that had begun and not yet replaced its store, and the files
    // seen so far, each by its inode.
    int killedMidWrite = 0;
    std::set<std::string> leftovers;
};

int numberOf(const std::string& text) {
    constexpr std::string_view prefix = "message ";
    return text.starts_with(prefix) ? std::atoi(text.c_str() + prefix.size()) : -1;
}

// The driver's lines, read from its standard output as they come.
class Driver {
public:
    Driver(const std::string& folder, int first, unsigned seed) {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0)
            throw std::system_error(errno, std::generic_category(), "pipe");
        m_output = ends[0];
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
        const std::string firstText = std::to_string(first);
        const std::string seedText = std::to_string(seed);
        const char* arguments[] = {ZAVOLO_STORE_DRIVER, folder.c_str(), firstText.c_str(), seedText.c_str(), nullptr};
        const int failed =
            posix_spawn(&m_pid, ZAVOLO_STORE_DRIVER, &actions, nullptr, const_cast<char* const*>(arguments), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(ends[1]);
        if (failed)
            throw std::system_error(failed, std::generic_category(), "spawning the driver");
    }
    ~Driver() {
        if (m_pid > 0)
            killNow();
        ::close(m_output);
    }

    // Reads until `count` whole lines have come; false when the driver ended or stalled first.
    bool waitForLines(std::size_t count) {
        while (m_lines.size() < count) {
            pollfd ready{.fd = m_output, .events = POLLIN, .revents = 0};
            if (::poll(&ready, 1, kStallMilliseconds) <= 0 || !readSome())
                return false;
        }
        return true;
    }

    // Kills it, and reads what it wrote before it died. Answers whether SIGKILL was what ended it.
    bool killNow() {
        ::kill(m_pid, SIGKILL);
        int status = 0;
        while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
        }
        m_pid = -1;
        while (readSome()) {
        }
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

    const std::vector<std::string>& lines() const { return m_lines; }

private:
    bool readSome() {
        char block[4096];
        const ssize_t count = ::read(m_output, block, sizeof block);
        if (count <= 0)
            return false;
        m_pending.append(block, count);
        for (std::size_t end; (end = m_pending.find('\n')) != std::string::npos;) {
            m_lines.push_back(m_pending.substr(0, end));
            m_pending.erase(0, end + 1);
        }
        return true;
    }

    pid_t m_pid = -1;
    int m_output = -1;
    std::string m_pending;
    std::vector<std::string> m_lines;
};

void record(const std::string& line, Stored& stored, std::vector<std::string>& faults) {
    char file[64];
    int number = 0;
    if (std::sscanf(line.c_str(), "stored chat %63s %d", file, &number) == 2)
        stored.chats[file].push_back(number);
    else if (std::sscanf(line.c_str(), "stored system %d", &number) == 1)
        stored.system.push_back(number);
    else
        return faults.push_back("the driver said \"" + line + "\"");
    ++stored.count;
}

// Checks that `found`, oldest first, holds each of `reported` once and in its order, and that `shown`, the number
// of what its notice shows, is the last one reported or one stored after it.
void compare(const std::string& what, const std::vector<int>& reported, const std::vector<int>& found,
             std::optional<int> shown, std::vector<std::string>& faults) {
    std::set<int> seen;
    for (int number : found) {
        if (!seen.insert(number).second)
            faults.push_back(fmt::format("{}: message {} is held twice", what, number));
    }
    auto next = found.begin();
    for (int number : reported) {
        if (!seen.contains(number)) {
            faults.push_back(fmt::format("{}: message {} was stored and is lost", what, number));
            continue;
        }
        const auto at = std::find(next, found.end(), number);
        if (at == found.end())
            faults.push_back(fmt::format("{}: message {} is out of its order", what, number));
        else
            next = at + 1;
    }
    if (reported.empty())
        return;
    if (!shown)
        faults.push_back(fmt::format("{}: its notice is lost", what));
    else if (*shown < reported.back() || !seen.contains(*shown))
        faults.push_back(
            fmt::format("{}: its notice shows message {}, older than message {}", what, *shown, reported.back()));
}

// Sees the temporary files that the stores write before each replaces its file, as they are made.
class Writes {
public:
    explicit Writes(const std::string& folder) : m_watch(::inotify_init1(IN_CLOEXEC | IN_NONBLOCK)) {
        for (const char* store : {"ChatMsgData", "NoticeMsgData", "SystemMsgData"}) {
            const fs::path path = fs::path(folder) / std::to_string(kUser) / store;
            fs::create_directories(path);
            ::inotify_add_watch(m_watch, path.c_str(), IN_CREATE);
        }
    }
    ~Writes() { ::close(m_watch); }

    // Waits until `count` writes have begun; false when no write began for a long while.
    bool waitFor(int count) {
        alignas(inotify_event) char block[4096];
        while (count > 0) {
            pollfd ready{.fd = m_watch, .events = POLLIN, .revents = 0};
            if (::poll(&ready, 1, kStallMilliseconds) <= 0)
                return false;
            const ssize_t length = ::read(m_watch, block, sizeof block);
            for (ssize_t at = 0; at < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(block + at);
                if (event->len && std::string_view(event->name).ends_with(".writing"))
                    --count;
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return true;
    }

private:
    int m_watch;
};

// Opens the folder as a restarted client would, and lists what is wrong with it.
std::vector<std::string> check(const std::string& folder, const Stored& stored, Tally& tally) {
    std::vector<std::string> faults;
    std::vector<std::string> log;
    engine::start({.packageFolder = ZAVOLO_PACKAGE_DIR, .dataFolder = folder, .headless = true});
    setLogSink([&log](std::string_view line) { log.emplace_back(line); });
    UserData::getInstance()->setUserID(kUser);

    bool leftOne = false;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string path = entry.path();
        if (!entry.is_regular_file())
            continue;
        if (path.find(".unreadable-") != std::string::npos)
            faults.push_back("kept aside as unreadable: " + path);
        else if (struct stat info{}; path.ends_with(".writing") && ::stat(path.c_str(), &info) == 0)
            leftOne |= tally.leftovers.insert(fmt::format("{} {}", path, info.st_ino)).second;
        else if (path.ends_with(".xml") && entry.file_size() == 0)
            faults.push_back("empty: " + path);
        else if (path.ends_with(".xml"))
            makeRef<XmlAnalyser>(path)->getStringMapData();
    }

    tally.killedMidWrite += leftOne;

    MsgDataManager& store = *MsgDataManager::getInstance();
    for (const Conversation& conversation : kConversations) {
        const auto reported = stored.chats.find(conversation.file());
        if (reported == stored.chats.end())
            continue;
        std::vector<int> found;
        for (const auto& msg : store.getChatMsgListFromLocal(conversation.file(), "", kEveryEntry))
            found.insert(found.begin(), numberOf(msg->getContent()));
        std::optional<int> shown;
        if (const NoticeMsgData* notice =
                store.getNoticeMsgFromLocal(NoticeMsgData::makeDataKey(NoticeMsgData::TypeChat, conversation.targetID)))
            shown = numberOf(notice->getContent());
        compare(conversation.file(), reported->second, found, shown, faults);
    }

    std::vector<int> found;
    for (const auto& msg : store.getSystemMsgListFromLocal("", kEveryEntry))
        found.insert(found.begin(), numberOf(msg->getContent()));
    std::optional<int> shown;
    for (const auto& notice : store.getNoticeMsgListFromLocal("", kEveryEntry)) {
        if (notice->getNoticeMsgType() == NoticeMsgData::TypeSystem)
            shown = numberOf(notice->getContent());
    }
    compare("system messages", stored.system, found, shown, faults);

    for (const std::string& line : log) {
        if (line.find("XmlAnalyser") != std::string::npos)
            faults.push_back("logged: " + line);
    }
    engine::endFrame();
    engine::stop();
    setLogSink({});
    return faults;
}

int run(int kills, unsigned seed) {
    std::string folder = fs::temp_directory_path() / "zavolo-kills-XXXXXX";
    if (!::mkdtemp(folder.data()))
        throw std::system_error(errno, std::generic_category(), folder);
    fmt::print("Killing the message store {} times, seed {}, in {}\n", kills, seed, folder);

    std::mt19937 random(seed);
    // The kill comes at one of three moments: a while after the start, wherever the driver is then; as a store has
    // begun to write a file, after a number of such writes; or after a number of stored messages, a few
    // microseconds into the next.
    enum Moment { kAfterStart, kAtWrite, kAfterStored };
    std::discrete_distribution<int> moment({1, 3, 4});
    std::uniform_int_distribution<int> startDelay(0, 400000);
    std::uniform_int_distribution<int> writesBefore(1, 80);
    std::uniform_int_distribution<std::size_t> storedBefore(1, 40);
    std::uniform_int_distribution<int> delay(0, 3000);

    Stored stored;
    Tally tally;
    for (int kill = 1; kill <= kills; ++kill) {
        const int first = kill * kMostMessagesARun;
        std::vector<std::string> faults;
        std::size_t reported = 0;
        {
            Writes writes(folder);
            Driver driver(folder, first, random());
            bool reached = true;
            switch (moment(random)) {
                case kAfterStart:
                    std::this_thread::sleep_for(std::chrono::microseconds(startDelay(random)));
                    ++tally.killedAtStart;
                    break;
                case kAtWrite:
                    reached = writes.waitFor(writesBefore(random));
                    ++tally.killedAtWrite;
                    break;
                default:
                    reached = driver.waitForLines(storedBefore(random));
                    std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
                    break;
            }
            if (!reached)
                faults.push_back("the driver stalled before it was killed");
            else if (!driver.killNow())
                faults.push_back("the driver ended before it was killed");
            for (const std::string& line : driver.lines())
                record(line, stored, faults);
            reported = driver.lines().size();
        }
        ++tally.kills;
        for (std::string& fault : check(folder, stored, tally))
            faults.push_back(std::move(fault));
        fmt::print("kill {}: {} messages stored before it, {} in all\n", kill, reported, stored.count);
        if (!faults.empty()) {
            for (const std::string& fault : faults)
                fmt::print("  {}\n", fault);
            fmt::print("FAILED after kill {}; the folder is kept in {}\n", kill, folder);
            return 1;
        }
    }
    fmt::print(
        "{} kills ({} a while after the start, {} as a file was written), {} messages reported as stored; "
        "{} kills came in the midst of a write and left its temporary file. Every file read whole and every "
        "stored message was there.\n",
        tally.kills, tally.killedAtStart, tally.killedAtWrite, stored.count, tally.killedMidWrite);
    fs::remove_all(folder);
    return 0;
}

}  // namespace
}  // namespace zavolo::kills

int main(int argc, char** argv) {
    int kills = 200;
    unsigned seed = 16;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view option = argv[i];
        if (option == "--kills")
            kills = std::atoi(argv[i + 1]);
        else if (option == "--seed")
            seed = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
    }
    return zavolo::kills::run(kills, seed);
}
