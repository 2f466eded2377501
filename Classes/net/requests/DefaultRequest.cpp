#include "net/requests/DefaultRequest.h"

#include "net/web/WebApiConfig.h"

namespace zavolo {

DefaultRequest::DefaultRequest() {
    setBaseUrl((WebApiConfig::accountBaseUrl() + "/").c_str());
}

void DefaultRequest::setShowLoading(bool show, bool placement) {
    m_showLoading = show;
    m_loadingPlacement = placement;
}

void DefaultRequest::setTag(const char* tag) {
    if (tag)
        m_tag = tag;
}

bool DefaultRequest::isCurTag(const char* tag) const {
    return tag && m_tag == tag;
}

void DefaultRequest::didRequestFailed(int /*code*/) {}

void DefaultRequest::didRequestJsonSuccess(JsonHelper* json) {
    if (!json)
        return;
    if (const int errcode = json->getInt("errcode", 0); errcode != 0) {
        didRequestFailed(errcode);
        return;
    }
    const JsonHelper::Value& data = json->getJsonObject("data");
    if (!data.IsNull())
        parseJson(data);
}

}  // namespace zavolo
