#pragma once

#include <map>
#include <string>

#include "core/Zavolo.h"
#include "core/util/DateTime.h"

namespace zavolo {

// The named values handed to a view when it opens and carried by many notifications. Every value is kept as text
// under its key, so one bag holds texts, numbers, flags, enum values and dates alike; a reader names the default it
// gets when the value is missing or empty, and a text that holds no number reads as 0. A null key is ignored by the
// setters and answers the default. A second table keeps borrowed pointers, which the bag neither owns nor releases.
// Counted: make one with make<ViewData>(), which lives to the end of the frame unless somebody keeps it. GL thread.
class ViewData : public Ref {
public:
    ViewData() = default;
    ~ViewData() override;

    void setString(const char* key, const std::string& value);
    void setValue(const char* key, const char* value);
    void setValue(const char* key, const std::string& value);
    void setInt(const char* key, int value);
    void setValue(const char* key, int value);
    void setLongLong(const char* key, long long value);
    void setValue(const char* key, long long value);
    // Floating values keep six significant digits, as "%g" writes them.
    void setFloat(const char* key, float value);
    void setValue(const char* key, float value);
    void setDouble(const char* key, double value);
    void setValue(const char* key, double value);
    void setBool(const char* key, bool value);
    void setValue(const char* key, bool value);
    // Kept as its seconds since 1970.
    void setDateTime(const char* key, DateTime value);
    template <class T>
    void setEnumValue(const char* key, const T& value) {
        setInt(key, static_cast<int>(value));
    }
    void setUserValue(const char* key, void* value);

    // The stored text, an empty one too.
    std::string getString(const char* key) const { return getString(key, ""); }
    std::string getString(const char* key, const std::string& fallback) const;
    int getInt(const char* key) const { return getInt(key, 0); }
    int getInt(const char* key, int fallback) const;
    long long getLongLong(const char* key) const { return getLongLong(key, 0); }
    long long getLongLong(const char* key, long long fallback) const;
    float getFloat(const char* key) const { return getFloat(key, 0); }
    float getFloat(const char* key, float fallback) const;
    double getDouble(const char* key) const { return getDouble(key, 0); }
    double getDouble(const char* key, double fallback) const;
    bool getBool(const char* key) const { return getBool(key, false); }
    bool getBool(const char* key, bool fallback) const;
    // The default is now.
    DateTime getDateTime(const char* key) const;
    DateTime getDateTime(const char* key, DateTime fallback) const;
    template <class T>
    T getEnumValue(const char* key) const {
        return static_cast<T>(getInt(key, 0));
    }
    template <class T>
    T getEnumValue(const char* key, T fallback) const {
        return static_cast<T>(getInt(key, static_cast<int>(fallback)));
    }
    // Each writes what the getter above answers with the zero default.
    void getValue(const char* key, std::string& out) const { out = getString(key); }
    void getValue(const char* key, int& out) const { out = getInt(key); }
    void getValue(const char* key, float& out) const { out = getFloat(key); }
    void getValue(const char* key, double& out) const { out = getDouble(key); }
    void getValue(const char* key, long long& out) const { out = getLongLong(key); }
    void getValue(const char* key, bool& out) const { out = getBool(key); }
    // Null when nothing is stored under the key.
    void* getUserValue(const char* key) const;

    // Whether a value, even an empty one, is stored under the key; the pointers are not asked.
    bool isContain(const char* key) const;
    bool isError() const { return m_status != kGood; }

private:
    static constexpr int kGood = 1;

    // The text under `key` when it can be read: neither null nor missing, and the bag is good.
    const std::string* find(const char* key) const;
    // As find(), and not empty, for the numeric getters.
    const std::string* findNumber(const char* key) const;
    void store(const char* key, std::string text);

    std::map<std::string, std::string> m_values;
    std::map<std::string, void*> m_userValues;
    int m_status = kGood;
};

}  // namespace zavolo
