#include <gtest/gtest.h>

#include "core/util/VxURL.h"

namespace zavolo {
namespace {

TEST(Urls, SplitIntoHostPortPathAndQuery) {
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
    VxURL copy = url;
    EXPECT_TRUE(copy == url);
    url.setUrl("http://b.com/p");
    EXPECT_EQ(url.getHost(), "b.com");
    EXPECT_EQ(url.getParam(), "");
    EXPECT_FALSE(copy == url);
    EXPECT_EQ(copy.getParam(), "q=1");
}

std::string encoded(std::string_view text, int outputSize) {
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
    for (const auto& c : cases)
        EXPECT_EQ(encoded(c.text, static_cast<int>(3 * c.text.size() + 1)), c.form) << c.form;
}

TEST(Urls, FormEncodingStopsBeforeAnEscapeThatDoesNotFit) {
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
    for (auto c : cases) {
        const int length = VxURL::urldecode(c.text.data(), static_cast<int>(c.text.size()));
        EXPECT_STREQ(c.text.c_str(), c.plain);
        EXPECT_EQ(length, static_cast<int>(std::strlen(c.plain)));
    }
    std::string cut = "%41%42";
    VxURL::urldecode(cut.data(), 5);
    EXPECT_STREQ(cut.c_str(), "A%4");
}

TEST(Urls, Base64OfAZeroTerminatedString) {
    std::string output = "unchanged";
    VxURL::base64encode("", output);
    VxURL::base64encode(nullptr, output);
    EXPECT_EQ(output, "unchanged");
    VxURL::base64encode("foob", output);
    EXPECT_EQ(output, "Zm9vYg==");
}

}  // namespace
}  // namespace zavolo
