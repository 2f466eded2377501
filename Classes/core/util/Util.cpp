/*
 * Helpers for text shown on labels: they shorten UTF-8 strings to a width, a box or a byte count,
 * and test, trim and format short strings. Cuts are made between characters, found by
 * getUTF8CharLength and the functions that build on it. Widths and heights come from laying out a
 * real Text, so the width and box functions cost a layout for each candidate they try. No state is
 * kept between calls.
 */
#include "core/util/Util.h"

#include <fmt/printf.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <sstream>
#include <vector>

#include "core/Zavolo.h"
#include "engine/ui/Text.h"

namespace zavolo {
namespace {

constexpr std::string_view kEllipsis = "...";
// What the ellipsis takes, with room to spare.
constexpr const char* kEllipsisReserve = "...  ";
constexpr unsigned kShortestPrefix = 3;
// Both the longest number shown in full and the count of leading digits kept of a longer one.
constexpr std::size_t kShortNumberDigits = 4;

// Bytes of the form 10xxxxxx, which continue a character and never begin one.
bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The length of the well-formed sequence at `position`, or 1 for a byte that does not begin one.
std::size_t sequenceLength(const std::string& text, std::size_t position) {
    const auto lead = static_cast<unsigned char>(text[position]);
    const int length = getUTF8CharLength(static_cast<char>(lead));
    // A stray continuation byte reports length 1 and the old 5 and 6 byte forms report more than
    // 4, so both end here. The size check comes before the loop reads ahead, so a sequence cut off
    // by the end of the text counts byte by byte.
    if (length < 2 || length > 4 || position + static_cast<std::size_t>(length) > text.size())
        return 1;
    for (int i = 1; i < length; ++i) {
        if (!isContinuation(static_cast<unsigned char>(text[position + static_cast<std::size_t>(i)])))
            return 1;
    }
    return static_cast<std::size_t>(length);
}

std::string shortNumber(long long number, std::string_view tenThousands, std::string_view hundredMillions) {
    if (number < 0)
        return "0000";
    std::string digits = fmt::sprintf("%lld", number);
    if (digits.size() <= kShortNumberDigits)
        return digits;
    // The integer part has 1 to 4 digits, so that the rest is a multiple of four digits. 12345 has
    // five digits and splits into "1" and "234"; 12345678 has eight and keeps "1234" with no
    // decimals.
    const std::size_t integerLength = digits.size() % 4 == 0 ? 4 : digits.size() % 4;
    std::string decimals = digits.substr(integerLength, kShortNumberDigits - integerLength);
    // Drops trailing zeros. When there are only zeros the search gives npos, and npos + 1 wraps to
    // 0, which erases them all. Digits past the fourth are cut, not rounded: 19999 becomes 1.999.
    decimals.erase(decimals.find_last_not_of('0') + 1);
    const std::string_view unit = digits.size() <= 8 ? tenThousands : hundredMillions;
    return digits.substr(0, integerLength) + (decimals.empty() ? "" : "." + decimals) + std::string(unit);
}

}  // namespace

int getUTF8CharLength(char lead) {
    const auto byte = static_cast<unsigned char>(lead);
    if (byte < 0x80)
        return 1;
    // 0xFF has no clear bit to end the loop below, so it must be turned away first.
    if (byte >= 0xFE)
        return 0;
    // Counts the leading one bits: 0xE4 is 11100100, the loop stops at bit 4, and the length is 3.
    // A continuation byte stops at bit 6 and gives 1.
    int bit = 6;
    while (byte & (1 << bit))
        --bit;
    return 7 - bit;
}

// Returns the bytes advanced from `start`, not the new position. `start` must lie within the text.
// A broken sequence ends at the first byte that does not continue it, and the closing NUL is such
// a byte, so the walk never passes the end.
int advancePosUTF8(const char* text, unsigned start, unsigned count) {
    const char* position = text + start;
    for (unsigned i = 0; i < count && *position; ++i) {
        const int length = getUTF8CharLength(*position);
        ++position;
        for (int k = 1; k < length && isContinuation(static_cast<unsigned char>(*position)); ++k)
            ++position;
    }
    return static_cast<int>(position - (text + start));
}

float Util::getUTF8StringWidth(const char* text, const char* fontName, float fontSize) {
    if (!text)
        return 0;
    const RefPtr<Text> line = Text::create(text, fontName ? fontName : "", fontSize);
    return line->contentSize().width;
}

std::string Util::getStrWithWidthLimit(const std::string& text, const std::string& fontName, float fontSize,
                                       float maxWidth) {
    const auto widthOf = [&](const std::string& piece) {
        return getUTF8StringWidth(piece.c_str(), fontName.c_str(), fontSize);
    };
    if (widthOf(text) <= maxWidth)
        return text;
    const float bound = maxWidth - widthOf(kEllipsisReserve);
    std::size_t fitting = 0;
    std::size_t prefix = static_cast<std::size_t>(advancePosUTF8(text.c_str(), 0, kShortestPrefix));
    // Grows the prefix a character at a time, with `fitting` as the last one found below the
    // bound. A text of three characters or fewer that is too wide never enters the loop and gives
    // "".
    while (prefix < text.size()) {
        if (widthOf(text.substr(0, prefix)) >= bound) {
            // The prefix that reaches the bound, unless a wide last character takes it past the width with the
            // ellipsis: a label of that width would wrap it onto a line it has no room for.
            std::string cut = text.substr(0, prefix) + std::string(kEllipsis);
            if (fitting > 0 && widthOf(cut) > maxWidth)
                cut = text.substr(0, fitting) + std::string(kEllipsis);
            return cut;
        }
        fitting = prefix;
        prefix += static_cast<std::size_t>(advancePosUTF8(text.c_str(), static_cast<unsigned>(prefix), 1));
    }
    // Only the last character overflows: the text up to it still fits with the ellipsis.
    return fitting == 0 ? "" : text.substr(0, fitting) + std::string(kEllipsis);
}

std::string Util::getStrFittingWidth(const Text& label, const std::string& text) {
    return getStrWithWidthLimit(text, label.fontName(), label.fontSize(), label.contentSize().width);
}

std::string Util::getStrFittingBox(const engine::Text& label, const std::string& text) {
    const RefPtr<Text> probe = Text::create(text, label.fontName(), label.fontSize());
    // The probe needs the label's line spacing and box to wrap the text as the label does; the
    // label itself is not touched.
    probe->setLineSpacing(label.lineSpacing());
    probe->setContentSize(label.contentSize());
    const auto fits = [&probe, room = label.contentSize().height](const std::string& shown) {
        probe->setString(shown);
        return probe->textSize().height <= room;
    };
    // The whole text is tried first, because the search below always appends the ellipsis.
    if (fits(text))
        return text;
    std::vector<std::size_t> ends;
    for (std::size_t end = 0; end < text.size();) {
        const int step = advancePosUTF8(text.c_str(), static_cast<unsigned>(end), 1);
        // The step is 0 at a NUL byte inside the text; moving on by one byte lets the loop finish.
        end += step > 0 ? static_cast<std::size_t>(step) : 1;
        ends.push_back(end);
    }
    // Returned unmeasured when not even one character fits with the ellipsis.
    std::string best = std::string(kEllipsis);
    std::size_t low = 0;
    std::size_t high = ends.size();
    // Binary search, which relies on a longer prefix never being lower in height. Prefixes before
    // `low` fit and those from `high` on do not. If 6 of 10 characters fit, it tries 6, 9, 8 and 7
    // and keeps 6.
    while (low < high) {
        const std::size_t middle = (low + high) / 2;
        std::string shown = text.substr(0, ends[middle]) + std::string(kEllipsis);
        if (fits(shown)) {
            best = std::move(shown);
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return best;
}

bool Util::isWebAddress(std::string_view url) {
    const auto startsWith = [url](std::string_view scheme) {
        return url.size() > scheme.size() &&
               std::equal(scheme.begin(), scheme.end(), url.begin(), [](char wanted, char given) {
                   return wanted == std::tolower(static_cast<unsigned char>(given));
               });
    };
    return startsWith("http://") || startsWith("https://");
}

std::string Util::getStrWithCountLimit(const std::string& text, int maxCount) {
    // The limit counts bytes, not characters, and a character that would cross it is left out
    // whole: "a万" with a limit of 3 gives "a", as the second character takes 3 bytes.
    const std::size_t limit = maxCount < 0 ? 0 : static_cast<std::size_t>(maxCount);
    std::size_t taken = 0;
    while (taken < text.size()) {
        const std::size_t length = sequenceLength(text, taken);
        if (taken + length > limit)
            break;
        taken += length;
    }
    return text.substr(0, taken);
}

std::string& Util::trim(std::string& text) {
    if (text.empty())
        return text;
    // Only spaces are removed, not tabs or line breaks. A text of spaces alone is emptied here,
    // and the next line then erases nothing.
    text.erase(0, text.find_first_not_of(' '));
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

bool Util::isNum(const std::string& text) {
    std::istringstream stream(text);
    double number = 0;
    if (!(stream >> number))
        return false;
    char extra = 0;
    // Skips white space before looking for a further character, so "12 " is a number while "12a"
    // and "1 2" are not.
    return !(stream >> extra);
}

int Util::leadingNumber(std::string_view text) {
    // Checked first because from_chars would accept a minus sign: "-5" gives 0, "12abc" gives 12.
    if (text.empty() || text.front() < '0' || text.front() > '9')
        return 0;
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // A number too large for an int also gives 0.
    return error == std::errc() ? number : 0;
}

std::string Util::numToShortString(long long number) {
    return shortNumber(number, "", "");
}

std::string Util::numToShortStringWithUnit(long long number) {
    // The units stand for ten thousand and a hundred million: 12345 gives "1.234万" and 100000000
    // gives "1亿".
    return shortNumber(number, "万", "亿");
}

}  // namespace zavolo
