#include "net/socket/MsgBase.h"

namespace zavolo {

MsgBase::MsgBase(int flag) : m_flag(flag) {}

MsgBase::MsgBase(int flag, Type type, int socket) : m_flag(flag), m_socket(socket), m_type(type) {}

MsgBase::~MsgBase() = default;

}  // namespace zavolo
