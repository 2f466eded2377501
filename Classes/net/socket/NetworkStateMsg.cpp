/*
 * Builds state messages: both constructors mark the base as kStateMsg, and the shorter one passes
 * socket −1.
 */
#include "net/socket/NetworkStateMsg.h"

namespace zavolo {

NetworkStateMsg::NetworkStateMsg(int flag, NET_STATE_TYPE state) : NetworkStateMsg(flag, state, -1) {}

NetworkStateMsg::NetworkStateMsg(int flag, NET_STATE_TYPE state, int socket)
    : MsgBase(flag, kStateMsg, socket), m_state(state) {}

NetworkStateMsg::~NetworkStateMsg() = default;

}  // namespace zavolo
