/*
 * Checks how VxURL splits an address and how its static helpers encode and decode form text and
 * Base64. The encoder is also run under a Latin-1 locale, which Latin1Locale sets up and takes
 * down again, to show that its output doesn't depend on the process's locale. The encoder and
 * decoder work on caller-owned buffers with explicit sizes, so the tests pay attention to the
 * terminating NUL and to escapes that are cut short.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <langinfo.h>
#include <unistd.h>

#include <cctype>
#include <clocale>
#include <cstdlib>
#include <filesystem>

#include "core/util/VxURL.h"

namespace zavolo {
namespace {

// While it lives, the C library's character classes follow a Latin-1 locale, as they do in a process started from
// an environment that names one: one of the machine's own, or else one that localedef makes in a folder of its own.
// `ready` tells whether either could be had; the locales package has the sources that localedef needs.
class Latin1Locale {
public:
    static constexpr const char* kName = "fr_FR.ISO-8859-1";

    // Called with a null name, setlocale only reports the current locale. The name is copied into
    // a string, because a later setlocale call may overwrite the memory it returned.
    Latin1Locale() : m_before(std::setlocale(LC_CTYPE, nullptr)) {
        ready = use();
        if (ready)
            return;
        // mkdtemp replaces the six X characters in place, so it needs a writable string.
        std::string pattern = std::filesystem::temp_directory_path() / "latin1-XXXXXX";
        if (!::mkdtemp(pattern.data()))
            return;
        // Set only once the folder exists, so the destructor removes nothing else. It does so as
        // well when localedef fails afterwards.
        m_made = pattern;
        const std::string make = fmt::format("localedef -i fr_FR -f ISO-8859-1 '{}/{}' >/dev/null 2>&1", m_made, kName);
        if (std::system(make.c_str()) != 0)
            return;
        const char* path = std::getenv("LOCPATH");
        // Copied before setenv, which may invalidate the pointer that getenv gave. A null pointer
        // is told apart later, so that a variable that was not set is removed again and not left
        // empty.
        const std::string before = path ? path : "";
        ::setenv("LOCPATH", m_made.c_str(), 1);
        // LOCPATH is needed only while setlocale loads the files; it is put back straight after,
        // so later lookups and child processes see the old environment.
        ready = use();
        if (path)
            ::setenv("LOCPATH", before.c_str(), 1);
        else
            ::unsetenv("LOCPATH");
    }
    ~Latin1Locale() {
        // The old locale comes back before the folder that holds the made one is deleted.
        std::setlocale(LC_CTYPE, m_before.c_str());
        if (!m_made.empty())
            std::filesystem::remove_all(m_made);
    }
    // A copy would restore the locale and remove the folder a second time.
    Latin1Locale(const Latin1Locale&) = delete;
    Latin1Locale& operator=(const Latin1Locale&) = delete;

    bool ready = false;

private:
    static bool use() {
        // Accepting the name is not proof enough, so the character set now in force is checked
        // too.
        return std::setlocale(LC_CTYPE, kName) && std::string_view(::nl_langinfo(CODESET)) == "ISO-8859-1";
    }

    std::string m_before;
    std::string m_made;
};

TEST(Urls, SplitIntoHostPortPathAndQuery) {
    // Without a port in the text, 80 is given. Text that is no number gives 0, and 65537 keeps its
    // low 16 bits, which is 1. A colon in the path or in the query starts no port.
    const struct {
        const char* url;
        const char* host;
        int port;
        const char* path;
        const char* param;
    } cases[] = {
        {"http://api.example.com:8080/v1/login?user=a&b=c", "api.example.com", 8080, "/v1/login", "user=a&b=c"},
        {"https://example.com/a/b", "example.com", 80, "/a/b", ""},
        {"http://example.com", "example.com", 80, "/", ""},
        {"http://example.com/t:1?at=12:30", "example.com", 80, "/t:1", "at=12:30"},
        {"example.com/path", "example.com", 80, "/path", ""},
        {"http://h:x/", "h", 0, "/", ""},
        {"http://h:65537/", "h", 1, "/", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        const VxURL url(c.url);
        EXPECT_EQ(url.getHost(), c.host);
        EXPECT_EQ(url.getPort(), c.port);
        EXPECT_EQ(url.getPath(), c.path);
        EXPECT_EQ(url.getParam(), c.param);
    }
}

TEST(Urls, ParseOnlyANewText) {
    VxURL url;
    EXPECT_EQ(url.getPort(), VxURL::kUnparsedPort);
    url.setUrl("http://a.com/p?q=1");
    // Copied before any getter has read the new text; the copy must still give its own parts once
    // the source has moved on to another address.
    VxURL copy = url;
    EXPECT_TRUE(copy == url);
    url.setUrl("http://b.com/p");
    EXPECT_EQ(url.getHost(), "b.com");
    // The second address has no query, so the "q=1" of the first must not linger.
    EXPECT_EQ(url.getParam(), "");
    EXPECT_FALSE(copy == url);
    EXPECT_EQ(copy.getParam(), "q=1");
}

std::string encoded(std::string_view text, int outputSize) {
    // The '#' filler ensures that the NUL found below was written by the encoder. outputSize
    // includes that NUL, while the returned length does not.
    std::string output(static_cast<std::size_t>(outputSize), '#');
    const int length = VxURL::urlEncode(reinterpret_cast<const unsigned char*>(text.data()),
                                        static_cast<int>(text.size()), output.data(), outputSize);
    EXPECT_EQ(output[static_cast<std::size_t>(length)], '\0');
    return output.substr(0, static_cast<std::size_t>(length));
}

TEST(Urls, FormEncodingEscapesAllButLettersDigitsAndThreeMarks) {
    const struct {
        std::string_view text;
        const char* form;
    } cases[] = {
        {"", ""},
        {"a b", "a+b"},
        {"1+1=2", "1%2B1%3D2"},
        {"é", "%C3%A9"},
        {"-._~*/", "-._%7E%2A%2F"},
        {std::string_view("\0\xFF", 2), "%00%FF"},
    };
    // Three characters for each byte plus the NUL is the most an encoding can need.
    for (const auto& c : cases)
        EXPECT_EQ(encoded(c.text, static_cast<int>(3 * c.text.size() + 1)), c.form) << c.form;
}

// A locale in which "é" is a letter changes nothing: an escape is for every byte outside ASCII's letters and digits.
TEST(Urls, FormEncodingKeepsOnlyAsciiLettersAndDigitsWhateverTheLocale) {
    const Latin1Locale latin1;
    ASSERT_TRUE(latin1.ready) << "no Latin-1 locale is installed, and localedef could not make one from the sources "
                                 "of the locales package";
    // 0xE9 is é in Latin-1. If the locale did not class it as a letter, an encoder that relied on
    // the locale would pass unnoticed.
    ASSERT_TRUE(std::isalpha(0xE9)) << "the locale does not take Latin-1 letters for letters";
    const struct {
        std::string_view text;
        const char* form;
    } cases[] = {
        {"caf\xE9", "caf%E9"},
        {"café", "caf%C3%A9"},
        {"\xAA\xB5\xBA\xC0\xDF\xFF", "%AA%B5%BA%C0%DF%FF"},
        {"Az09-._ ~", "Az09-._+%7E"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(encoded(c.text, static_cast<int>(3 * c.text.size() + 1)), c.form) << c.form;
}

TEST(Urls, FormEncodingStopsBeforeAnEscapeThatDoesNotFit) {
    // "ab" and "%2F" with the NUL need 6 bytes. With 5 the encoder stops before the slash and does
    // not go on to the "c", so the output always stands for a beginning of the input.
    EXPECT_EQ(encoded("ab/c", 5), "ab");
    EXPECT_EQ(encoded("ab/c", 6), "ab%2F");
    EXPECT_EQ(encoded("abc", 1), "");
}

TEST(Urls, FormDecodingUndoesEscapesOfEitherCase) {
    const struct {
        std::string text;
        const char* plain;
    } cases[] = {
        {"a+b%2Fc", "a b/c"}, {"%2f%2F", "//"}, {"100%", "100%"}, {"50%2", "50%2"}, {"%zz", "%zz"}, {"%C3%A9", "é"},
    };
    // Each case is copied, because urldecode writes into the text it is given. The plain form is
    // never longer, and escapes that are cut short or not hexadecimal stay as they are.
    for (auto c : cases) {
        const int length = VxURL::urldecode(c.text.data(), static_cast<int>(c.text.size()));
        EXPECT_STREQ(c.text.c_str(), c.plain);
        EXPECT_EQ(length, static_cast<int>(std::strlen(c.plain)));
    }
    std::string cut = "%41%42";
    // Only the first 5 bytes, "%41%4", are decoded: the whole escape becomes A, the incomplete one
    // stays, and a NUL ends the text there.
    VxURL::urldecode(cut.data(), 5);
    EXPECT_STREQ(cut.c_str(), "A%4");
}

TEST(Urls, Base64OfAZeroTerminatedString) {
    std::string output = "unchanged";
    VxURL::base64encode("", output);
    // A null pointer is accepted and, like an empty string, leaves the output untouched.
    VxURL::base64encode(nullptr, output);
    EXPECT_EQ(output, "unchanged");
    VxURL::base64encode("foob", output);
    EXPECT_EQ(output, "Zm9vYg==");
}

}  // namespace
}  // namespace zavolo
