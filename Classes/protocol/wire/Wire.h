#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "core/Zavolo.h"
#include "engine/base/Bytes.h"
#include "protocol/wire/FixedText.h"

// Wire records are packed and little-endian. They are built from bytes, FixedText and the numbers below, none of
// which needs alignment, so a plain struct of them has no padding and a reference to any field is safe.
namespace zavolo {

static_assert(std::endian::native == std::endian::little);

// A number that may sit at any offset.
template <class T>
class Unaligned {
public:
    Unaligned() = default;
    Unaligned(T value) { std::memcpy(m_bytes, &value, sizeof value); }

    T value() const { return std::bit_cast<T>(m_bytes); }
    operator T() const { return value(); }

private:
    std::uint8_t m_bytes[sizeof(T)] = {};
};

using WireU16 = Unaligned<std::uint16_t>;
using WireInt = Unaligned<std::int32_t>;
using WireU32 = Unaligned<std::uint32_t>;
using WireI64 = Unaligned<std::int64_t>;
using WireFloat = Unaligned<float>;

}  // namespace zavolo
