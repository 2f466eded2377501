/*
 * Checks what the player types on the account screens and formats phone numbers for display and
 * for the web service. Each message function returns the first rule broken as a text, so callers
 * can use an empty result as "passed". isNumber checks the notation by hand and leaves only the
 * range to from_chars.
 */
#include "hall/ui/account/AccountRules.h"

#include <charconv>
#include <cmath>

#include "core/Languages.h"
#include "core/TelephoneCode.h"
#include "core/util/Format.h"
#include "engine/ui/Text.h"

namespace zavolo {
namespace {

// Space, tab, line feed, vertical tab, form feed and carriage return, whatever the locale. Bytes
// of UTF-8 characters match neither this nor isDigit.
bool isSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The digits from `at` on; answers how many there were.
std::size_t skipDigits(std::string_view text, std::size_t& at) {
    const std::size_t start = at;
    while (at < text.size() && isDigit(text[at]))
        ++at;
    return at - start;
}

}  // namespace

bool AccountRules::isNumber(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && isSpace(text[at]))
        ++at;
    // The number is read from its minus sign, or from after its plus sign, which from_chars does not take.
    std::size_t numberStart = at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        if (text[at] == '+')
            ++numberStart;
        ++at;
    }
    std::size_t digits = skipDigits(text, at);
    if (at < text.size() && text[at] == '.') {
        ++at;
        digits += skipDigits(text, at);
    }
    // Digits on either side of the point are enough, so "5." and ".5" go on, while "", "+" and "."
    // stop here.
    if (digits == 0)
        return false;
    // An exponent counts only with its digits; without them its "e" is left over, and fails.
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        std::size_t exponent = at + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-'))
            ++exponent;
        if (skipDigits(text, exponent) > 0)
            at = exponent;
    }
    const std::size_t numberEnd = at;
    while (at < text.size() && isSpace(text[at]))
        ++at;
    // "12e" fails here with its "e" left over, and so does "0x10" with "x10".
    if (at != text.size())
        return false;
    double value = 0;
    const char* end = text.data() + numberEnd;
    const auto read = std::from_chars(text.data() + numberStart, end, value);
    // The notation is already known to be good, so this refuses what a double cannot hold, such as
    // "1e999".
    return read.ec == std::errc() && read.ptr == end && std::isfinite(value);
}

// An empty phone is refused too, since isNumber wants at least one digit.
std::string AccountRules::phoneMessage(std::string_view phone) {
    if (!isNumber(phone) || phone.starts_with('0'))
        return text("RegisterMessage2");
    return "";
}

std::string AccountRules::passwordMessage(std::string_view password) {
    // Both limits are allowed: 6 and 12 bytes pass, 5 and 13 do not.
    if (password.size() < kPasswordShortest || password.size() > kPasswordLongest)
        return text("RegisterMessage6");
    return "";
}

std::string AccountRules::nicknameMessage(std::string_view nickname) {
    if (nickname.empty())
        return text("RegisterMessage8");
    // Eight Chinese characters make 24 bytes and pass; a ninth makes 27 and is refused.
    if (nickname.size() > kNicknameLongest)
        return text("CompleteInfoMessage3");
    return "";
}

std::string AccountRules::userName(int code, std::string_view phone) {
    // Code 44 and phone "12345" give "004412345".
    return formatText("00%d%s", code, std::string(phone));
}

std::string AccountRules::codeLabel(int code) {
    return formatText("%s +%d", TelephoneCode::getInstance()->getShortName(code), code);
}

void AccountRules::showCode(engine::Text& label, int code) {
    label.setString(codeLabel(code));
    label.setTag(code);
}

}  // namespace zavolo
