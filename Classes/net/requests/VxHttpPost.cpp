#include "net/requests/VxHttpPost.h"

#include <curl/curl.h>

namespace zavolo {
namespace {

constexpr const char* kStringPartType = "application/octet-stream";

}  // namespace

VxHttpPost::~VxHttpPost() {
    curl_mime_free(m_form);
}

void VxHttpPost::addPostBody(VxPostBody* body) {
    if (body)
        m_bodies.emplace_back(body);
}

void VxHttpPost::initRequestHeader(void* curl) {
    VxHttpMethod::initRequestHeader(curl);
    if (m_postType == kUrlEncoded || m_postType == kRaw)
        curl_easy_setopt(static_cast<CURL*>(curl), CURLOPT_POST, 1L);
}

void VxHttpPost::initRequestBody(void* handle) {
    CURL* curl = static_cast<CURL*>(handle);
    switch (m_postType) {
        case kUrlEncoded: {
            std::string fields;
            for (const RefPtr<VxPostBody>& body : m_bodies)
                fields += (fields.empty() ? "" : "&") + body->getName() + "=" + body->getContent();
            curl_easy_setopt(curl, CURLOPT_COPYPOSTFIELDS, fields.c_str());
            break;
        }
        case kMultipart: {
            curl_mime_free(m_form);
            m_form = nullptr;
            for (const RefPtr<VxPostBody>& body : m_bodies) {
                if (body->getType() != VxPostBody::kString && body->getType() != VxPostBody::kFile)
                    continue;
                if (!m_form)
                    m_form = curl_mime_init(curl);
                curl_mimepart* part = curl_mime_addpart(m_form);
                curl_mime_name(part, body->getName().c_str());
                if (body->getType() == VxPostBody::kString) {
                    curl_mime_data(part, body->getContent().data(), body->getContent().size());
                    curl_mime_type(part, kStringPartType);
                } else {
                    curl_mime_filedata(part, body->getFilePath().c_str());
                    curl_mime_type(part, body->getContentType().c_str());
                }
            }
            if (m_form)
                curl_easy_setopt(curl, CURLOPT_MIMEPOST, m_form);
            break;
        }
        case kRaw:
            for (const RefPtr<VxPostBody>& body : m_bodies) {
                curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body->getRawDataSize()));
                curl_easy_setopt(curl, CURLOPT_COPYPOSTFIELDS,
                                 body->getRawData() ? reinterpret_cast<const char*>(body->getRawData()) : "");
            }
            break;
    }
}

}  // namespace zavolo
