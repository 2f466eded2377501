#pragma once

#include "core/util/JsonHelper.h"
#include "net/requests/VxStringRequest.h"

namespace zavolo {

// A text request whose reply is a JSON document, parsed on the GL thread and handed to the subclass there.
class VxJsonRequest : public VxStringRequest {
public:
    static constexpr int kNotJson = 1093;
    static constexpr int kSuccessStatus = 200;

    VxJsonRequest();

protected:
    // A status other than 200 fails with the status, a body that is not JSON with kNotJson.
    void didRequestSuccess(char* text) override;
    // The parsed reply, which lives for the call only.
    virtual void didRequestJsonSuccess(JsonHelper* json) = 0;
};

}  // namespace zavolo
