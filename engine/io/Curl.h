#pragma once

#include <curl/curl.h>

#include <cstddef>

namespace engine {

// Sets libcurl up for the whole process, once, however many callers and threads ask. Every part of the program that
// makes a transfer calls it first. libcurl is never torn down before the process ends: a clean-up while another
// user's thread still transfers would pull the library out from under it. Any thread.
void initialiseCurl();

// Holds one transfer's reply body to kLargestReply bytes, both as it comes off the wire and as it is decoded, so that
// an endless body or a compressed one that inflates without end costs no more than that. The largest real replies
// are pictures and the system-message list; 8 MiB still holds a full-size phone photograph. Every transfer of the
// program passes its reply through one, made for that transfer and kept where it is until the transfer ends.
class ReplyLimit {
public:
    static constexpr std::size_t kLargestReply = std::size_t{8} << 20;

    // Makes `easy` refuse a declared length past the bound before any of the body comes, and stop once the bytes
    // received pass it.
    void watch(CURL* easy);
    // For the write callback: counts `length` more decoded bytes; false once the body passes the bound, when the
    // callback keeps none of them and answers 0, which ends the transfer.
    bool admit(std::size_t length);
    // Whether the bound ended the transfer.
    bool passed() const { return m_passed; }
    // The transfer's result: CURLE_FILESIZE_EXCEEDED for one that the bound ended, else `result`.
    CURLcode outcome(CURLcode result) const;

private:
    static int onProgress(void* limit, curl_off_t total, curl_off_t received, curl_off_t, curl_off_t);

    std::size_t m_decoded = 0;
    bool m_passed = false;
};

}  // namespace engine
