#pragma once

#include "core/Zavolo.h"

namespace zavolo {

// Something that the game-server connection hands to the GL thread: a change of the connection's state or a
// received frame. Made on a socket thread, released on the GL thread.
class MsgBase : public Ref {
public:
    enum Type { kStateMsg = 1, kDataMsg = 2 };

    explicit MsgBase(int flag);
    ~MsgBase() override;

    // The connection slot that it came from; −1 on the server side.
    int getFlag() const { return m_flag; }
    // The peer's descriptor, on the server side only.
    int getSocket() const { return m_socket; }
    void setSocket(int socket) { m_socket = socket; }
    int getType() const { return m_type; }

protected:
    MsgBase(int flag, Type type, int socket);

private:
    int m_flag;
    int m_socket = -1;
    int m_type = 0;
};

}  // namespace zavolo
