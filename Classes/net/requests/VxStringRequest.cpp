#include "net/requests/VxStringRequest.h"

#include <fmt/format.h>

#include "net/requests/VxHttpGet.h"
#include "net/requests/VxHttpPost.h"
#include "net/requests/VxHttpURLResponse.h"
#include "net/web/WebApiSign.h"

namespace zavolo {

VxStringRequest::VxStringRequest() {
    logInfo("VxStringRequest {}", fmt::ptr(this));
}

VxStringRequest::~VxStringRequest() {
    logInfo("~VxStringRequest {}", fmt::ptr(this));
}

void VxStringRequest::storeParam(const char* name, std::string value) {
    // The first value given for a name holds.
    if (name && !m_params.contains(name))
        m_params.emplace(name, std::move(value));
}

void VxStringRequest::addParam(const char* name, int value) {
    storeParam(name, fmt::format("{}", value));
}

void VxStringRequest::addParam(const char* name, long long value) {
    storeParam(name, fmt::format("{}", value));
}

void VxStringRequest::addParam(const char* name, float value) {
    storeParam(name, fmt::format("{:f}", value));
}

void VxStringRequest::addParam(const char* name, const char* value) {
    if (value)
        storeParam(name, WebApiSign::encode(value));
}

void VxStringRequest::addRequestHeader(const char* name, const char* value) {
    if (name && value)
        m_headers.try_emplace(name, value);
}

void VxStringRequest::setBaseUrl(const char* url) {
    if (url)
        m_baseUrl = url;
}

void VxStringRequest::toParamsUrl(std::string& out) const {
    bool first = true;
    for (const auto& [name, value] : m_params) {
        if (!first)
            out += '&';
        out.append(name).append("=").append(value);
        first = false;
    }
}

void VxStringRequest::toGetUrl(std::string& out) const {
    out = m_baseUrl;
    if (out.find('?') == std::string::npos)
        out += '?';
    else if (!m_params.empty() && out.back() != '?' && out.back() != '&')
        out += '&';
    toParamsUrl(out);
}

void VxStringRequest::startRequest() {
    RefPtr<VxHttpMethod> method;
    std::string url;
    if (m_usePost) {
        auto post = makeRef<VxHttpPost>();
        post->setPostType(VxHttpPost::kUrlEncoded);
        for (const auto& [name, value] : m_params)
            post->addPostBody(VxPostBody::createStringBody(name.c_str(), value.c_str()));
        method = post;
        url = m_baseUrl;
    } else {
        method = makeRef<VxHttpGet>();
        toGetUrl(url);
    }
    m_method = method;
    m_started = true;
    method->setUrl(url.c_str());
    // The query may carry a sign-in key.
    logInfo("startRequest  finalUrl = {}", url.substr(0, url.find('?')));
    method->setDelegate(this);
    // The client's reference now keeps the method, and through it this request, alive.
    method.leak()->executeMethod();
    release();
}

void VxStringRequest::cancelRequest() {
    if (!m_started) {
        release();
        return;
    }
    if (VxHttpMethod* method = m_method)
        method->cancelMethod();
}

void VxStringRequest::didReceiveResponse(VxHttpMethod* /*method*/, VxHttpURLResponse* response) {
    m_statusCode = response->getStatusCode();
}

void VxStringRequest::didReceiveData(VxHttpMethod* /*method*/, unsigned char* data, unsigned int length) {
    m_reply.insert(m_reply.end(), data, data + length);
    m_received += static_cast<int>(length);
}

void VxStringRequest::didFinishLoading(VxHttpMethod* /*method*/) {
    m_method = nullptr;
    if (m_received == 0) {
        didRequestFailed(kNoBody);
        return;
    }
    std::string text(m_reply.begin(), m_reply.end());
    m_reply.clear();
    m_received = 0;
    didRequestSuccess(text.data());
}

void VxStringRequest::didFailWithError(VxHttpMethod* /*method*/, int error) {
    m_method = nullptr;
    didRequestFailed(error);
}

void VxStringRequest::didDetachFromMethod(VxHttpMethod* method) {
    if (method == m_method)
        m_method = nullptr;
}

}  // namespace zavolo
