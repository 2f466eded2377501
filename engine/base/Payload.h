#pragma once

#include <optional>
#include <variant>

#include "engine/base/Bytes.h"
#include "engine/base/Ref.h"

namespace engine {

// What a notification carries: nothing, a counted object, an integer, or bytes borrowed for the length of the post.
// Asking for anything other than what is there yields nothing.
class Payload {
public:
    Payload() = default;
    Payload(Ref* object) : m_value(object) {}
    Payload(int value) : m_value(value) {}
    Payload(ByteView bytes) : m_value(bytes) {}

    template <std::derived_from<Ref> T>
    T* object() const {
        const auto* held = std::get_if<Ref*>(&m_value);
        return held ? dynamic_cast<T*>(*held) : nullptr;
    }

    std::optional<int> integer() const {
        const auto* held = std::get_if<int>(&m_value);
        return held ? std::optional(*held) : std::nullopt;
    }

    ByteView bytes() const {
        const auto* held = std::get_if<ByteView>(&m_value);
        return held ? *held : ByteView();
    }

    // A copy of the record, unless fewer bytes came than it needs.
    template <PlainRecord T>
    std::optional<T> record() const {
        return readRecord<T>(bytes());
    }

private:
    std::variant<std::monostate, Ref*, int, ByteView> m_value;
};

}  // namespace engine
