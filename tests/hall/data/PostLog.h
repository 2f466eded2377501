#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "core/Zavolo.h"
#include "hall/data/ReceivedRecords.h"

namespace zavolo {

// Every post of the names it hears, in order, with what it carried: "name" for nothing, "name bytes:N" for a
// received record of N bytes, "name lent:N" for a wrapper lending N bytes and "name int:N" for an integer. It also
// keeps the bytes of the last post that carried any.
class PostLog : public Owner {
public:
    explicit PostLog(std::initializer_list<std::string_view> names) {
        for (const auto name : names)
            observe(name, [this, name](const Payload& payload) { hear(name, payload); });
    }

    std::vector<std::string> seen;
    Bytes lastBytes;
    const void* lastData = nullptr;

private:
    void hear(std::string_view name, const Payload& payload) {
        std::string entry(name);
        ByteView bytes = payload.bytes();
        if (const auto* lent = payload.object<ReceivedRecords>()) {
            bytes = lent->bytes();
            entry += " lent:" + std::to_string(bytes.size());
        } else if (const auto value = payload.integer()) {
            entry += " int:" + std::to_string(*value);
        } else if (!bytes.empty()) {
            entry += " bytes:" + std::to_string(bytes.size());
        }
        if (!bytes.empty()) {
            lastBytes.assign(bytes.begin(), bytes.end());
            lastData = bytes.data();
        }
        seen.push_back(std::move(entry));
    }
};

}  // namespace zavolo
