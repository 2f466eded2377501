/*
 * Builds message payloads byte by byte for the protocol tests. Setters write at absolute offsets
 * into a zero-filled buffer and return the object, so a layout reads as one chain.
 */
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace zavolo {

// A payload written by hand at the offsets of a message's layout, little-endian, as the server would send it.
class WireBytes {
public:
    explicit WireBytes(std::size_t size) : m_bytes(size, 0) {}

    // Keeps the low eight bits. Writing past the end throws from at() instead of growing the
    // buffer.
    WireBytes& u8(std::size_t offset, int value) {
        m_bytes.at(offset) = static_cast<std::uint8_t>(value);
        return *this;
    }
    WireBytes& u16(std::size_t offset, int value) { return put(offset, value, 2); }
    WireBytes& i32(std::size_t offset, int value) { return put(offset, value, 4); }
    // Adds no terminator; the zeros after it come from the constructor.
    WireBytes& text(std::size_t offset, std::string_view text) {
        for (std::size_t i = 0; i < text.size(); ++i)
            u8(offset + i, static_cast<unsigned char>(text[i]));
        return *this;
    }
    WireBytes& i32s(std::size_t offset, std::initializer_list<int> values) {
        for (const int value : values) {
            i32(offset, value);
            offset += 4;
        }
        return *this;
    }
    WireBytes& u8s(std::size_t offset, std::initializer_list<int> values) {
        for (const int value : values)
            u8(offset++, value);
        return *this;
    }

    // Mutable, so tests can grow or cut the payload; growing may invalidate data().
    std::vector<std::uint8_t>& bytes() { return m_bytes; }
    void* data() { return m_bytes.data(); }
    unsigned short size() const { return static_cast<unsigned short>(m_bytes.size()); }

private:
    WireBytes& put(std::size_t offset, int value, int width) {
        // Unsigned shifts give two's complement: -15 becomes F1 FF FF FF.
        const auto bits = static_cast<std::uint32_t>(value);
        for (int i = 0; i < width; ++i)
            m_bytes.at(offset + i) = static_cast<std::uint8_t>(bits >> (8 * i));
        return *this;
    }

    std::vector<std::uint8_t> m_bytes;
};

}  // namespace zavolo
