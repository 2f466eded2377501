/*
 * Builds the query and the multipart request in start(), then collects the reply and reports it.
 * The status and the body's chunks are kept as they come, and didFinishLoading() hands over the
 * parsed reply first and the outcome after it. A transfer that fails reports only its error code,
 * without looking at bytes already gathered.
 */
#include "net/files/VxHttpUpload.h"

#include "net/requests/VxHttpPost.h"
#include "net/requests/VxHttpURLResponse.h"

namespace zavolo {
namespace {

std::string text(const char* value) {
    return value ? value : "";
}

}  // namespace

void VxHttpUpload::setFilePath(const char* path) {
    m_filePath = text(path);
}

void VxHttpUpload::setFileName(const char* name) {
    m_fileName = text(name);
}

void VxHttpUpload::setContentType(const char* type) {
    m_contentType = text(type);
}

void VxHttpUpload::setURL(const char* url) {
    m_url = text(url);
}

void VxHttpUpload::addParam(const std::string& name, const std::string& value) {
    m_params.try_emplace(name, value);
}

void VxHttpUpload::start() {
    auto request = makeRef<VxHttpPost>();
    request->setPostType(VxHttpPost::kMultipart);
    // No "100 Continue" hand-shake before the body.
    request->setRequestHeader("Expect", "");
    request->setDelegate(this);

    // "up" with a=1 and b=2 gives "up?a=1&b=2", and "up?k=3" gives "up?k=3&a=1&b=2". The map
    // orders the parameters by name, not by when they were added.
    std::string url = m_url + (m_url.find('?') == std::string::npos ? "?" : "&");
    bool first = true;
    for (const auto& [name, value] : m_params) {
        url.append(first ? "" : "&").append(name).append("=").append(value);
        first = false;
    }
    request->setUrl(url.c_str());
    request->addPostBody(VxPostBody::createFileBody(m_fileName.c_str(), m_filePath.c_str(), m_contentType.c_str()));
    request.leak()->executeMethod();
}

void VxHttpUpload::didReceiveResponse(VxHttpMethod* /*method*/, VxHttpURLResponse* response) {
    m_status = response->getStatusCode();
}

void VxHttpUpload::didReceiveData(VxHttpMethod* /*method*/, unsigned char* data, unsigned int length) {
    // A chunk can end in the middle of a JSON value, so parsing waits for the end.
    m_reply.insert(m_reply.end(), data, data + length);
}

void VxHttpUpload::didFinishLoading(VxHttpMethod* /*method*/) {
    // The delegate may release the upload from either call below.
    const RefPtr<VxHttpUpload> keep(this);
    // A reply is handed over whatever the status, so an error body reaches the delegate as well.
    if (!m_reply.empty()) {
        const auto reply = makeRef<JsonHelper>();
        reply->parse(std::string(m_reply.begin(), m_reply.end()));
        didReceiveData(reply);
    }
    if (VxHttpUploadDelegate* delegate = m_delegate.get()) {
        // Only 200 is success; a 201 is reported as a failure with code 201.
        if (m_status == kSuccessStatus)
            delegate->didUploadFinish(true, 0, nullptr);
        else
            delegate->didUploadFinish(false, m_status, nullptr);
    }
}

void VxHttpUpload::didFailWithError(VxHttpMethod* /*method*/, int error) {
    const RefPtr<VxHttpUpload> keep(this);
    if (VxHttpUploadDelegate* delegate = m_delegate.get())
        delegate->didUploadFinish(false, error, nullptr);
}

void VxHttpUpload::didReceiveData(JsonHelper* reply) {
    if (VxHttpUploadDelegate* delegate = m_delegate.get())
        delegate->didUploadReply(reply);
}

}  // namespace zavolo
