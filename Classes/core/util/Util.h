#pragma once

#include <string>
#include <string_view>

namespace engine {
class Text;
}

namespace zavolo {

// The byte length of the UTF-8 sequence that begins with `lead`: 1 below 0x80 and for a continuation byte, 2 to 6 by
// the leading one bits, 0 for 0xFE and 0xFF.
int getUTF8CharLength(char lead);
// The bytes that `count` characters span from byte `start` of a zero-terminated text. Each character moves at least
// one byte, and none past the end.
int advancePosUTF8(const char* text, unsigned start, unsigned count);

// Fitting user text (nicknames, club names, notices) into labels and into the fixed-size text fields of the server
// records, and a few small text helpers. Text is UTF-8. GL thread for the measuring operations, any thread otherwise.
class Util {
public:
    // The width of the text on one line in that font and size.
    static float getUTF8StringWidth(const char* text, const char* fontName, float fontSize);
    // The text when it fits `maxWidth`, else a prefix of whole characters followed by "...". A text of three
    // characters or fewer that does not fit gives "".
    static std::string getStrWithWidthLimit(const std::string& text, const std::string& fontName, float fontSize,
                                            float maxWidth);
    // The text cut as by getStrWithWidthLimit to the width of the label, in the label's font and size.
    static std::string getStrFittingWidth(const engine::Text& label, const std::string& text);
    // The text as a label of fixed size can show it: when it wraps onto more lines than the label's box holds, the
    // longest prefix of whole characters that fits with "..." after it, so that no line is cut in half at the edge.
    static std::string getStrFittingBox(const engine::Text& label, const std::string& text);
    // The longest prefix of whole characters of at most `maxCount` bytes.
    static std::string getStrWithCountLimit(const std::string& text, int maxCount);
    // Whether `url` is an http or https address, whatever the case of its scheme.
    static bool isWebAddress(std::string_view url);
    // Removes the spaces, and only the spaces, at both ends.
    static std::string& trim(std::string& text);
    // Whether the text is one number, optionally with white space around it.
    static bool isNum(const std::string& text);
    // The number that the decimal digits at the start of the text make; 0 when there are none or too many. This is
    // how numbers that come as text from a peer or a web reply are read, ids above all: a number out of range is no
    // id the client could know, so it reads as 0, the id of nothing, and never as another that happens to exist.
    static int leadingNumber(std::string_view text);
    // The first four digits of a number of more than four, split as a count of ten thousands or of hundred
    // millions: 23456 is "2.345"; below 0, "0000".
    static std::string numToShortString(long long number);
    // The same with its unit, "万" or "亿".
    static std::string numToShortStringWithUnit(long long number);
    static std::string UnicodeToUTF8(std::string text) { return text; }
    static std::string UTF8ToUnicode(std::string text) { return text; }
};

}  // namespace zavolo
