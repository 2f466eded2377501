#include "tests/standin/StandInProcess.h"

#include <fcntl.h>
#include <httplib.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

extern char** environ;

namespace {

constexpr auto kStartLimit = std::chrono::seconds(30);

// Reads one line of `fd`, waiting at most until `deadline`; false at its end or past the deadline.
bool readLine(int fd, std::string& line, std::chrono::steady_clock::time_point deadline) {
    line.clear();
    for (char c = 0;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd ready{.fd = fd, .events = POLLIN, .revents = 0};
        // A negative timeout would make poll wait without limit, so a passed deadline is caught
        // before the call.
        if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0)
            return false;
        // One byte at a time leaves what follows the newline in the pipe for the next call.
        if (read(fd, &c, 1) != 1)
            return false;
        if (c == '\n')
            return true;
        line += c;
    }
}

}  // namespace

StandInProcess::StandInProcess(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(),
                     {ZAVOLO_STANDIN_PROGRAM, "--test-hooks", "--stop-at-input-end", "--salt", kSalt});
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    // Its output comes back through one pipe; the other is its input, which ends when this process does, however
    // it ends, and so stops the program.
    int pipeEnds[2];
    int inputEnds[2];
    // Both ends close on exec, so the child keeps only the copies made by dup2. If it held the
    // write end of its own input, that input would never end.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
        throw std::runtime_error("no pipe for the stand-in");
    if (pipe2(inputEnds, O_CLOEXEC) != 0) {
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        throw std::runtime_error("no pipe for the stand-in");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, inputEnds[0], STDIN_FILENO);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While this process held a write end of the output pipe, reading would not come to an end
    // after the child's exit.
    close(pipeEnds[1]);
    close(inputEnds[0]);
    m_output = pipeEnds[0];
    m_input = inputEnds[1];
    if (spawned != 0) {
        close(m_output);
        close(m_input);
        throw std::runtime_error("the stand-in did not start");
    }
    m_pid = pid;

    const auto deadline = std::chrono::steady_clock::now() + kStartLimit;
    for (std::string line; (m_gamePort == 0 || m_webPort == 0) && readLine(m_output, line, deadline);) {
        if (line.starts_with("game "))
            m_gamePort = static_cast<std::uint16_t>(std::stoi(line.substr(5)));
        else if (line.starts_with("web "))
            m_webPort = static_cast<std::uint16_t>(std::stoi(line.substr(4)));
    }
    m_reader = std::thread([this] {
        std::string line;
        while (readLine(m_output, line, std::chrono::steady_clock::now() + std::chrono::hours(1))) {
            const std::lock_guard lock(m_mutex);
            m_lines.push_back(line);
        }
    });
    if (m_gamePort == 0 || m_webPort == 0) {
        // The destructor does not run when a constructor throws, and destroying a thread that is
        // still joinable ends the program.
        stop();
        throw std::runtime_error("the stand-in did not name its ports");
    }
}

StandInProcess::~StandInProcess() {
    stop();
}

void StandInProcess::stop() {
    // The child's exit closes the write end of its output, which ends the thread's read and lets
    // the join return; only then may the descriptor be closed. The guard matters on a second call,
    // as kill with -1 would signal every process it may.
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        int status = 0;
        waitpid(m_pid, &status, 0);
    }
    if (m_reader.joinable())
        m_reader.join();
    if (m_output >= 0)
        close(m_output);
    if (m_input >= 0)
        close(m_input);
    m_pid = -1;
    m_output = -1;
    m_input = -1;
}

std::string StandInProcess::hook(const std::string& path) const {
    httplib::Client client("127.0.0.1", m_webPort);
    const auto result = client.Get(path.c_str());
    return result && result->status == 200 ? result->body : std::string();
}

void StandInProcess::setClock(std::int64_t ms) const {
    if (hook("/standin/clock?ms=" + std::to_string(ms)).empty())
        throw std::runtime_error("the stand-in's clock is not manual");
}

std::vector<std::string> StandInProcess::output() const {
    const std::lock_guard lock(m_mutex);
    return m_lines;
}
