#pragma once

#include "net/socket/MsgBase.h"

namespace zavolo {

// The states that the network client reports.
enum NET_STATE_TYPE {
    NET_STATE_CONNECTED = 2,          // the slot's connect succeeded
    NET_STATE_CONNECT_FAILED = 3,     // name resolution, socket, connect or a frame's check byte failed
    NET_STATE_DISCONNECTED = 4,       // a running connection was lost; a reconnect is armed
    NET_STATE_CLOSED = 5,             // the connection ended after a local stop
    NET_STATE_AUTO_RECONNECT = 6,     // an automatic reconnect attempt was started
    NET_STATE_RECONNECT_SUCCESS = 7,  // a reconnect attempt connected
    NET_STATE_PEER_CONNECTED = 8,     // server side: a peer came
    NET_STATE_PEER_DISCONNECTED = 9,  // server side: a peer went
    NET_STATE_SERVER_FAILED = 10,     // server side
};

// A change of a connection's state.
class NetworkStateMsg : public MsgBase {
public:
    NetworkStateMsg(int flag, NET_STATE_TYPE state);
    NetworkStateMsg(int flag, NET_STATE_TYPE state, int socket);
    ~NetworkStateMsg() override;

    NET_STATE_TYPE getState() const { return m_state; }

private:
    NET_STATE_TYPE m_state;
};

}  // namespace zavolo
