/*
 * Holds one reply to a single bound by two counts, raw bytes in the progress callback and decoded
 * bytes in admit(); both set m_passed, which outcome() turns into one error code.
 */
#include "engine/io/Curl.h"

#include <mutex>

namespace engine {

void initialiseCurl() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_ALL); });
}

void ReplyLimit::watch(CURL* easy) {
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kLargestReply));
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
    // libcurl leaves progress calls off by default; onProgress would never run without this.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
}

bool ReplyLimit::admit(std::size_t length) {
    // Subtracting cannot wrap, since m_decoded never exceeds the bound; adding a huge length to it
    // could.
    if (m_passed || length > kLargestReply - m_decoded) {
        m_passed = true;
        return false;
    }
    m_decoded += length;
    return true;
}

CURLcode ReplyLimit::outcome(CURLcode result) const {
    return m_passed ? CURLE_FILESIZE_EXCEEDED : result;
}

// libcurl counts the body's bytes here as they arrive, before any decoding.
int ReplyLimit::onProgress(void* limit, curl_off_t /*total*/, curl_off_t received, curl_off_t, curl_off_t) {
    auto* self = static_cast<ReplyLimit*>(limit);
    if (received > static_cast<curl_off_t>(kLargestReply))
        self->m_passed = true;
    return self->m_passed ? 1 : 0;
}

}  // namespace engine
