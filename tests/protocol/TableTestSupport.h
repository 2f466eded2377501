#pragma once

#include <string>
#include <vector>

#include "engine/base/Bytes.h"
#include "protocol/records/GameDataBase.h"
#include "protocol/table/IGame.h"
#include "protocol/wire/Outgoing.h"

namespace zavolo {

// Stands where the table view does and keeps every record it is handed.
class RecordingTable : public IGame {
public:
    void updateGameData(GameDataBase* record) override { records.emplace_back(record); }

    template <class Record>
    Record* last() const {
        return records.empty() ? nullptr : recordAs<Record>(records.back().get());
    }

    std::vector<RefPtr<GameDataBase>> records;
};

// Keeps what the senders would have put on the connection, while it lives.
class RecordingServer {
public:
    struct Frame {
        int main;
        int sub;
        Bytes bytes;
    };

    RecordingServer() {
        setOutgoingTap([this](int main, int sub, ByteView bytes) {
            frames.push_back({main, sub, Bytes(bytes.begin(), bytes.end())});
            return accepting;
        });
    }
    ~RecordingServer() { setOutgoingTap({}); }

    std::vector<Frame> frames;
    bool accepting = true;
};

// "0C 00 4E" as bytes.
inline Bytes hexBytes(std::string_view hex) {
    Bytes bytes;
    std::string digits;
    for (const char c : hex)
        if (c != ' ')
            digits += c;
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    return bytes;
}

}  // namespace zavolo
