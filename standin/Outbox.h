#pragma once

#include <cstdint>
#include <span>

#include "engine/base/Bytes.h"

// The stand-in's services answer through an outbox; the server behind it knows which connection is whose.
namespace standin {

using UserId = std::int32_t;

class Outbox {
public:
    virtual ~Outbox() = default;

    // Sends one command to a signed-in user. A user with no connection misses it, as a real client would.
    virtual void send(UserId to, std::uint16_t mainId, std::uint16_t subId, std::span<const std::uint8_t> body) = 0;

    template <engine::PlainRecord T>
    void send(UserId to, std::uint16_t mainId, std::uint16_t subId, const T& record) {
        send(to, mainId, subId, engine::bytesOf(record));
    }
};

}  // namespace standin
