#include "net/requests/VxJsonRequest.h"

#include <cstring>

namespace zavolo {

VxJsonRequest::VxJsonRequest() {
    addRequestHeader("Content-Type", "application/json; charset=utf-8");
}

void VxJsonRequest::didRequestSuccess(char* text) {
    if (getStatusCode() != kSuccessStatus) {
        didRequestFailed(getStatusCode());
        return;
    }
    // A reply can carry a sign-in key: its size is logged, never its content.
    logInfo("didRequestSuccess  status = {}, length = {}", getStatusCode(), std::strlen(text));
    const auto json = makeRef<JsonHelper>();
    if (!json->parse(text)) {
        didRequestFailed(kNotJson);
        return;
    }
    didRequestJsonSuccess(json);
}

}  // namespace zavolo
