#include "net/socket/SocketClient.h"

#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <system_error>
#include <thread>
#include <vector>

#include "net/socket/Frame.h"

namespace zavolo {
namespace {

std::atomic<int> liveThreads = 0;

// Closes a descriptor that no other thread knows of.
void discard(int fd) {
    SocketBase::closeSocket(fd);
    ::close(fd);
}

}  // namespace

SocketClient::SocketClient(int flag) : m_flag(flag) {}

void SocketClient::setClient(const char* host, unsigned short port, StateCallback onState, MessageCallback onMsg) {
    m_host = host ? host : "";
    m_port = port;
    const std::lock_guard callbacks(m_callbackMutex);
    m_stateCallback = std::move(onState);
    m_messageCallback = std::move(onMsg);
}

bool SocketClient::start() {
    std::uint64_t generation = 0;
    {
        const std::lock_guard lock(m_stateMutex);
        if (m_state != kStopped)
            return false;
        m_state = kConnecting;
        generation = m_generation;
    }
    if (launch(generation))
        return true;
    const std::lock_guard lock(m_stateMutex);
    if (m_generation == generation && m_state == kConnecting)
        m_state = kStopped;
    return false;
}

bool SocketClient::tryStart() {
    std::uint64_t generation = 0;
    {
        const std::lock_guard lock(m_stateMutex);
        if (m_state == kRunning)
            return false;
        generation = m_generation;
    }
    return launch(generation);
}

void SocketClient::stop() {
    {
        const std::lock_guard lock(m_stateMutex);
        ++m_generation;
        m_state = kStopped;
        closeSocket(m_fd.exchange(-1));
    }
    // A report that began before the stop has ended once this lock is ours; a later one sees the stop.
    const std::lock_guard reports(m_callbackMutex);
}

void SocketClient::detach() {
    m_flag = -1;
    stop();
    const std::lock_guard callbacks(m_callbackMutex);
    m_stateCallback = nullptr;
    m_messageCallback = nullptr;
}

bool SocketClient::sendMessage(void* frame, int len) {
    if (m_state != kRunning) {
        logError("SocketClient::sendMessage Socket is not run.");
        return false;
    }
    if (len < frame::kMinSize || len > frame::kMaxSize) {
        logError("SocketClient::sendMessage send error!");
        return false;
    }
    Common_MappedBuffer(frame, len);
    const std::lock_guard lock(m_mutex);
    const int fd = m_fd;
    if (error(fd)) {
        logError("SocketClient::sendMessage Socket is not connect.");
        return false;
    }
    if (sendBuf(fd, static_cast<const char*>(frame), len) != len) {
        logError("SocketClient::sendMessage send error!");
        return false;
    }
    return true;
}

int SocketClient::runningThreads() {
    return liveThreads;
}

bool SocketClient::launch(std::uint64_t generation) {
    ++liveThreads;
    try {
        // The thread's share keeps the client alive until the thread has finished with it.
        std::thread([client = RefPtr<SocketClient>(this), generation]() mutable {
            client->process(generation);
            client = nullptr;
            --liveThreads;
        }).detach();
    } catch (const std::system_error& failure) {
        --liveThreads;
        logError("SocketClient could not start a thread: {}", failure.what());
        return false;
    }
    return true;
}

void SocketClient::process(std::uint64_t generation) {
    const int fd = connectSocketAdaptiveIPv6(generation);
    if (fd >= 0)
        recvMessage(fd, generation);
}

int SocketClient::connectSocketAdaptiveIPv6(std::uint64_t generation) {
    addrinfo* results = nullptr;
    if (::getaddrinfo(m_host.c_str(), nullptr, nullptr, &results) != 0 || !results) {
        failAttempt(generation);
        return -1;
    }
    const int family = results->ai_family;
    sockaddr_storage address{};
    const socklen_t addressLength = std::min<socklen_t>(results->ai_addrlen, sizeof address);
    std::memcpy(&address, results->ai_addr, addressLength);
    ::freeaddrinfo(results);

    int fd = -1;
    if (family == AF_INET) {
        reinterpret_cast<sockaddr_in*>(&address)->sin_port = htons(m_port);
        fd = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    } else if (family == AF_INET6) {
        reinterpret_cast<sockaddr_in6*>(&address)->sin6_port = htons(m_port);
        fd = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    }
    if (fd < 0) {
        logError("SocketClient::connectSocketAdaptiveIPv6_ create error!");
        failAttempt(generation, kEvenRetrying);
        return -1;
    }

    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), addressLength) != 0) {
        logError("SocketClient::connectSocketAdaptiveIPv6_ connect error, address({}) point({}) SOKCET {}", m_host,
                 m_port, fd);
        discard(fd);
        failAttempt(generation);
        return -1;
    }

    const std::lock_guard reports(m_callbackMutex);
    std::unique_lock lock(m_stateMutex);
    if (m_generation != generation) {
        lock.unlock();
        discard(fd);
        logInfo("SocketClient::connectSocketAdaptiveIPv6_ connect success after a stop, closed again.");
        return -1;
    }
    if (m_state == kRunning) {
        lock.unlock();
        discard(fd);
        logInfo("SocketClient::connectSocketAdaptiveIPv6_ connect success but now has a running socket.");
        return -1;
    }
    m_state = kRunning;
    m_fd = fd;
    lock.unlock();
    logInfo("SocketClient::connectSocketAdaptiveIPv6_ connect success, address({}) point({}) SOKCET {}", m_host, m_port,
            fd);
    onState(kConnected);
    return fd;
}

// A first connect reports its failure; a reconnect that could not resolve or connect says nothing, one that could not
// even make a socket does, unless another attempt is connected. An attempt overtaken by a stop says nothing.
void SocketClient::failAttempt(std::uint64_t generation, FailureReport report) {
    const std::lock_guard reports(m_callbackMutex);
    {
        const std::lock_guard lock(m_stateMutex);
        if (m_generation != generation)
            return;
        const bool first = m_state == kConnecting;
        if (first)
            m_state = kStopped;
        if (!first && (report != kEvenRetrying || m_state == kRunning))
            return;
    }
    onState(kFailed);
}

void SocketClient::recvMessage(int fd, std::uint64_t generation) {
    // One buffer for the life of the connection: the prefix, then the rest of the frame behind it.
    std::vector<char> buffer(frame::kMaxSize);
    char* frame = buffer.data();
    while (m_fd == fd) {
        const int prefixCount = receiveBuf(fd, frame, frame::kPrefixSize);
        if (prefixCount != frame::kPrefixSize) {
            logInfo("SocketClient::recvMessage get head error, receivebuf = {}.", prefixCount);
            break;
        }
        // Nothing marks where frames begin: after a length that no frame has, whatever follows would be read from the
        // middle of something, or waited for without end. The connection fails as for a bad check byte, and is made
        // again.
        const int length = frame::lengthOf(frame);
        if (length < frame::kMinSize || length > frame::kMaxSize) {
            logError("SocketClient::recvMessage curLen = {} error.", length);
            const std::lock_guard reports(m_callbackMutex);
            if (m_generation == generation)
                onState(kFailed);
            break;
        }
        const int bodyLength = length - frame::kPrefixSize;
        const int bodyCount = receiveBuf(fd, frame + frame::kPrefixSize, bodyLength);
        if (bodyCount != bodyLength) {
            logInfo("SocketClient::recvMessage get content error, receivebuf = {}.", bodyCount);
            break;
        }
        const std::lock_guard reports(m_callbackMutex);
        if (m_generation != generation)
            break;
        if (!Common_unMappedBuffer(frame, length)) {
            logError("SocketClient::recvMessage unMappedBuffer error.");
            onState(kFailed);
            break;
        }
        onMsg(frame, length);
    }
    endConnection(fd);
}

// Reports how the connection ended: lost when nobody stopped it, closed when the owner did, and nothing when a newer
// connection of this client is already up. Then closes the reader's descriptor, so that a peer that sees the end
// knows the report has been made.
void SocketClient::endConnection(int fd) {
    const std::lock_guard reports(m_callbackMutex);
    bool lost = false;
    bool newerRunning = false;
    {
        const std::lock_guard lock(m_stateMutex);
        lost = m_fd == fd;
        if (lost) {
            m_fd = -1;
            m_state = kStopped;
        }
        newerRunning = m_state == kRunning;
    }
    if (lost)
        onState(kLost);
    else if (!newerRunning)
        onState(kClosed);
    closeSocket(fd);
    // No sender holds the descriptor once this lock is ours, and none can find it any more.
    const std::lock_guard senders(m_mutex);
    ::close(fd);
}

// A client that its owner has let go reports nothing, not even what it was about to report when it was let go.
void SocketClient::onState(int state) {
    const int flag = m_flag;
    if (flag >= 0 && m_stateCallback)
        m_stateCallback(flag, state);
}

void SocketClient::onMsg(const char* frame, int length) {
    const int flag = m_flag;
    if (flag >= 0 && m_messageCallback)
        m_messageCallback(flag, frame, length);
}

}  // namespace zavolo
