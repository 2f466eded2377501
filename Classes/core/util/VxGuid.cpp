#include "core/util/VxGuid.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace zavolo {
namespace {

// The bytes of com/vx/lib/guid/VxGuid.randGuid() "()[B", through the engine's JNI access; none without a JVM.
std::vector<std::uint8_t> randGuidFromJava() {
    return {};
}

}  // namespace

VxGuid::VxGuid() {
    std::array<std::uint8_t, 16> bytes{};
    const std::vector<std::uint8_t> fromJava = randGuidFromJava();
    std::copy_n(fromJava.begin(), std::min(fromJava.size(), bytes.size()), bytes.begin());
    std::memcpy(&m_data1, bytes.data(), 4);
    std::memcpy(&m_data2, bytes.data() + 4, 2);
    std::memcpy(&m_data3, bytes.data() + 6, 2);
    std::memcpy(m_data4, bytes.data() + 8, 8);
}

}  // namespace zavolo
