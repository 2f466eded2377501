/*
 * Loops over partial sends and receives until the whole length is through, and repeats a call that
 * a signal interrupted.
 */
#include "net/socket/SocketBase.h"

#include <sys/socket.h>

#include <cerrno>

namespace zavolo {

int SocketBase::sendBuf(int fd, const char* data, int len) {
    if (!data || error(fd))
        return -1;
    int sent = 0;
    while (sent < len) {
        // The kernel may take only a part: of 10 bytes with 4 taken, the next round sends 6 from
        // data + 4.
        const ssize_t count = ::send(fd, data + sent, static_cast<std::size_t>(len - sent), MSG_NOSIGNAL);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return -1;
        sent += static_cast<int>(count);
    }
    return len;
}

int SocketBase::receiveBuf(int fd, char* buf, int len) {
    int received = 0;
    while (received < len) {
        const ssize_t count = ::recv(fd, buf + received, static_cast<std::size_t>(len - received), 0);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return -1;
        if (count == 0)
            break;
        received += static_cast<int>(count);
    }
    return received;
}

void SocketBase::closeSocket(int fd) {
    // Not closed here, since the number could then go to a new socket while another thread still
    // uses it.
    if (!error(fd))
        ::shutdown(fd, SHUT_RDWR);
}

}  // namespace zavolo
