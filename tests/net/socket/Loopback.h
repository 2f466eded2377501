#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace zavolo {

// The sockets that the process has open now. Other descriptors come and go on the engine's own threads as it starts,
// so counting them all would make a baseline that a leak check could not rely on.
inline int openSockets() {
    int sockets = 0;
    for (const std::filesystem::directory_entry& descriptor : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        sockets += std::filesystem::read_symlink(descriptor.path(), error).string().starts_with("socket:");
    }
    return sockets;
}

// A connection made straight to a listener on 127.0.0.1 that accepts nothing, to fill its backlog of one: connects
// that come after it then wait until the listener accepts again.
class BacklogFiller {
public:
    explicit BacklogFiller(int port) : m_fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in address{.sin_family = AF_INET,
                            .sin_port = htons(static_cast<std::uint16_t>(port)),
                            .sin_addr = {htonl(INADDR_LOOPBACK)},
                            .sin_zero = {}};
        ::connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    }
    ~BacklogFiller() { ::close(m_fd); }
    BacklogFiller(const BacklogFiller&) = delete;
    BacklogFiller& operator=(const BacklogFiller&) = delete;

private:
    int m_fd;
};

}  // namespace zavolo
