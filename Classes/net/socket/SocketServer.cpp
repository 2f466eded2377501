/*
 * Accepts TCP peers on one detached thread and reads each peer on a thread of its own. start()
 * binds and listens on the caller's thread and launches acceptFunc(), which lists a peer in
 * m_peers, reports it and launches recvMessage(); that reader passes decoded frames to the message
 * callback and finally removes and closes its peer. m_mutex guards the peer list and the sends,
 * m_callbackMutex the callbacks. Where both are held, m_callbackMutex is taken first; the reverse
 * order could deadlock.
 */
#include "net/socket/SocketServer.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <system_error>
#include <thread>

#include "net/socket/Frame.h"

namespace zavolo {
namespace {

constexpr int kBacklog = 5;
std::atomic<int> liveThreads = 0;

// The dotted text of the host's first IPv4 address; "" when it has none.
std::string hostAddress() {
    char name[HOST_NAME_MAX + 1] = {};
    // Leaves the last zero byte out of reach, so that a name that fills the buffer still ends.
    if (::gethostname(name, sizeof name - 1) != 0)
        return "";
    addrinfo hints{};
    // The cast to sockaddr_in below relies on getting IPv4 results only.
    hints.ai_family = AF_INET;
    addrinfo* results = nullptr;
    if (::getaddrinfo(name, nullptr, &hints, &results) != 0 || !results)
        return "";
    char text[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(results->ai_addr)->sin_addr, text, sizeof text);
    ::freeaddrinfo(results);
    return text;
}

}  // namespace

void SocketServer::setServer(unsigned short port, StartCallback onStart, StateCallback onState, MessageCallback onMsg) {
    m_port = port;
    const std::lock_guard callbacks(m_callbackMutex);
    m_startCallback = std::move(onStart);
    m_stateCallback = std::move(onState);
    m_messageCallback = std::move(onMsg);
}

bool SocketServer::start() {
    // Ends only an earlier listening socket; peers already connected stay.
    stop();
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    if (fd < 0) {
        logError("SocketServer::start socket error!");
        return false;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(m_port);
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    // Accepts dotted IPv4 text only; a host name fails here.
    if (!m_listenAddress.empty() && ::inet_pton(AF_INET, m_listenAddress.c_str(), &address.sin_addr) != 1) {
        logError("SocketServer::start bind error!");
        ::close(fd);
        return false;
    }
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        logError("SocketServer::start bind error!");
        ::close(fd);
        return false;
    }
    if (::listen(fd, kBacklog) != 0) {
        logError("SocketServer::start listen error!");
        ::close(fd);
        return false;
    }
    socklen_t length = sizeof address;
    // For port 0 this stores the port that the system picked, so another start() asks for that
    // same port again.
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        m_port = ntohs(address.sin_port);
    // Set before the accept thread starts, because that thread takes any other value to mean that
    // it was stopped.
    m_listener = fd;
    {
        const std::lock_guard callbacks(m_callbackMutex);
        onStart(hostAddress().c_str());
    }
    if (!launch([this, fd] { acceptFunc(fd); })) {
        m_listener = -1;
        ::close(fd);
        return false;
    }
    return true;
}

void SocketServer::stop() {
    // acceptFunc() checks m_listener under the same lock, so no peer of the old listener is added
    // after this.
    const std::lock_guard lock(m_mutex);
    // The accept thread wakes, sees that it was stopped and closes the descriptor itself.
    closeSocket(m_listener.exchange(-1));
}

void SocketServer::detach() {
    stop();
    {
        const std::lock_guard lock(m_mutex);
        // Set under the lock that covers the loop: a peer being accepted is either listed and shut
        // down here, or sees the flag and is closed by acceptFunc().
        m_detached = true;
        for (const int peer : m_peers)
            closeSocket(peer);
    }
    // Waits for a callback running on another thread to return before the functions are cleared.
    const std::lock_guard callbacks(m_callbackMutex);
    m_startCallback = nullptr;
    m_stateCallback = nullptr;
    m_messageCallback = nullptr;
}

void SocketServer::sendMessage(char* frame, int len) {
    if (len < frame::kMinSize || len > frame::kMaxSize)
        return;
    // Mapping changes the frame in place, so it is done once, before the loop, and not for each
    // peer.
    Common_MappedBuffer(frame, len);
    const std::lock_guard lock(m_mutex);
    // A peer whose send fails stays listed; its own reader removes it when receiving ends.
    for (const int peer : m_peers) {
        if (sendBuf(peer, frame, len) != len)
            logError("send error!");
    }
}

int SocketServer::sendMessage(int peer, char* frame, int len) {
    if (len < frame::kMinSize || len > frame::kMaxSize)
        return 0;
    const std::lock_guard lock(m_mutex);
    // The reader erases and closes its peer under this lock, so a descriptor found here stays open
    // during the send.
    if (std::ranges::find(m_peers, peer) == m_peers.end())
        return 0;
    Common_MappedBuffer(frame, len);
    const int sent = sendBuf(peer, frame, len);
    if (sent != len)
        logError("send error!");
    return sent;
}

std::vector<int> SocketServer::peers() {
    const std::lock_guard lock(m_mutex);
    return m_peers;
}

int SocketServer::runningThreads() {
    return liveThreads;
}

bool SocketServer::launch(std::function<void()> work) {
    ++liveThreads;
    try {
        // The thread's reference keeps the server alive, and with it the raw this that `work`
        // captured.
        std::thread([server = RefPtr<SocketServer>(this), work = std::move(work)]() mutable {
            work();
            work = nullptr;
            // May free the server, so it comes before the count falls: at 0, no thread holds a
            // server any more.
            server = nullptr;
            --liveThreads;
        }).detach();
    } catch (const std::system_error& failure) {
        --liveThreads;
        logError("SocketServer could not start a thread: {}", failure.what());
        return false;
    }
    return true;
}

void SocketServer::acceptFunc(int listener) {
    while (true) {
        const int peer = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (peer < 0) {
            // After a restart m_listener holds the new descriptor, so the old thread leaves too.
            // The two numbers differ, since the old one stays open until this thread closes it.
            if (m_listener != listener)
                break;
            logError("SocketServer::acceptFunc accept error!");
            continue;
        }
        logInfo("new connect!");
        const std::lock_guard callbacks(m_callbackMutex);
        {
            const std::lock_guard lock(m_mutex);
            if (m_detached || m_listener != listener) {
                closeSocket(peer);
                ::close(peer);
                continue;
            }
            m_peers.push_back(peer);
        }
        // Reported before the reader starts, so that the peer's arrival comes ahead of its frames
        // and its departure.
        onState(peer, kPeerConnected);
        if (!launch([this, peer] { recvMessage(peer); })) {
            const std::lock_guard lock(m_mutex);
            std::erase(m_peers, peer);
            closeSocket(peer);
            ::close(peer);
        }
    }
    ::close(listener);
}

void SocketServer::recvMessage(int peer) {
    std::vector<char> buffer(frame::kMaxSize);
    char* frame = buffer.data();
    while (true) {
        if (receiveBuf(peer, frame, frame::kPrefixSize) != frame::kPrefixSize) {
            logInfo("SocketServer::recvMessage recv({}) error!", peer);
            break;
        }
        const int length = frame::lengthOf(frame);
        // Checked before the length is used: a larger one would overrun the buffer, and one below
        // the prefix size would make bodyLength negative.
        if (length < frame::kMinSize || length > frame::kMaxSize) {
            logError("SocketServer::recvMessage curLen = {} error.", length);
            break;
        }
        const int bodyLength = length - frame::kPrefixSize;
        if (receiveBuf(peer, frame + frame::kPrefixSize, bodyLength) != bodyLength) {
            logError("SocketServer::recvMessage get content error.");
            break;
        }
        if (!Common_unMappedBuffer(frame, length)) {
            logError("SocketServer::recvMessage unMappedBuffer error.");
            break;
        }
        // All readers share this lock, so callbacks for different peers never overlap; it is
        // released before the next blocking receive.
        const std::lock_guard callbacks(m_callbackMutex);
        onMsg(peer, frame, length);
    }
    // Held over both the close and the report. Once closed, descriptor 12 may be given to a new
    // peer at once, and the lock makes that peer's arrival wait until the old 12 is reported gone.
    const std::lock_guard callbacks(m_callbackMutex);
    {
        const std::lock_guard lock(m_mutex);
        std::erase(m_peers, peer);
        closeSocket(peer);
        ::close(peer);
    }
    onState(peer, kPeerDisconnected);
}

void SocketServer::onStart(const char* address) {
    if (m_startCallback)
        m_startCallback(address);
}

void SocketServer::onState(int peer, int state) {
    if (m_stateCallback)
        m_stateCallback(peer, state);
}

void SocketServer::onMsg(int peer, const char* frame, int length) {
    if (m_messageCallback)
        m_messageCallback(peer, frame, length);
}

}  // namespace zavolo
