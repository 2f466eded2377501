/*
 * Turns values into text on the way in and back into the asked type on the way out. The setters
 * for values meet in store(); the numeric getters pass through findNumber() and, when a text is
 * there, readNumber(). Since the type is not kept, a value may be written as one type and read as
 * another, within what the text can hold. Borrowed pointers go round all this in a table of their
 * own.
 */
#include "core/view/ViewData.h"

#include <cstdint>
#include <locale>
#include <sstream>

namespace zavolo {
namespace {

// Default stream formatting, so floating values take "%g" form with six significant digits.
template <class T>
std::string written(T value) {
    std::ostringstream out;
    // The classic locale on both sides fixes the decimal point and leaves out digit grouping, so
    // that readNumber() can read back what was written here whatever the global locale is.
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

// The longest number at the start of `text`, after blanks; 0 when there is none, and the nearest limit of T when it
// is out of range, as a stream reads it.
template <class T>
T readNumber(const std::string& text) {
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    // Reading stops at the first character that does not fit: as an int, "3.7" gives 3 and
    // "1.23457e+06" gives 1.
    T value{};
    in >> value;
    return value;
}

}  // namespace

ViewData::~ViewData() {
    m_values.clear();
    m_userValues.clear();
}

const std::string* ViewData::find(const char* key) const {
    if (!key || isError())
        return nullptr;
    const auto found = m_values.find(key);
    return found == m_values.end() ? nullptr : &found->second;
}

const std::string* ViewData::findNumber(const char* key) const {
    const std::string* text = find(key);
    // An empty text is a value to getString(), but the numeric getters answer their fallback for
    // it.
    return text && !text->empty() ? text : nullptr;
}

void ViewData::store(const char* key, std::string text) {
    // A second value under the same key replaces the first, whatever type it was written as.
    if (key)
        m_values[key] = std::move(text);
}

void ViewData::setString(const char* key, const std::string& value) {
    store(key, value);
}

// Without this overload a string literal would choose the bool one, since a pointer converts to
// bool before it converts to std::string.
void ViewData::setValue(const char* key, const char* value) {
    store(key, value ? value : "");
}

void ViewData::setValue(const char* key, const std::string& value) {
    store(key, value);
}

void ViewData::setInt(const char* key, int value) {
    store(key, written(value));
}

void ViewData::setValue(const char* key, int value) {
    setInt(key, value);
}

void ViewData::setLongLong(const char* key, long long value) {
    store(key, written(value));
}

void ViewData::setValue(const char* key, long long value) {
    setLongLong(key, value);
}

void ViewData::setFloat(const char* key, float value) {
    store(key, written(value));
}

void ViewData::setValue(const char* key, float value) {
    setFloat(key, value);
}

void ViewData::setDouble(const char* key, double value) {
    store(key, written(value));
}

void ViewData::setValue(const char* key, double value) {
    setDouble(key, value);
}

void ViewData::setBool(const char* key, bool value) {
    store(key, value ? "1" : "0");
}

void ViewData::setValue(const char* key, bool value) {
    setBool(key, value);
}

void ViewData::setDateTime(const char* key, DateTime value) {
    setInt(key, value.TimeSeconds());
}

void ViewData::setUserValue(const char* key, void* value) {
    if (key)
        m_userValues[key] = value;
}

std::string ViewData::getString(const char* key, const std::string& fallback) const {
    const std::string* text = find(key);
    return text ? *text : fallback;
}

int ViewData::getInt(const char* key, int fallback) const {
    const std::string* text = findNumber(key);
    return text ? readNumber<int>(*text) : fallback;
}

long long ViewData::getLongLong(const char* key, long long fallback) const {
    const std::string* text = findNumber(key);
    return text ? readNumber<long long>(*text) : fallback;
}

float ViewData::getFloat(const char* key, float fallback) const {
    const std::string* text = findNumber(key);
    return text ? readNumber<float>(*text) : fallback;
}

double ViewData::getDouble(const char* key, double fallback) const {
    const std::string* text = findNumber(key);
    return text ? readNumber<double>(*text) : fallback;
}

bool ViewData::getBool(const char* key, bool fallback) const {
    const std::string* text = findNumber(key);
    // Read as an int, so "2" is true, while "true" and "0.5" give false.
    return text ? readNumber<int>(*text) != 0 : fallback;
}

DateTime ViewData::getDateTime(const char* key) const {
    return getDateTime(key, DateTime::Now());
}

DateTime ViewData::getDateTime(const char* key, DateTime fallback) const {
    const std::string* text = findNumber(key);
    if (!text)
        return fallback;
    // Dates are kept as 32-bit second counts; a wider number keeps its low 32 bits.
    return DateTime(static_cast<long>(static_cast<std::int32_t>(readNumber<long long>(*text))));
}

void* ViewData::getUserValue(const char* key) const {
    if (!key || isError())
        return nullptr;
    const auto found = m_userValues.find(key);
    // A stored null and a missing key answer alike.
    return found == m_userValues.end() ? nullptr : found->second;
}

bool ViewData::isContain(const char* key) const {
    return key && m_values.contains(key);
}

}  // namespace zavolo
