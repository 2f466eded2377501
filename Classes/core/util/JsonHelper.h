#pragma once

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/Zavolo.h"
#include "core/util/DateTime.h"

namespace zavolo {

// One JSON object: web replies, the stored forms of records and messages. Reads never fail (a missing member, or
// one of another kind, gives the default); each set appends a member, in order, without looking for one of that
// name. Text that nests deeper than kDeepestNesting is refused. Keys and strings are copied into the document. Make
// it with make<JsonHelper>() to have it live until the end of the frame. One thread at a time.
class JsonHelper : public Ref {
public:
    using Value = rapidjson::Value;
    static constexpr int kDeepestNesting = 512;

    // An empty object.
    JsonHelper();
    // Parses `text` when it is not empty.
    explicit JsonHelper(const std::string& text);
    // A deep copy, through text.
    explicit JsonHelper(JsonHelper* other);

    // False for empty text, which changes nothing, and for text that does not parse, which leaves an empty object.
    // A text holding a NUL does not parse; one UTF-8 byte-order mark may come before it, whole.
    bool parse(const std::string& text);
    // Whether `text` parses as one object, as every stored record does; text nested too deep does not.
    static bool isObject(const std::string& text);
    // Compact text, members in the order they were added.
    std::string toString();

    // Free-standing values to fill, with allocator(), and hand to setJsonObject().
    static Value createJsonObject() { return Value(rapidjson::kObjectType); }
    static Value createJsonArray() { return Value(rapidjson::kArrayType); }
    rapidjson::Document::AllocatorType& allocator() { return m_document.GetAllocator(); }

    int getInt(std::string_view key, int fallback = 0) const;
    long long getLongLong(std::string_view key, long long fallback = 0) const;
    // Only numbers held as doubles (written with a fraction or an exponent) count.
    float getFloat(std::string_view key, float fallback = 0) const;
    double getDouble(std::string_view key, double fallback = 0) const;
    bool getBool(std::string_view key, bool fallback = false) const;
    std::string getString(std::string_view key, const std::string& fallback = "") const;
    // An integer member as seconds since the epoch.
    DateTime getDateTime(std::string_view key, DateTime fallback = DateTime::Now()) const;
    // Elements of another kind read as "" or 0.
    std::vector<std::string> getStringArray(std::string_view key) const;
    std::vector<int> getIntArray(std::string_view key) const;
    // The member itself, or a null value when it is absent.
    const Value& getJsonObject(std::string_view key) const;

    // Each stores the one-argument read of its type, so an absent member leaves "", 0 or false.
    void getValue(std::string_view key, std::string& out) const { out = getString(key); }
    void getValue(std::string_view key, int& out) const { out = getInt(key); }
    void getValue(std::string_view key, float& out) const { out = getFloat(key); }
    void getValue(std::string_view key, double& out) const { out = getDouble(key); }
    void getValue(std::string_view key, long long& out) const { out = getLongLong(key); }
    void getValue(std::string_view key, bool& out) const { out = getBool(key); }
    // Points into the document, and only when the member is a string; otherwise `out` stays as it was.
    void getValue(std::string_view key, const char*& out) const;

    void setInt(std::string_view key, int value);
    void setLongLong(std::string_view key, long long value);
    // NaN and the infinities, which JSON cannot hold, are written as null.
    void setFloat(std::string_view key, float value);
    void setDouble(std::string_view key, double value);
    void setBool(std::string_view key, bool value);
    void setString(std::string_view key, const char* value);
    void setString(std::string_view key, const std::string& value);
    void setDateTime(std::string_view key, const DateTime& value);
    // An empty list adds nothing.
    void setStringArray(std::string_view key, const std::vector<std::string>& values);
    void setIntArray(std::string_view key, const std::vector<int>& values);
    // Takes `value` over (leaving it null) unless a member of that name exists already.
    void setJsonObject(std::string_view key, Value& value);

    void setValue(std::string_view key, const char* value) { setString(key, value); }
    void setValue(std::string_view key, const std::string& value) { setString(key, value); }
    void setValue(std::string_view key, int value) { setInt(key, value); }
    void setValue(std::string_view key, float value) { setFloat(key, value); }
    void setValue(std::string_view key, double value) { setDouble(key, value); }
    void setValue(std::string_view key, long long value) { setLongLong(key, value); }
    void setValue(std::string_view key, bool value) { setBool(key, value); }

private:
    void add(std::string_view key, Value value);

    // The last text parsed, which holds the document's strings.
    std::string m_text;
    rapidjson::Document m_document;
    rapidjson::StringBuffer m_buffer;
    rapidjson::Writer<rapidjson::StringBuffer> m_writer;
    Value m_null;
};

}  // namespace zavolo
