#pragma once

#include <mutex>

namespace zavolo {

// Blocking sends and receives on a socket descriptor, and the mutex that keeps one connection's frames whole on
// the wire. A send to a peer that has gone fails; it never raises a signal.
class SocketBase {
public:
    // Sends all `len` bytes and answers `len`; −1 when there is no data or descriptor, or when a send fails or
    // stalls at 0 bytes.
    static int sendBuf(int fd, const char* data, int len);
    // Receives until `len` bytes are in and answers `len`; −1 when a receive fails; when the peer closes first, the
    // count received until then.
    static int receiveBuf(int fd, char* buf, int len);
    // Shuts the descriptor down in both directions, which wakes a thread blocked on it. It stays open.
    static void closeSocket(int fd);
    // True when there is no descriptor.
    static bool error(int fd) { return fd < 0; }

protected:
    // Held for each whole frame sent, and while a descriptor that senders may use is closed.
    std::mutex m_mutex;
};

}  // namespace zavolo
