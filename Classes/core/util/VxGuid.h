#pragma once

#include <cstdint>

#include "core/Zavolo.h"

namespace zavolo {

// A 16-byte GUID that the Java side generates, in the usual layout. With no Java side, or when it offers fewer than
// 16 bytes, the fields it did not fill stay 0.
class VxGuid : public Ref {
public:
    VxGuid();

private:
    std::uint32_t m_data1 = 0;
    std::uint16_t m_data2 = 0;
    std::uint16_t m_data3 = 0;
    std::uint8_t m_data4[8] = {};
};

}  // namespace zavolo
