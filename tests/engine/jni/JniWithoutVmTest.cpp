/*
 * Covers the JNI helpers in a process where no JVM was started, and the text conversion, which
 * needs none. Calls must return a neutral value instead of touching an environment that does not
 * exist. Bad text must turn into replacement characters, not errors.
 */
#include "engine/jni/Jni.h"
#include "tests/support/EngineTest.h"

namespace zavolo {
namespace {

namespace jni = engine::jni;

TEST(JniWithoutVm, EveryCallIsNeutral) {
    EXPECT_FALSE(jni::isAvailable());
    EXPECT_EQ(jni::env(), nullptr);
    EXPECT_EQ(jni::findClass("zavolo/tests/JniProbe"), nullptr);
    // Returns nothing to compare; getting past this line is the check.
    jni::callStaticVoid("a/B", "run", "(Ljava/lang/String;)V", {"x"});
    EXPECT_FALSE(jni::callStaticBool("a/B", "ok", "()Z"));
    EXPECT_EQ(jni::callStaticInt("a/B", "count", "(I)I", {3}), 0);
    EXPECT_EQ(jni::callStaticLong("a/B", "time", "()J"), 0);
    EXPECT_EQ(jni::callStaticString("a/B", "name", "()Ljava/lang/String;"), "");
    EXPECT_FALSE(jni::registerNatives("a/B", {}));
    EXPECT_FALSE(jni::callStaticObject("a/B", "get", "()La/B;"));
    EXPECT_EQ(jni::callString(nullptr, "a/B", "name", "()Ljava/lang/String;"), "");
    EXPECT_FALSE(jni::hasMethod("a/B", "name", "()Ljava/lang/String;"));
    EXPECT_EQ(jni::newGlobalRef(nullptr), nullptr);
    EXPECT_EQ(jni::toUtf8(nullptr, nullptr), "");
    EXPECT_EQ(jni::newString(nullptr, "x"), nullptr);
}

TEST(JniWithoutVm, TextsConvertThroughUtf16) {
    // Text, its UTF-16 form and the text after the way back. The last differs from the first only
    // where the input is not valid UTF-8: each bad byte becomes one U+FFFD, so the two bytes of
    // the cut character give two. The nul case states its length of 12, as the literal would
    // otherwise end at the nul.
    const struct {
        std::string utf8;
        std::u16string utf16;
        std::string back;
    } cases[] = {
        {"plain", u"plain", "plain"},
        {"中文 ♠ é", u"中文 ♠ é", "中文 ♠ é"},
        {"😀🂡", u"\U0001F600\U0001F0A1", "😀🂡"},
        {"bad \xFF byte", u"bad \uFFFD byte", "bad \uFFFD byte"},
        {"cut \xE4\xB8", u"cut \uFFFD\uFFFD", "cut \uFFFD\uFFFD"},
        {"overlong \xC0\xAF", u"overlong \uFFFD\uFFFD", "overlong \uFFFD\uFFFD"},
        {"surrogate \xED\xA0\x80", u"surrogate \uFFFD\uFFFD\uFFFD", "surrogate \uFFFD\uFFFD\uFFFD"},
        {std::string("nul \0 inside", 12), std::u16string(u"nul \0 inside", 12), std::string("nul \0 inside", 12)},
    };
    for (const auto& [utf8, utf16, back] : cases) {
        SCOPED_TRACE(utf8);
        EXPECT_EQ(jni::utf8ToUtf16(utf8), utf16);
        EXPECT_EQ(jni::utf16ToUtf8(jni::utf8ToUtf16(utf8)), back);
    }
    // Half of a surrogate pair stands for no character, so each lone half becomes one U+FFFD.
    EXPECT_EQ(jni::utf16ToUtf8(u"lone \xD83D high"), "lone \uFFFD high");
    EXPECT_EQ(jni::utf16ToUtf8(u"lone \xDE00 low"), "lone \uFFFD low");
}

}  // namespace
}  // namespace zavolo
