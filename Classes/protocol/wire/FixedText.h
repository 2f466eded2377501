#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace zavolo {

// A text field of a wire record: N bytes, zero-padded, with no terminating zero when the text fills them.
template <std::size_t N>
class FixedText {
public:
    FixedText() = default;
    FixedText(std::string_view text) { std::copy_n(text.begin(), std::min(text.size(), N), m_bytes); }
    FixedText(const std::string& text) : FixedText(std::string_view(text)) {}
    FixedText(const char* text) : FixedText(std::string_view(text)) {}

    std::string_view view() const { return {m_bytes, strnlen(m_bytes, N)}; }
    std::string str() const { return std::string(view()); }
    bool empty() const { return m_bytes[0] == 0; }

private:
    char m_bytes[N] = {};
};

}  // namespace zavolo
