#pragma once

#include <cstdint>
#include <string>

#include "core/Zavolo.h"

namespace zavolo {

// An HTTP URL split into host, port, path and query, with the form-style percent coding of query values. A request
// keeps one to build its Host header. One thread at a time.
class VxURL : public Ref {
public:
    static constexpr std::uint16_t kUnparsedPort = 65535;
    static constexpr std::uint16_t kDefaultPort = 80;

    VxURL() = default;
    explicit VxURL(const std::string& url);
    explicit VxURL(const char* url);
    VxURL(const VxURL& other) = default;
    VxURL& operator=(const VxURL& other) = default;

    bool operator==(const VxURL& other) const { return this == &other || m_url == other.m_url; }

    // Parses `url` unless it is the one held.
    void setUrl(const char* url);

    const std::string& getUrl() const { return m_url; }
    const std::string& getHost() const { return m_host; }
    // "/" when the URL has none.
    const std::string& getPath() const { return m_path; }
    // The query without its "?".
    const std::string& getParam() const { return m_param; }
    // 80 when the URL names none.
    std::uint16_t getPort() const { return m_port; }

    void parseURL();

    // Form coding: a space becomes "+", letters, digits, "-", "." and "_" stay, every other byte is "%" and two
    // upper-case hexadecimal digits. Stops before the first encoding that would leave no room for the terminating
    // NUL; answers the characters written. An output of 3 × length + 1 bytes takes any input.
    static int urlEncode(const unsigned char* source, int length, char* output, int outputSize);
    // Undoes the form coding in place, within `length` bytes; answers the new length.
    static int urldecode(char* text, int length);
    // The Base64 text of a zero-terminated string; a null or empty text leaves `output` as it was.
    static void base64encode(const char* text, std::string& output);

private:
    std::string m_url;
    std::string m_path;
    std::string m_host;
    std::string m_param;
    std::uint16_t m_port = kUnparsedPort;
};

}  // namespace zavolo
