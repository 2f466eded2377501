#include "net/requests/VxPostBody.h"

#include <algorithm>

namespace zavolo {
namespace {

std::string text(const char* value) {
    return value ? value : "";
}

}  // namespace

VxPostBody* VxPostBody::createStringBody(const char* name, const char* content) {
    auto* body = make<VxPostBody>();
    body->m_name = text(name);
    body->m_content = text(content);
    body->m_type = kString;
    return body;
}

VxPostBody* VxPostBody::createFileBody(const char* name, const char* filePath, const char* contentType) {
    auto* body = make<VxPostBody>();
    body->m_name = text(name);
    body->m_filePath = text(filePath);
    body->m_contentType = text(contentType);
    body->m_type = kFile;
    return body;
}

VxPostBody* VxPostBody::createRawBody(const unsigned char* data, int length) {
    auto* body = make<VxPostBody>();
    body->m_type = kRaw;
    if (data && length > 0) {
        body->m_rawData = std::make_unique<unsigned char[]>(static_cast<std::size_t>(length));
        std::copy_n(data, length, body->m_rawData.get());
        body->m_rawDataSize = length;
    }
    return body;
}

}  // namespace zavolo
