#include "core/util/JsonHelper.h"

#include <cmath>

namespace zavolo {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Where the string whose text begins at `from` ends: at its first quote that no backslash escapes.
std::size_t stringEnd(std::string_view text, std::size_t from) {
    for (std::size_t quote = text.find('"', from); quote != std::string_view::npos; quote = text.find('"', quote + 1)) {
        std::size_t backslashes = 0;
        while (quote - backslashes > from && text[quote - backslashes - 1] == '\\')
            ++backslashes;
        if (backslashes % 2 == 0)
            return quote;
    }
    return std::string_view::npos;
}

// How deep the arrays and objects of `text` nest, counting no further than `limit` + 1. Strings, which make most of
// a text, are passed over at once.
int nestingDepth(std::string_view text, int limit) {
    int depth = 0;
    int deepest = 0;
    for (std::size_t i = 0; i < text.size() && deepest <= limit; ++i) {
        const char c = text[i];
        if (c == '"') {
            i = stringEnd(text, i + 1);
            if (i == std::string_view::npos)
                break;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

rapidjson::Value::StringRefType nameOf(std::string_view key) {
    return rapidjson::StringRef(key.data(), key.size());
}

}  // namespace

JsonHelper::JsonHelper() : m_writer(m_buffer) {
    m_document.SetObject();
}

JsonHelper::JsonHelper(const std::string& text) : JsonHelper() {
    if (!text.empty())
        parse(text);
}

JsonHelper::JsonHelper(JsonHelper* other) : JsonHelper() {
    if (other)
        parse(other->toString());
}

bool JsonHelper::parse(const std::string& text) {
    if (text.empty())
        return false;
    // A NUL is no part of JSON, and no end of it either: what follows one would go unread.
    if (const std::size_t nul = text.find('\0'); nul != std::string::npos) {
        logError("JsonHelper::parse refused a text with a NUL byte at {}", nul);
        m_document.SetObject();
        return false;
    }
    std::string_view json = text;
    if (json.starts_with(kByteOrderMark))
        json.remove_prefix(kByteOrderMark.size());
    // The parser and the writer recurse once for each level.
    if (nestingDepth(json, kDeepestNesting) > kDeepestNesting) {
        logError("JsonHelper::parse refused a text nested more than {} deep", kDeepestNesting);
        m_document.SetObject();
        return false;
    }
    // Read up to the string's terminating NUL, the text's only one. The parse of a counted text would also skip
    // any of the mark's bytes, alone or in part, where the text begins. The strings are read in place, in a copy
    // that the document keeps, rather than each copied out of the text.
    m_text.assign(json);
    if (m_document.ParseInsitu(m_text.data()).HasParseError()) {
        m_document.SetObject();
        return false;
    }
    return true;
}

bool JsonHelper::isObject(const std::string& text) {
    JsonHelper json;
    return json.parse(text) && json.m_document.IsObject();
}

std::string JsonHelper::toString() {
    m_buffer.Clear();
    m_writer.Reset(m_buffer);
    m_document.Accept(m_writer);
    return std::string(m_buffer.GetString(), m_buffer.GetSize());
}

const JsonHelper::Value& JsonHelper::getJsonObject(std::string_view key) const {
    if (!m_document.IsObject())
        return m_null;
    const auto found = m_document.FindMember(Value(nameOf(key)));
    return found == m_document.MemberEnd() ? m_null : found->value;
}

int JsonHelper::getInt(std::string_view key, int fallback) const {
    const Value& value = getJsonObject(key);
    return value.IsInt() ? value.GetInt() : fallback;
}

long long JsonHelper::getLongLong(std::string_view key, long long fallback) const {
    const Value& value = getJsonObject(key);
    return value.IsInt64() ? value.GetInt64() : fallback;
}

float JsonHelper::getFloat(std::string_view key, float fallback) const {
    const Value& value = getJsonObject(key);
    return value.IsDouble() ? static_cast<float>(value.GetDouble()) : fallback;
}

double JsonHelper::getDouble(std::string_view key, double fallback) const {
    const Value& value = getJsonObject(key);
    return value.IsDouble() ? value.GetDouble() : fallback;
}

bool JsonHelper::getBool(std::string_view key, bool fallback) const {
    const Value& value = getJsonObject(key);
    return value.IsBool() ? value.GetBool() : fallback;
}

std::string JsonHelper::getString(std::string_view key, const std::string& fallback) const {
    const Value& value = getJsonObject(key);
    return value.IsString() ? std::string(value.GetString(), value.GetStringLength()) : fallback;
}

DateTime JsonHelper::getDateTime(std::string_view key, DateTime fallback) const {
    const Value& value = getJsonObject(key);
    return value.IsInt64() ? DateTime(static_cast<long>(value.GetInt64())) : fallback;
}

std::vector<std::string> JsonHelper::getStringArray(std::string_view key) const {
    std::vector<std::string> strings;
    if (const Value& array = getJsonObject(key); array.IsArray()) {
        for (const Value& element : array.GetArray())
            strings.push_back(element.IsString() ? std::string(element.GetString(), element.GetStringLength()) : "");
    }
    return strings;
}

std::vector<int> JsonHelper::getIntArray(std::string_view key) const {
    std::vector<int> numbers;
    if (const Value& array = getJsonObject(key); array.IsArray()) {
        for (const Value& element : array.GetArray())
            numbers.push_back(element.IsInt() ? element.GetInt() : 0);
    }
    return numbers;
}

void JsonHelper::getValue(std::string_view key, const char*& out) const {
    if (const Value& value = getJsonObject(key); value.IsString())
        out = value.GetString();
}

void JsonHelper::setInt(std::string_view key, int value) {
    add(key, Value(value));
}

void JsonHelper::setLongLong(std::string_view key, long long value) {
    add(key, Value(static_cast<std::int64_t>(value)));
}

void JsonHelper::setFloat(std::string_view key, float value) {
    setDouble(key, value);
}

// JSON has no NaN and no infinity: such a number is written as null, which every reader takes, and reads back as
// the default.
void JsonHelper::setDouble(std::string_view key, double value) {
    add(key, std::isfinite(value) ? Value(value) : Value());
}

void JsonHelper::setBool(std::string_view key, bool value) {
    add(key, Value(value));
}

void JsonHelper::setString(std::string_view key, const char* value) {
    setString(key, std::string(value ? value : ""));
}

void JsonHelper::setString(std::string_view key, const std::string& value) {
    add(key, Value(value.data(), static_cast<rapidjson::SizeType>(value.size()), allocator()));
}

void JsonHelper::setDateTime(std::string_view key, const DateTime& value) {
    add(key, Value(static_cast<std::int64_t>(value.TimeSeconds())));
}

void JsonHelper::setStringArray(std::string_view key, const std::vector<std::string>& values) {
    if (values.empty())
        return;
    Value array(rapidjson::kArrayType);
    for (const std::string& value : values)
        array.PushBack(Value(value.data(), static_cast<rapidjson::SizeType>(value.size()), allocator()), allocator());
    add(key, std::move(array));
}

void JsonHelper::setIntArray(std::string_view key, const std::vector<int>& values) {
    if (values.empty())
        return;
    Value array(rapidjson::kArrayType);
    for (const int value : values)
        array.PushBack(value, allocator());
    add(key, std::move(array));
}

void JsonHelper::setJsonObject(std::string_view key, Value& value) {
    if (m_document.IsObject() && !m_document.HasMember(Value(nameOf(key))))
        add(key, std::move(value));
}

// Members are only added to an object; a parsed text whose root is something else takes none.
void JsonHelper::add(std::string_view key, Value value) {
    if (!m_document.IsObject())
        return;
    Value name(key.data(), static_cast<rapidjson::SizeType>(key.size()), allocator());
    m_document.AddMember(name, value, allocator());
}

}  // namespace zavolo
