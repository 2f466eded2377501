/*
 * Splits an HTTP URL into its parts by searching for delimiters, and holds static helpers for form
 * coding and Base64 that touch no object state. The parts are derived from `m_url` when it is set,
 * and the getters just return them.
 */
#include "core/util/VxURL.h"

#include <cstring>

#include "core/util/VxBase64.h"

namespace zavolo {
namespace {

constexpr char kUpperHexDigits[] = "0123456789ABCDEF";

// By ASCII alone: the C library's classes follow the locale, in which a byte of 0x80 or more may be a letter.
bool isKeptInForm(unsigned char byte) {
    return (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
           byte == '-' || byte == '.' || byte == '_';
}

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Reading stops at the first character that is not a digit, so "8080x" gives 8080 and an empty
// text gives 0.
std::uint16_t leadingPort(const std::string& text) {
    unsigned long port = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            break;
        port = (port * 10 + static_cast<unsigned long>(c - '0')) & 0xFFFFFFFF;
    }
    return static_cast<std::uint16_t>(port);
}

}  // namespace

VxURL::VxURL(const std::string& url) : m_url(url) {
    parseURL();
}

VxURL::VxURL(const char* url) {
    // A null or empty `url` is never parsed, so the port stays kUnparsedPort.
    if (url)
        setUrl(url);
}

void VxURL::setUrl(const char* url) {
    if (!url || m_url == url)
        return;
    m_url = url;
    parseURL();
}

void VxURL::parseURL() {
    if (m_url.empty())
        return;
    const std::size_t hostStart = m_url.starts_with("http://") ? 7 : m_url.starts_with("https://") ? 8 : 0;
    const std::size_t pathStart = std::min(m_url.find('/', hostStart), m_url.size());
    const std::size_t colon = m_url.find(':', hostStart);
    // A colon after the first slash belongs to the path or query and names no port; with no colon
    // at all, npos fails this test too.
    if (colon < pathStart) {
        m_host = m_url.substr(hostStart, colon - hostStart);
        m_port = leadingPort(m_url.substr(colon + 1, pathStart - colon - 1));
    } else {
        m_host = m_url.substr(hostStart, pathStart - hostStart);
        m_port = kDefaultPort;
    }
    const std::size_t question = m_url.find('?', pathStart);
    const std::size_t pathEnd = std::min(question, m_url.size());
    m_param = question == std::string::npos ? "" : m_url.substr(question + 1);
    m_path = m_url.substr(pathStart, pathEnd - pathStart);
    if (m_path.empty())
        m_path = "/";
}

int VxURL::urlEncode(const unsigned char* source, int length, char* output, int outputSize) {
    if (!output || outputSize <= 0)
        return 0;
    int written = 0;
    for (int i = 0; i < length; ++i) {
        const unsigned char byte = source[i];
        const int needed = byte == ' ' || isKeptInForm(byte) ? 1 : 3;
        // Checking the whole encoding before writing keeps a "%XX" from being cut; ">=" reserves
        // the byte for the NUL, so one escaped byte needs an `outputSize` of 4.
        if (written + needed >= outputSize)
            break;
        if (byte == ' ') {
            output[written++] = '+';
        } else if (needed == 1) {
            output[written++] = static_cast<char>(byte);
        } else {
            output[written++] = '%';
            output[written++] = kUpperHexDigits[byte >> 4];
            output[written++] = kUpperHexDigits[byte & 0x0F];
        }
    }
    output[written] = 0;
    return written;
}

// Works in place because `written` never passes `i`. "a%20b" with length 5 becomes "a b" and
// answers 3, while a "%" without two hexadecimal digits after it is copied as it stands.
int VxURL::urldecode(char* text, int length) {
    int written = 0;
    for (int i = 0; i < length; ++i) {
        if (text[i] == '+') {
            text[written++] = ' ';
        } else if (text[i] == '%' && i + 2 < length && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            text[written++] = static_cast<char>(hexValue(text[i + 1]) << 4 | hexValue(text[i + 2]));
            i += 2;
        } else {
            text[written++] = text[i];
        }
    }
    // When nothing was shortened this writes at text[length], so the buffer must hold `length` + 1
    // bytes.
    text[written] = 0;
    return written;
}

void VxURL::base64encode(const char* text, std::string& output) {
    if (!text || !*text)
        return;
    VxBase64::encode(reinterpret_cast<const unsigned char*>(text), std::strlen(text), output);
}

}  // namespace zavolo
