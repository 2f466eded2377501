/*
 * Finds secrets that were written down, even when encoded. writtenForms spells a secret in each
 * encoding, searchText looks for those spellings in one text, and searchFolder feeds it every
 * regular file below a folder. The encoders must give exactly the characters another program would
 * write, because the search is a plain substring match. Findings are appended to the caller's
 * list, so several searches can share one.
 */
#include "tests/support/SecretSearch.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace zavolo {
namespace {

constexpr std::string_view kBase64Digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string percentCoded(const std::string& text, bool spaceAsPlus, bool upperCase) {
    const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string coded;
    // The bytes are taken as unsigned, since a negative char would index before the digit table. A
    // slash, byte 47, becomes "%2F": 47 >> 4 is 2 and 47 & 15 is 15.
    for (const unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            coded += static_cast<char>(c);
        } else if (c == ' ' && spaceAsPlus) {
            coded += '+';
        } else {
            coded += '%';
            coded += digits[c >> 4];
            coded += digits[c & 15];
        }
    }
    return coded;
}

// The base64 digits of `bytes`, without those of an unfinished last group that, in a longer text, depend on what
// follows: of its one or two bytes only the first one or two digits are theirs alone.
std::string base64(const std::string& bytes) {
    std::string coded;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t count = std::min<std::size_t>(3, bytes.size() - i);
        unsigned group = 0;
        for (std::size_t j = 0; j < 3; ++j)
            group = (group << 8) | (j < count ? static_cast<unsigned char>(bytes[i + j]) : 0U);
        // A full group gives four digits, a lone byte one and two bytes two. So "abcd" becomes
        // "YWJjZ": "YWJj" for "abc", then "Z" for the top six bits of "d".
        const std::size_t digits = count == 3 ? 4 : count;
        for (std::size_t d = 0; d < digits; ++d)
            coded += kBase64Digits[(group >> (18 - 6 * d)) & 63];
    }
    return coded;
}

// The base64 digits that depend on the secret alone when `offset` bytes of something else stand before it.
std::string base64At(const std::string& secret, std::size_t offset) {
    const std::string coded = base64(std::string(offset, '\0') + secret);
    // One byte in front fills the first digit and a third of the second, so two digits are
    // dropped; two bytes reach into the third, so three are. "abcd" at offset 1 is coded as
    // "AGFiY2", of which "FiY2" is kept.
    const std::size_t mixed = offset == 0 ? 0 : offset + 1;
    return coded.size() > mixed ? coded.substr(mixed) : "";
}

std::string hexadecimal(const std::string& text, bool upperCase) {
    const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string coded;
    for (const unsigned char c : text) {
        coded += digits[c >> 4];
        coded += digits[c & 15];
    }
    return coded;
}

// As an XML or HTML file holds it, with `apostrophe` for "'".
std::string markupEscaped(const std::string& text, const char* apostrophe) {
    // The result is built in one pass over the source, so the ampersands that the escapes bring in
    // are not escaped again.
    std::string escaped;
    for (const char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            case '\'':
                escaped += apostrophe;
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

// As a JSON string holds it, with "/" escaped or not.
std::string jsonEscaped(const std::string& text, bool slash) {
    std::string escaped;
    for (const char c : text) {
        // JSON allows a slash both bare and escaped, and writers differ, so the caller asks for
        // each in turn.
        if (c == '"' || c == '\\' || (slash && c == '/'))
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

bool allDigits(const std::string& text) {
    // Without the test for empty, all_of would count an empty text as digits.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

bool standsAlone(const std::string& text, std::size_t at, std::size_t length) {
    const auto digit = [&](std::size_t i) { return std::isdigit(static_cast<unsigned char>(text[i])) != 0; };
    // The ends are tested before the neighbours are read, so nothing outside the text is touched.
    // "1234" stands alone in "code=1234." but not in "51234".
    return (at == 0 || !digit(at - 1)) && (at + length == text.size() || !digit(at + length));
}

bool holds(const std::string& text, const std::string& form, bool alone) {
    // A rejected match does not end the search: in "91234 1234" the first hit has a digit before
    // it, and the second counts.
    for (std::size_t at = text.find(form); at != std::string::npos; at = text.find(form, at + 1)) {
        if (!alone || standsAlone(text, at, form.size()))
            return true;
    }
    return false;
}

}  // namespace

std::vector<SecretForm> writtenForms(const std::string& secret) {
    // The secret as typed is listed whatever its length; the minimum in `add` applies to the
    // encoded forms alone.
    std::vector<SecretForm> forms{{"as typed", secret}};
    const auto add = [&](std::string name, std::string text) {
        // A form too short to tell from chance, or one already listed, is left out.
        if (text.size() < 4)
            return;
        // The first name wins. A secret of letters and digits is the same when percent-coded, so
        // it stays listed just as typed.
        if (std::none_of(forms.begin(), forms.end(), [&](const SecretForm& form) { return form.text == text; }))
            forms.push_back({std::move(name), std::move(text)});
    };
    add("percent-coded", percentCoded(secret, true, true));
    add("percent-coded", percentCoded(secret, false, true));
    add("percent-coded", percentCoded(secret, true, false));
    // Base64 works in groups of three bytes, so where a secret starts matters only modulo three.
    for (std::size_t offset = 0; offset < 3; ++offset)
        add("base64", base64At(secret, offset));
    add("XML-escaped", markupEscaped(secret, "&apos;"));
    add("XML-escaped", markupEscaped(secret, "&#39;"));
    add("JSON-escaped", jsonEscaped(secret, false));
    add("JSON-escaped", jsonEscaped(secret, true));
    add("hexadecimal", hexadecimal(secret, false));
    add("hexadecimal", hexadecimal(secret, true));
    return forms;
}

void searchText(const std::vector<Secret>& secrets, const std::string& text, const std::string& where,
                Findings& findings) {
    for (const Secret& secret : secrets) {
        const bool alone = allDigits(secret.value);
        for (const SecretForm& form : writtenForms(secret.value)) {
            if (holds(text, form.text, alone)) {
                findings.push_back(secret.what + " (" + form.name + ") in " + where);
                // One finding per secret is enough for a text, named after the first form that
                // matches in the order of writtenForms.
                break;
            }
        }
    }
}

void searchFolder(const std::vector<Secret>& secrets, const std::string& folder, Findings& findings) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (!fs::is_directory(folder, error))
        return;
    // The error code is passed throughout, so a failing walk ends the loop and does not throw.
    for (auto entry = fs::recursive_directory_iterator(folder, error); !error && entry != fs::end(entry);
         entry.increment(error)) {
        if (!entry->is_regular_file(error))
            continue;
        // Binary mode keeps the bytes as they are on disk, and a std::string can hold zero bytes,
        // so files that are not text are searched too.
        std::ifstream file(entry->path(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        searchText(secrets, bytes, fs::relative(entry->path(), folder).string(), findings);
    }
}

}  // namespace zavolo
