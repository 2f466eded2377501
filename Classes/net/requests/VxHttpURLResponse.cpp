#include "net/requests/VxHttpURLResponse.h"

#include <curl/curl.h>

namespace zavolo {
namespace {

constexpr int kStatusDigits = 3;
constexpr int kContinue = 100;

std::size_t skipSpaces(const std::string& text, std::size_t pos) {
    while (pos < text.size() && text[pos] == ' ')
        ++pos;
    return pos;
}

std::string lowerCase(std::string name) {
    for (char& c : name) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return name;
}

}  // namespace

VxHttpURLResponse::VxHttpURLResponse(const std::string& head) {
    parseHead(head);
}

void VxHttpURLResponse::setResponseHead(const std::string& head) {
    m_statusCode = 0;
    m_statusDesc.clear();
    m_headers.clear();
    parseHead(head);
}

int VxHttpURLResponse::getStatusCode() const {
    if (!m_curl)
        return m_statusCode;
    long code = 0;
    if (curl_easy_getinfo(static_cast<CURL*>(m_curl), CURLINFO_RESPONSE_CODE, &code) != CURLE_OK)
        return m_statusCode;
    return static_cast<int>(code);
}

const char* VxHttpURLResponse::valueForHeader(const char* name) const {
    if (!name)
        return nullptr;
    const auto found = m_headers.find(name);
    return found == m_headers.end() ? nullptr : found->second.c_str();
}

void VxHttpURLResponse::parseHead(const std::string& head) {
    const std::size_t next = parseStateLine(head, 0);
    if (m_statusCode == 0 || m_statusCode == kContinue)
        return;
    parseResponseHeaderField(head, next);
}

std::size_t VxHttpURLResponse::parseStateLine(const std::string& head, std::size_t pos) {
    const std::size_t lineEnd = head.find('\n', pos);
    const std::size_t end = lineEnd == std::string::npos ? head.size() : lineEnd;
    std::string line = head.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r')
        line.pop_back();

    // The protocol, then the code, then the description: fields apart by runs of spaces.
    std::size_t cursor = skipSpaces(line, 0);
    cursor = line.find(' ', cursor);
    cursor = cursor == std::string::npos ? line.size() : skipSpaces(line, cursor);
    int code = 0;
    int digits = 0;
    while (cursor < line.size() && line[cursor] >= '0' && line[cursor] <= '9') {
        if (digits < kStatusDigits) {
            code = code * 10 + (line[cursor] - '0');
            ++digits;
        }
        ++cursor;
    }
    m_statusCode = code;
    while (cursor < line.size() && line[cursor] != ' ')
        ++cursor;
    m_statusDesc = cursor < line.size() ? line.substr(skipSpaces(line, cursor)) : "";
    return lineEnd == std::string::npos ? head.size() : lineEnd + 1;
}

void VxHttpURLResponse::parseResponseHeaderField(const std::string& head, std::size_t pos) {
    while (pos < head.size()) {
        const std::size_t colon = head.find(':', pos);
        const std::size_t lineEnd = head.find("\r\n", pos);
        if (colon == std::string::npos || lineEnd == std::string::npos || colon > lineEnd)
            return;
        const std::size_t valueStart = skipSpaces(head, colon + 1);
        m_headers[lowerCase(head.substr(pos, colon - pos))] =
            valueStart < lineEnd ? head.substr(valueStart, lineEnd - valueStart) : "";
        pos = lineEnd + 2;
        if (head.compare(pos, 2, "\r\n") == 0) {
            // The end of one head; the next of a redirect chain, if any, begins with its status line.
            pos += 2;
            if (pos >= head.size())
                return;
            pos = parseStateLine(head, pos);
        }
    }
}

}  // namespace zavolo
