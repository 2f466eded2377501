#include "net/web/WebApiSign.h"

#include <fmt/core.h>

#include "core/util/MD5.h"
#include "core/util/VxURL.h"
#include "net/web/WebApiConfig.h"

namespace zavolo {
namespace {

constexpr char kListSeparator = '|';

std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts) {
        if (!text.empty())
            text += kListSeparator;
        text += part;
    }
    return text;
}

}  // namespace

WebApiSign::Form& WebApiSign::Form::add(std::string_view key, std::string_view value) {
    m_fields.push_back({std::string(key), std::string(value), std::string(value)});
    return *this;
}

WebApiSign::Form& WebApiSign::Form::add(std::string_view key, long long value) {
    return add(key, std::string_view(fmt::format("{}", value)));
}

WebApiSign::Form& WebApiSign::Form::addTyped(std::string_view key, std::string_view value) {
    m_fields.push_back({std::string(key), std::string(value), encode(value)});
    return *this;
}

WebApiSign::Form& WebApiSign::Form::addTypedList(std::string_view key, const std::vector<std::string>& values) {
    std::vector<std::string> encoded;
    encoded.reserve(values.size());
    for (const std::string& value : values)
        encoded.push_back(encode(value));
    m_fields.push_back({std::string(key), joined(values), joined(encoded)});
    return *this;
}

std::string WebApiSign::Form::query() const {
    std::string text;
    for (const Field& field : m_fields)
        text += (text.empty() ? "" : "&") + field.key + "=" + field.raw;
    return text;
}

std::string WebApiSign::Form::urlQuery() const {
    std::string text;
    for (const Field& field : m_fields)
        text += (text.empty() ? "" : "&") + field.key + "=" + field.inUrl;
    return text;
}

std::string WebApiSign::hash(const std::string& query) {
    return MD5::MakeMD5(WebApiConfig::signSalt() + query);
}

std::string WebApiSign::url(const std::string& base, const std::string& path, const std::string& query) {
    return base + path + "?" + query + "&hash=" + hash(query);
}

std::string WebApiSign::url(const std::string& base, const std::string& path, const Form& form) {
    return base + path + "?" + form.urlQuery() + "&hash=" + hash(form.query());
}

std::string WebApiSign::encode(std::string_view value) {
    // Every byte takes at most three characters, and the coder wants room for its terminating NUL.
    std::string output(value.size() * 3 + 1, '\0');
    const int length = VxURL::urlEncode(reinterpret_cast<const unsigned char*>(value.data()),
                                        static_cast<int>(value.size()), output.data(), static_cast<int>(output.size()));
    output.resize(static_cast<std::size_t>(length));
    return output;
}

}  // namespace zavolo
