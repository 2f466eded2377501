#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/CrashHandler.h"

namespace zavolo {
namespace {

using testing::HasSubstr;

// Each crash comes from a function of its own, which the dump's backtrace must name. The sanitizers would catch the
// faults before the processor does, so they stay out of these functions.
[[gnu::noinline, clang::no_sanitize("address", "undefined")]] void crashByWritingThroughNull() {
    int* volatile target = nullptr;
    *target = 42;
}

[[gnu::noinline]] void crashByAborting() {
    std::abort();
}

[[gnu::noinline, clang::no_sanitize("undefined")]] void crashByDividingByZero() {
    volatile int zero = 0;
    volatile int quotient = 1 / zero;
    static_cast<void>(quotient);
}

[[gnu::noinline]] void crashByAnIllegalInstruction() {
    __builtin_trap();
}

// Reads a mapped page of a file that was cut short under it.
[[gnu::noinline, clang::no_sanitize("address", "undefined")]] void crashByReadingPastATruncatedFile() {
    FILE* file = std::tmpfile();
    const int fd = fileno(file);
    if (ftruncate(fd, 4096) != 0)
        _exit(3);
    auto* page = static_cast<volatile char*>(mmap(nullptr, 4096, PROT_READ, MAP_SHARED, fd, 0));
    if (ftruncate(fd, 0) != 0)
        _exit(3);
    static_cast<void>(page[0]);
}

struct Crash {
    const char* name;
    void (*make)();
    int signal;
    const char* frame;
    const char* stopReason;
};

const Crash kCrashes[] = {
    {"NullWrite", crashByWritingThroughNull, SIGSEGV, "crashByWritingThroughNull", "signal SIGSEGV"},
    {"Abort", crashByAborting, SIGABRT, "crashByAborting", "signal SIGABRT"},
    {"DivisionByZero", crashByDividingByZero, SIGFPE, "crashByDividingByZero", "signal SIGFPE"},
    {"IllegalInstruction", crashByAnIllegalInstruction, SIGILL, "crashByAnIllegalInstruction", "signal SIGILL"},
    {"TruncatedMapping", crashByReadingPastATruncatedFile, SIGBUS, "crashByReadingPastATruncatedFile", "signal SIGBUS"},
};

// What a crashed child left: how it ended and what its callback and the handler before it said.
struct Outcome {
    int signal = 0;
    std::string report;
};

int reportFd = -1;

void report(const std::string& line) {
    const std::string text = line + "\n";
    if (write(reportFd, text.data(), text.size()) < 0)
        _exit(4);
}

// Says what it was given and answers whether the dump was written, as the program's callback does.
bool reportingCallback(const char* dumpPath, void* context, bool succeeded) {
    report(std::string(static_cast<const char*>(context)) + " " + dumpPath + (succeeded ? " written" : " failed"));
    return succeeded;
}

void previousHandler(int signal) {
    report("previous handler " + std::to_string(signal));
}

// Crashes child processes in a temporary folder of its own.
class CrashingChild : public testing::Test {
protected:
    CrashingChild() {
        std::string pattern = std::filesystem::temp_directory_path() / "crash-XXXXXX";
        m_root = ::mkdtemp(pattern.data());
    }
    ~CrashingChild() override { std::filesystem::remove_all(m_root); }

    // Installs the handler in a child process, which then crashes with `crash`.
    Outcome crashInAChild(const std::string& folder, void (*crash)()) {
        int ends[2];
        EXPECT_EQ(pipe(ends), 0);
        const pid_t child = fork();
        if (child == 0) {
            close(ends[0]);
            reportFd = ends[1];
            const rlimit noCoreFile{0, 0};
            setrlimit(RLIMIT_CORE, &noCoreFile);
            // A handler that hangs ends the child by another signal than the one it is tested with.
            alarm(60);
            std::signal(SIGSEGV, previousHandler);
            static char context[] = "callback";
            if (!CrashHandler::install(folder, reportingCallback, context))
                _exit(2);
            crash();
            _exit(0);
        }
        close(ends[1]);
        Outcome outcome;
        char buffer[512];
        for (ssize_t got; (got = read(ends[0], buffer, sizeof buffer)) > 0;)
            outcome.report.append(buffer, static_cast<std::size_t>(got));
        close(ends[0]);
        int status = 0;
        EXPECT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status)) << "the child exited with " << WEXITSTATUS(status);
        outcome.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
        return outcome;
    }

    std::vector<std::filesystem::path> filesIn(const std::filesystem::path& folder) const {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            found.push_back(entry.path());
        return found;
    }

    std::filesystem::path m_root;
};

class CrashHandlerTest : public CrashingChild, public testing::WithParamInterface<Crash> {};

mode_t permissions(const std::filesystem::path& path) {
    struct stat status {};
    EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

// What lldb makes of a dump, with nothing but the dump given.
std::string lldbBacktrace(const std::filesystem::path& dump) {
    const std::string command = "lldb-16 --batch -c '" + dump.string() + "' -o 'thread backtrace' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, got);
    EXPECT_EQ(pclose(pipe), 0) << output;
    return output;
}

TEST_P(CrashHandlerTest, ACrashLeavesADumpForTheOwnerThatLldbTracesBackToTheCrashingFunction) {
    const Crash& crash = GetParam();
    const std::filesystem::path folder = m_root / "dumps" / "nested";

    const Outcome outcome = crashInAChild(folder, crash.make);

    EXPECT_EQ(outcome.signal, crash.signal) << "the process must still die of its crash";
    const std::vector<std::filesystem::path> dumps = filesIn(folder);
    ASSERT_EQ(dumps.size(), 1U);
    const std::filesystem::path& dump = dumps.front();
    EXPECT_EQ(dump.extension(), ".dmp");
    EXPECT_EQ(permissions(dump), 0600U);
    EXPECT_EQ(permissions(folder), 0700U);
    EXPECT_EQ(permissions(m_root / "dumps"), 0700U);
    EXPECT_EQ(outcome.report, "callback " + dump.string() + " written\n") << "the callback runs once, after the dump";

    const std::string backtrace = lldbBacktrace(dump);
    EXPECT_THAT(backtrace, HasSubstr(crash.stopReason));
    EXPECT_THAT(backtrace, HasSubstr(crash.frame));
    EXPECT_THAT(backtrace, HasSubstr("CrashHandlerTest.cpp"));
}

INSTANTIATE_TEST_SUITE_P(EachSignal, CrashHandlerTest, testing::ValuesIn(kCrashes),
                         [](const testing::TestParamInfo<Crash>& info) { return info.param.name; });

using CrashHandlerFailureTest = CrashingChild;

TEST_F(CrashHandlerFailureTest, WithoutADumpTheHandlerBeforeGetsTheCrashAndTheProcessStillDies) {
    // A file where the folder should be.
    const std::filesystem::path folder = m_root / "taken";
    std::fclose(std::fopen(folder.c_str(), "w"));

    const Outcome outcome = crashInAChild(folder, crashByWritingThroughNull);

    EXPECT_EQ(outcome.signal, SIGSEGV);
    EXPECT_THAT(outcome.report, testing::StartsWith("callback " + folder.string() + "/crash-"));
    EXPECT_THAT(outcome.report, testing::EndsWith(".dmp failed\nprevious handler 11\n"));
}

}  // namespace
}  // namespace zavolo
