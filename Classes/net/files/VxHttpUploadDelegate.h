#pragma once

#include "core/util/JsonHelper.h"

namespace zavolo {

// What an upload reports, on the GL thread: the parsed reply first, when there is one, then the outcome.
class VxHttpUploadDelegate {
public:
    VxHttpUploadDelegate() = default;
    VxHttpUploadDelegate(const VxHttpUploadDelegate&) = delete;
    VxHttpUploadDelegate& operator=(const VxHttpUploadDelegate&) = delete;
    virtual ~VxHttpUploadDelegate() = default;

    // `code`: 0 for a 200 reply, else the status or libcurl's result code. `extra` is always null.
    virtual void didUploadFinish(bool ok, int code, void* extra) = 0;
    // The reply, valid for the call only.
    virtual void didUploadReply(JsonHelper* reply) = 0;
};

}  // namespace zavolo
