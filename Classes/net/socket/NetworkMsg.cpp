/*
 * Keeps one frame's ids and payload; the buffer is never null, because the constructor allocates a
 * single zero byte and setBuffer() swaps in a new copy.
 */
#include "net/socket/NetworkMsg.h"

#include <cstring>

namespace zavolo {

NetworkMsg::NetworkMsg(int flag) : NetworkMsg(flag, -1) {}

NetworkMsg::NetworkMsg(int flag, int socket) : MsgBase(flag, kDataMsg, socket), m_buffer(new unsigned char[1]()) {}

NetworkMsg::~NetworkMsg() = default;

std::uint16_t NetworkMsg::getMainId() const {
    return m_mainId;
}

void NetworkMsg::setMainId(std::uint16_t mainId) {
    m_mainId = mainId;
}

std::uint16_t NetworkMsg::getSubId() const {
    return m_subId;
}

void NetworkMsg::setSubId(std::uint16_t subId) {
    m_subId = subId;
}

std::uint16_t NetworkMsg::getLen() const {
    return m_len;
}

const unsigned char* NetworkMsg::getBuffer() const {
    return m_buffer.get();
}

void NetworkMsg::setBuffer(const unsigned char* src, std::uint16_t n) {
    // make_unique zeroes the array, so the extra byte ends the payload: n = 3 allocates four bytes
    // and byte 3 stays 0.
    auto copy = std::make_unique<unsigned char[]>(n + 1);
    if (src && n > 0)
        std::memcpy(copy.get(), src, n);
    m_len = src ? n : 0;
    m_buffer = std::move(copy);
}

}  // namespace zavolo
