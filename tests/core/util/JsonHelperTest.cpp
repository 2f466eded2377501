/*
 * Checks how JsonHelper parses text, reads typed members, appends new ones and nests values. The
 * cases fill a helper from text or through its setters, then compare typed reads or the exact text
 * of toString(), so member order and number format are part of what is fixed here. A read that
 * finds no fitting member gives a default instead of an error, and a failed parse leaves an empty
 * object that can be filled again. The cases on the EngineTest fixture also look for a line in the
 * log.
 */
#include <cmath>
#include <limits>

#include "core/util/JsonHelper.h"
#include "tests/support/EngineTest.h"

namespace zavolo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using LoggedJson = EngineTest;

TEST(Json, ANewHelperIsAnEmptyObjectAndEmptyTextChangesNothing) {
    JsonHelper json;
    EXPECT_EQ(json.toString(), "{}");
    EXPECT_FALSE(json.parse(""));
    EXPECT_EQ(json.toString(), "{}");
}

TEST(Json, ReadsGiveTheMemberOnlyWhenItIsHeldAsTheirKind) {
    JsonHelper json(R"({"errcode":0,"data":[],"a":1,"b":1.5,"big":5000000000,"s":"text","t":true})");

    // The member holds 0 and the default is -1, so a 0 here proves that the member itself was
    // read.
    EXPECT_EQ(json.getInt("errcode", -1), 0);
    EXPECT_TRUE(json.getJsonObject("data").IsArray());
    EXPECT_EQ(json.getJsonObject("data").Size(), 0U);
    EXPECT_TRUE(json.getJsonObject("absent").IsNull());
    EXPECT_EQ(json.getInt("errmsg", -1), -1);
    // This overload writes even when the member is absent: the preset -1 becomes 0, so a caller
    // can't pass its own default in the variable.
    int preset = -1;
    json.getValue("errmsg", preset);
    EXPECT_EQ(preset, 0);

    // No read converts between kinds: the integer 1 is no double, and 1.5 is no int. 5000000000 is
    // above 2147483647, so getInt falls back to the 7 it was given while getLongLong reads it.
    EXPECT_EQ(json.getDouble("a"), 0);
    EXPECT_EQ(json.getDouble("b"), 1.5);
    EXPECT_EQ(json.getFloat("b"), 1.5F);
    EXPECT_EQ(json.getInt("b"), 0);
    EXPECT_EQ(json.getInt("big", 7), 7);
    EXPECT_EQ(json.getLongLong("big"), 5'000'000'000);
    EXPECT_EQ(json.getString("a", "none"), "none");
    EXPECT_EQ(json.getBool("s", true), true);
    EXPECT_EQ(json.getBool("t"), true);

    // Unlike the int overload above, the pointer overload leaves its variable alone when the
    // member is of another kind.
    const char* pointer = "untouched";
    json.getValue("a", pointer);
    EXPECT_STREQ(pointer, "untouched");
    json.getValue("s", pointer);
    EXPECT_STREQ(pointer, "text");
}

TEST(Json, SetsAppendMembersInOrderAndReadsFindTheFirst) {
    JsonHelper json;
    // Setters append without looking for an earlier member of that name, so "k" stands twice in
    // the text and a read gives the first value, 1.
    json.setInt("k", 1);
    json.setInt("k", 2);
    // An empty string array adds no member at all, so "none" is missing from the text below.
    json.setStringArray("none", {});
    json.setIntArray("list", {3, 1});
    json.setValue("name", std::string("Zhāng \"三\"\n"));
    json.setValue("ok", true);
    json.setValue("ratio", 0.25);
    json.setLongLong("id", -5'000'000'000);

    EXPECT_EQ(json.toString(),
              R"({"k":1,"k":2,"list":[3,1],"name":"Zhāng \"三\"\n","ok":true,"ratio":0.25,"id":-5000000000})");
    EXPECT_EQ(json.getInt("k"), 1);
    EXPECT_THAT(json.getIntArray("list"), ElementsAre(3, 1));
    // Parsing the written text again undoes the escapes of the quotes and the line break.
    EXPECT_EQ(JsonHelper(json.toString()).getString("name"), "Zhāng \"三\"\n");
}

TEST(Json, ArraysReadElementsOfAnotherKindAsTheirDefault) {
    JsonHelper json(R"({"names":["a",2,"c"],"numbers":[1,"x",2.5]})");
    // An element of another kind keeps its place with a default, so positions still match the
    // source: 2 becomes "", and 2.5 becomes 0, not 2.
    EXPECT_THAT(json.getStringArray("names"), ElementsAre("a", "", "c"));
    EXPECT_THAT(json.getIntArray("numbers"), ElementsAre(1, 0, 0));
    EXPECT_THAT(json.getIntArray("names2"), IsEmpty());
}

TEST(Json, ADateTimeRoundTripsAsSecondsSinceTheEpoch) {
    JsonHelper json;
    json.setDateTime("when", DateTime(1'700'000'000));
    // A plain integer member reads as a date just as one written by setDateTime does.
    json.setInt("also", 1'700'000'000);

    const JsonHelper copy(&json);
    EXPECT_EQ(copy.getDateTime("when").TimeSeconds(), 1'700'000'000);
    EXPECT_EQ(copy.getDateTime("also").TimeSeconds(), 1'700'000'000);
    EXPECT_EQ(copy.getDateTime("absent", DateTime(5L)).TimeSeconds(), 5);
}

TEST(Json, NestedValuesAreTakenOverOnce) {
    JsonHelper json;
    JsonHelper::Value inner = JsonHelper::createJsonObject();
    // The member is allocated from the allocator of the document that will hold the value, since
    // the nodes are moved there and not copied.
    inner.AddMember("x", 1, json.allocator());
    json.setJsonObject("inner", inner);
    // The value is moved into the helper, which leaves the caller's variable null.
    EXPECT_TRUE(inner.IsNull());

    // The name is taken, so this value is not moved: it remains the caller's array and the text
    // keeps the first object. The plain setters would have appended a duplicate.
    JsonHelper::Value second = JsonHelper::createJsonArray();
    json.setJsonObject("inner", second);
    EXPECT_TRUE(second.IsArray());
    EXPECT_EQ(json.toString(), R"({"inner":{"x":1}})");
}

TEST(Json, TextThatIsNoObjectOrDoesNotParseGivesDefaults) {
    for (const char* text : {"", "[1,2]", "7", R"({"a":1,)"})
        EXPECT_FALSE(JsonHelper::isObject(text)) << text;
    EXPECT_TRUE(JsonHelper::isObject(R"({"a":[1]})"));

    JsonHelper json;
    // parse() accepts valid JSON whose root is no object, though isObject() refuses it. Member
    // reads then give defaults, and "0" is not taken as an index into the array.
    EXPECT_TRUE(json.parse("[1,2]"));
    EXPECT_EQ(json.getInt("0", -1), -1);
    EXPECT_TRUE(json.getJsonObject("0").IsNull());

    // The failed parse also drops the array read before and leaves an empty object, so the setter
    // below has something to add to.
    EXPECT_FALSE(json.parse(R"({"a":1,)"));
    EXPECT_EQ(json.toString(), "{}");
    json.setInt("a", 2);
    EXPECT_EQ(json.toString(), R"({"a":2})");
}

TEST_F(LoggedJson, ANulAndAPartOfAByteOrderMarkMakeATextThatDoesNotParse) {
    using namespace std::string_literals;
    // The texts that hold a NUL are std::string literals, because a plain literal would be cut at
    // its first NUL and the case would test a valid object.
    const struct {
        const char* what;
        std::string text;
        bool parses;
    } cases[] = {
        {"a NUL after the object", "{\"errcode\":0}\0{\"errcode\":-4}"s, false},
        {"a NUL after the object, alone", "{\"errcode\":0}\0"s, false},
        {"a NUL inside a string", "{\"errcode\":0,\"s\":\"a\0b\"}"s, false},
        {"the first two bytes of the mark", "\xEF\xBB{\"errcode\":0}", false},
        {"the first byte of the mark", "\xEF{\"errcode\":0}", false},
        {"the last two bytes of the mark", "\xBB\xBF{\"errcode\":0}", false},
        {"a whole mark, then part of another", "\xEF\xBB\xBF\xEF\xBB{\"errcode\":0}", false},
        {"a whole mark", "\xEF\xBB\xBF{\"errcode\":0}", true},
        {"no mark", "{\"errcode\":0}", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        JsonHelper json;
        EXPECT_EQ(json.parse(c.text), c.parses);
        // The stored errcode is 0 and the default -1, so the value tells whether anything of a
        // refused text was kept.
        EXPECT_EQ(json.getInt("errcode", -1), c.parses ? 0 : -1);
        EXPECT_EQ(JsonHelper::isObject(c.text), c.parses);
    }
    // {"errcode":0} takes the 13 bytes at offsets 0 to 12, so the NUL behind it is at 13.
    EXPECT_TRUE(logged("a NUL byte at 13"));
}

TEST(Json, NumbersThatJsonCannotHoldAreWrittenAsNullAndTheRestKept) {
    JsonHelper json;
    json.setInt("a", 1);
    // JSON has no spelling for NaN or the infinities. Writing null keeps the text parseable and
    // the members behind it readable.
    json.setDouble("nan", std::nan(""));
    json.setDouble("up", HUGE_VAL);
    json.setFloat("down", -HUGE_VALF);
    json.setValue("nanf", std::numeric_limits<float>::quiet_NaN());
    json.setDouble("ratio", 0.5);
    json.setString("s", "kept");

    const std::string text = json.toString();
    EXPECT_EQ(text, R"({"a":1,"nan":null,"up":null,"down":null,"nanf":null,"ratio":0.5,"s":"kept"})");
    EXPECT_TRUE(JsonHelper::isObject(text));
    // The member is present but is no number, so the default 7 is given.
    EXPECT_EQ(json.getDouble("nan", 7), 7);
    EXPECT_EQ(JsonHelper(text).getString("s"), "kept");
}

TEST_F(LoggedJson, TextNestedTooDeeplyIsRefusedAndModestNestingIsRead) {
    // Wraps a 1 in the given number of levels: nested(2, "[", "]") gives [[1]].
    const auto nested = [](int depth, std::string_view open, std::string_view close) {
        std::string text;
        for (int i = 0; i < depth; ++i)
            text += open;
        text += "1";
        for (int i = 0; i < depth; ++i)
            text += close;
        return text;
    };
    // Arrays, objects and a run of braces that is never closed must all be refused by their depth;
    // a parser that recursed into each level could use up the stack here.
    for (const auto& text : {nested(100'000, "[", "]"), nested(100'000, R"({"a":)", "}"), std::string(100'000, '{')}) {
        JsonHelper json;
        EXPECT_FALSE(json.parse(text));
        EXPECT_EQ(json.toString(), "{}");
        EXPECT_FALSE(JsonHelper::isObject(text));
    }
    EXPECT_TRUE(logged("nested more than"));

    // The outer object is a level itself, so the arrays take one less than the limit and the whole
    // text lies exactly on it. Brackets inside the string do not count as levels.
    const std::string deep = "{\"a\":" + nested(JsonHelper::kDeepestNesting - 1, "[", "]") + ",\"s\":\"[[[\"}";
    JsonHelper json(deep);
    EXPECT_EQ(json.toString(), deep);
    EXPECT_EQ(json.getString("s"), "[[[");
    // Far more brackets than the limit allows, but all within one string. The escaped quote behind
    // them must not be taken for the end of that string.
    const std::string brackets(100'000, '[');
    EXPECT_EQ(JsonHelper(R"({"s":")" + brackets + R"(\"x"})").getString("s"), brackets + "\"x");
}

}  // namespace
}  // namespace zavolo
