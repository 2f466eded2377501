#pragma once

#include <cstdint>

// The connection's own commands: main id 0, with no payload.
namespace zavolo::control {

inline constexpr std::uint16_t kMainId = 0;
// Sent by both sides. The client sends one as soon as it is connected and answers each of the server's with one.
inline constexpr std::uint16_t kHeartbeat = 1;
// The client's probe of the connection, and the server's answer to it.
inline constexpr std::uint16_t kCheckConnect = 3;

}  // namespace zavolo::control
