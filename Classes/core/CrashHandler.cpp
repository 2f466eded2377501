#include "core/CrashHandler.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>

#include "core/MinidumpWriter.h"

namespace zavolo {
namespace {

constexpr std::array kSignals = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr std::size_t kFolderCapacity = 4096;
constexpr std::size_t kNameCapacity = 64;
constexpr std::size_t kSignalStackSize = std::size_t{256} * 1024;

long sys(long number, auto... arguments) {
    return syscall(number, arguments...);
}

struct State {
    MinidumpWriter writer;
    CrashHandler::Callback callback = nullptr;
    void* context = nullptr;
    std::array<struct sigaction, kSignals.size()> previous{};
    // A change of folder writes the buffer not in use and then switches, so that a crash always reads a whole path.
    std::mutex folderMutex;
    char folders[2][kFolderCapacity] = {};
    std::atomic<int> folder = 0;
    // The thread that is handling a crash; 0 before the first.
    std::atomic<long> crashingThread = 0;
    char dumpPath[kFolderCapacity + kNameCapacity] = {};
    char scratch[kFolderCapacity + kNameCapacity] = {};
};

std::mutex installMutex;
std::atomic<State*> installed = nullptr;

bool isUsableFolder(std::string_view folder) {
    return !folder.empty() && folder.front() == '/' && folder.size() < kFolderCapacity &&
           folder.find('\0') == std::string_view::npos;
}

// Sets the signal's action to the default in the kernel itself: a signal library in front of sigaction() (libjsig)
// would only take note of the change. Then raises it again on this thread, which ends the process.
[[noreturn]] void dieOfSignal(int signal) {
    struct {
        void* handler;
        unsigned long flags;
        void* restorer;
        std::uint64_t mask;
    } defaultAction{};
    sys(SYS_rt_sigaction, signal, &defaultAction, nullptr, sizeof defaultAction.mask);
    const std::uint64_t mask = std::uint64_t{1} << (signal - 1);
    sys(SYS_rt_sigprocmask, SIG_UNBLOCK, &mask, nullptr, sizeof mask);
    sys(SYS_tgkill, sys(SYS_getpid), sys(SYS_gettid), signal);
    // The default action of each of these signals ends the process; should it not have, end it all the same.
    sys(SYS_exit_group, 128 + signal);
    __builtin_unreachable();
}

char* appendText(char* at, const char* text) {
    while (*text)
        *at++ = *text++;
    return at;
}

// `value` in decimal, with at least `width` digits.
char* appendNumber(char* at, unsigned long value, int width = 1) {
    char digits[24];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0 || count < width);
    while (count > 0)
        *at++ = digits[--count];
    return at;
}

// "<folder>/crash-YYYYMMDD-hhmmss-<pid>.dmp", in UTC.
void composeDumpPath(char* path, const char* folder) {
    timespec now{};
    sys(SYS_clock_gettime, CLOCK_REALTIME, &now);
    const long seconds = now.tv_sec;
    const long days = seconds / 86400;
    const long inDay = seconds % 86400;
    // The civil date of a day count from 1970-01-01, in eras of 400 years.
    const long shifted = days + 719468;
    const long era = shifted / 146097;
    const long dayOfEra = shifted - era * 146097;
    const long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long monthIndex = (5 * dayOfYear + 2) / 153;
    const long day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
    const long month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
    const long year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);

    char* at = appendText(path, folder);
    if (at == path || at[-1] != '/')
        *at++ = '/';
    at = appendText(at, "crash-");
    at = appendNumber(at, static_cast<unsigned long>(year), 4);
    at = appendNumber(at, static_cast<unsigned long>(month), 2);
    at = appendNumber(at, static_cast<unsigned long>(day), 2);
    *at++ = '-';
    at = appendNumber(at, static_cast<unsigned long>(inDay / 3600), 2);
    at = appendNumber(at, static_cast<unsigned long>(inDay / 60 % 60), 2);
    at = appendNumber(at, static_cast<unsigned long>(inDay % 60), 2);
    *at++ = '-';
    at = appendNumber(at, static_cast<unsigned long>(sys(SYS_getpid)));
    at = appendText(at, ".dmp");
    *at = '\0';
}

// Makes the folder and those above it, each for the owner only; folders that are there stay as they are.
void makeFolders(const char* folder, char* scratch) {
    std::size_t length = 0;
    for (; folder[length]; ++length) {
        if (folder[length] == '/' && length > 0) {
            scratch[length] = '\0';
            sys(SYS_mkdirat, AT_FDCWD, scratch, 0700);
        }
        scratch[length] = folder[length];
    }
    scratch[length] = '\0';
    sys(SYS_mkdirat, AT_FDCWD, scratch, 0700);
}

void say(int signal, const char* what, const char* path) {
    char line[kFolderCapacity + kNameCapacity + 96];
    char* at = appendText(line, "[error] crash: signal ");
    at = appendNumber(at, static_cast<unsigned long>(signal));
    at = appendText(at, what);
    at = appendText(at, path);
    *at++ = '\n';
    sys(SYS_write, STDERR_FILENO, line, at - line);
}

// Gives the signal to the handler that was there before this one, when that was a function.
void passOn(const struct sigaction& before, int signal, siginfo_t* info, void* context) {
    if (before.sa_flags & SA_SIGINFO) {
        if (before.sa_sigaction)
            before.sa_sigaction(signal, info, context);
    } else if (before.sa_handler != SIG_DFL && before.sa_handler != SIG_IGN) {
        before.sa_handler(signal);
    }
}

void handleSignal(int signal, siginfo_t* info, void* context) {
    State* state = installed.load();
    const long self = sys(SYS_gettid);
    long expected = 0;
    if (!state->crashingThread.compare_exchange_strong(expected, self)) {
        // A crash while handling the first one ends the process at once.
        if (expected == self)
            dieOfSignal(signal);
        // Another thread is writing its dump and then ends the process; this one waits for that.
        for (;;) {
            timespec pause{1, 0};
            sys(SYS_nanosleep, &pause, nullptr);
        }
    }

    const char* folder = state->folders[state->folder.load()];
    makeFolders(folder, state->scratch);
    composeDumpPath(state->dumpPath, folder);
    bool written = false;
    const auto fd = static_cast<int>(
        sys(SYS_openat, AT_FDCWD, state->dumpPath, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (fd >= 0) {
        written = state->writer.write(fd, *info, *static_cast<const ucontext_t*>(context));
        sys(SYS_close, fd);
    }
    say(signal, written ? ", minidump written to " : ", no minidump could be written to ", state->dumpPath);

    const bool handled = state->callback ? state->callback(state->dumpPath, state->context, written) : written;
    if (!handled) {
        for (std::size_t i = 0; i < kSignals.size(); ++i) {
            if (kSignals[i] == signal)
                passOn(state->previous[i], signal, info, context);
        }
    }
    dieOfSignal(signal);
}

// A thread that overflowed its stack has no room left to handle the signal on it.
void giveThreadASignalStack() {
    stack_t current{};
    if (sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE))
        return;
    void* memory =
        mmap(nullptr, kSignalStackSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    if (memory == MAP_FAILED)
        return;
    stack_t stack{};
    stack.ss_sp = memory;
    stack.ss_size = kSignalStackSize;
    sigaltstack(&stack, nullptr);
}

}  // namespace

bool CrashHandler::install(std::string_view folder, Callback callback, void* context) {
    const std::lock_guard lock(installMutex);
    if (installed.load() || !isUsableFolder(folder))
        return false;
    auto state = std::make_unique<State>();
    if (!state->writer.isReady())
        return false;
    folder.copy(state->folders[0], folder.size());
    state->callback = callback;
    state->context = context;
    giveThreadASignalStack();

    // No signal is blocked while the handler runs, and its own signal neither: a JVM that called it must still be
    // able to take the faults it causes on purpose, as the handler calls into Java.
    struct sigaction action {};
    action.sa_sigaction = handleSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
    State* kept = state.release();
    installed.store(kept);
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        sigaction(kSignals[i], &action, &kept->previous[i]);
    return true;
}

bool CrashHandler::isInstalled() {
    return installed.load() != nullptr;
}

bool CrashHandler::setDumpFolder(std::string_view folder) {
    State* state = installed.load();
    if (!state || !isUsableFolder(folder))
        return false;
    const std::lock_guard lock(state->folderMutex);
    const int next = 1 - state->folder.load();
    char* buffer = state->folders[next];
    std::memset(buffer, 0, kFolderCapacity);
    folder.copy(buffer, folder.size());
    state->folder.store(next);
    return true;
}

std::string CrashHandler::dumpFolder() {
    State* state = installed.load();
    if (!state)
        return "";
    const std::lock_guard lock(state->folderMutex);
    return state->folders[state->folder.load()];
}

}  // namespace zavolo
