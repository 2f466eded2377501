#pragma once

namespace zavolo {

class VxHttpFileItem;

// Hears the outcome of a queued download, on the GL thread: `code` is 0 on success, else the HTTP status or
// libcurl's result code.
class VxHttpFileQueueDelegate {
public:
    VxHttpFileQueueDelegate() = default;
    VxHttpFileQueueDelegate(const VxHttpFileQueueDelegate&) = delete;
    VxHttpFileQueueDelegate& operator=(const VxHttpFileQueueDelegate&) = delete;
    virtual ~VxHttpFileQueueDelegate() = default;

    virtual void oneHttpFileFinished(bool /*ok*/, VxHttpFileItem* /*item*/, int /*code*/) {}
};

}  // namespace zavolo
