#pragma once

#include <string>
#include <string_view>

namespace engine {
class Text;
}

namespace zavolo {

// The rules of the account screens' fields, each answering with the text that tells the player what is wrong, or
// "" when the field passes; and the forms in which the screens show and send a phone number. Lengths are counted
// in bytes of UTF-8, so that a Chinese character counts three. GL thread only (the texts are the current language's).
struct AccountRules {
    static constexpr std::size_t kPasswordShortest = 6;
    static constexpr std::size_t kPasswordLongest = 12;
    static constexpr std::size_t kNicknameLongest = 24;

    // A decimal number, in the notation of the C library's reading of a double (white space before it, a sign, a
    // fraction, an exponent, white space after it), that fits a double.
    static bool isNumber(std::string_view text);
    // A number that does not begin with 0: the dialling code stands in its place.
    static std::string phoneMessage(std::string_view phone);
    static std::string passwordMessage(std::string_view password);
    // What the nickname step says while the player types.
    static std::string nicknameMessage(std::string_view nickname);

    // The account's name at the web services: "00", the dialling code and the phone number as typed.
    static std::string userName(int code, std::string_view phone);
    // The dialling code as a code button shows it: the country's short name, a space, "+" and the code ("GB +44").
    static std::string codeLabel(int code);
    // A screen's dialling-code label shows the code so and keeps it in its tag, the one place the screen keeps it.
    static void showCode(engine::Text& label, int code);
};

}  // namespace zavolo
