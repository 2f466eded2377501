#pragma once

#include <optional>

#include "core/Zavolo.h"
#include "engine/base/Bytes.h"

namespace zavolo {

// Lends the bytes of a received reply, a run of records, to the observers of one notification. The bytes are the
// network's and live only while the notification is delivered: an observer copies what it keeps, and nobody keeps
// the wrapper. GL thread only.
class ReceivedRecords : public Ref {
public:
    ReceivedRecords() = default;
    explicit ReceivedRecords(ByteView bytes)
        : m_data(bytes.data()), m_length(static_cast<unsigned short>(bytes.size())) {}

    const void* getData() const { return m_data; }
    unsigned short getLength() const { return m_length; }
    ByteView bytes() const { return {static_cast<const std::uint8_t*>(m_data), m_length}; }

    // A copy of the record at `offset`, unless the reply ends before it does.
    template <PlainRecord Record>
    std::optional<Record> record(std::size_t offset = 0) const {
        return readRecord<Record>(bytes(), offset);
    }

private:
    const void* m_data = nullptr;
    unsigned short m_length = 0;
};

}  // namespace zavolo
