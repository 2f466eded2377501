#pragma once

#include <map>
#include <string>

#include "core/Zavolo.h"

namespace zavolo {

// The head of an HTTP reply: status code, status text and header fields under their lower-case names. The heads of
// a redirect chain parse as one, later values replacing earlier ones and the last status line giving code and text.
// Made on the worker thread for a delegate's didReceiveResponse(); one thread at a time.
class VxHttpURLResponse : public Ref {
public:
    VxHttpURLResponse() = default;
    explicit VxHttpURLResponse(const std::string& head);

    // Forgets what was parsed and parses `head`.
    void setResponseHead(const std::string& head);
    // The transfer's own code while a transfer is attached, else the parsed one; 0 until known.
    int getStatusCode() const;
    const std::string& getStatusCodeDesc() const { return m_statusDesc; }
    const std::map<std::string, std::string>& getAllHeaderFields() const { return m_headers; }
    // The value of the field of that exact, lower-case, name, or null.
    const char* valueForHeader(const char* name) const;
    // The libcurl handle of the transfer, not owned; null for none.
    void setCURL(void* curl) { m_curl = curl; }

private:
    void parseHead(const std::string& head);
    // Reads the status line from `pos`; answers where the next line begins.
    std::size_t parseStateLine(const std::string& head, std::size_t pos);
    // Reads header lines from `pos` until the head ends; a blank line followed by more starts another status line.
    void parseResponseHeaderField(const std::string& head, std::size_t pos);

    int m_statusCode = 0;
    std::string m_statusDesc;
    std::map<std::string, std::string> m_headers;
    void* m_curl = nullptr;
};

}  // namespace zavolo
