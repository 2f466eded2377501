#pragma once

#include <cstdint>
#include <memory>

#include "engine/base/Bytes.h"
#include "net/socket/MsgBase.h"

namespace zavolo {

// One received frame: its ids and its own copy of the payload, which a zero byte follows so that a text at the end
// of a record always ends. Read records out of payload() with readRecord(); never cast the buffer.
class NetworkMsg : public MsgBase {
public:
    explicit NetworkMsg(int flag);
    NetworkMsg(int flag, int socket);
    ~NetworkMsg() override;

    virtual std::uint16_t getMainId() const;
    virtual void setMainId(std::uint16_t mainId);
    virtual std::uint16_t getSubId() const;
    virtual void setSubId(std::uint16_t subId);
    // The payload's length in bytes.
    virtual std::uint16_t getLen() const;
    // The payload, then a zero byte.
    virtual const unsigned char* getBuffer() const;

    // Keeps a copy of the `n` bytes at `src`.
    void setBuffer(const unsigned char* src, std::uint16_t n);

    ByteView payload() const { return {getBuffer(), getLen()}; }

private:
    std::uint16_t m_mainId = 0;
    std::uint16_t m_subId = 0;
    std::uint16_t m_len = 0;
    std::unique_ptr<unsigned char[]> m_buffer;
};

}  // namespace zavolo
