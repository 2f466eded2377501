/*
 * Pins down how the data bag handed between views stores and converts values. Numbers, flags and
 * enums go in through typed setters but are kept as text under their key, so any getter can read
 * what another setter wrote, with the loss that the text brings. Plain pointers live in a separate
 * store. The tests cover the text form, reading it back, defaults, and both stores.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/view/ViewData.h"
#include "tests/support/EngineTest.h"

namespace zavolo {
namespace {

class ViewDataTest : public EngineTest {
protected:
    RefPtr<ViewData> bag = makeRef<ViewData>();
};

TEST_F(ViewDataTest, NumbersAreKeptAsTheirShortestText) {
    struct Case {
        std::function<void(ViewData&)> store;
        const char* text;
    };
    // Floating values keep six significant digits and turn to exponents when large or small:
    // 2500000.0 becomes "2.5e+06", while 100.0 stays "100". Whole numbers keep all their digits,
    // even beyond the range of int.
    const Case cases[] = {
        {[](ViewData& d) { d.setInt("v", 100); }, "100"},
        {[](ViewData& d) { d.setValue("v", -7); }, "-7"},
        {[](ViewData& d) { d.setLongLong("v", 9000000000LL); }, "9000000000"},
        {[](ViewData& d) { d.setDouble("v", 100.0); }, "100"},
        {[](ViewData& d) { d.setFloat("v", 0.1F); }, "0.1"},
        {[](ViewData& d) { d.setDouble("v", 987654321.0); }, "9.87654e+08"},
        {[](ViewData& d) { d.setValue("v", 2500000.0); }, "2.5e+06"},
        {[](ViewData& d) { d.setValue("v", 0.00001); }, "1e-05"},
        {[](ViewData& d) { d.setBool("v", true); }, "1"},
        {[](ViewData& d) { d.setValue("v", false); }, "0"},
    };
    for (const Case& c : cases) {
        c.store(*bag);
        EXPECT_EQ(bag->getString("v"), c.text);
    }
    int i = 0;
    bag->setInt("IntValue", 100);
    bag->getValue("IntValue", i);
    EXPECT_EQ(i, 100);
    // The digits after the sixth are lost on the way in: 987654321 is stored as "9.87654e+08" and
    // comes back as 987654000.
    bag->setDouble("d", 987654321.0);
    EXPECT_EQ(bag->getDouble("d"), 987654000.0);
    bag->setDouble("pi", 3.14159265);
    EXPECT_EQ(bag->getDouble("pi"), 3.14159);
}

TEST_F(ViewDataTest, ReadsTheLeadingNumberOfAStoredText) {
    struct Case {
        const char* text;
        int asInt;
        long long asLongLong;
        double asDouble;
        bool asBool;  // with true as the default
    };
    constexpr int kMax = std::numeric_limits<int>::max();
    // Leading spaces are skipped and reading stops at the first character that doesn't fit. The
    // whole-number getters stop at the point, so "1.5e3" is 1 for them and 1500 as a double. Text
    // without a number gives 0, not the default, so even "true" reads as false. Values out of
    // range stop at the limit of the type asked for.
    const Case cases[] = {
        {"", 7, 7, 7, true},
        {"abc", 0, 0, 0, false},
        {"true", 0, 0, 0, false},
        {"  12abc", 12, 12, 12, true},
        {"1.9", 1, 1, 1.9, true},
        {"1.5e3", 1, 1, 1500, true},
        {"-3", -3, -3, -3, true},
        {"0", 0, 0, 0, false},
        {"99999999999", kMax, 99999999999LL, 99999999999.0, true},
        {"-99999999999", std::numeric_limits<int>::min(), -99999999999LL, -99999999999.0, true},
        {"1e999", 1, 1, std::numeric_limits<double>::max(), true},
        {"-1e999", -1, -1, -std::numeric_limits<double>::max(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        bag->setString("n", c.text);
        EXPECT_EQ(bag->getInt("n", 7), c.asInt);
        EXPECT_EQ(bag->getLongLong("n", 7), c.asLongLong);
        EXPECT_EQ(bag->getDouble("n", 7), c.asDouble);
        EXPECT_EQ(bag->getBool("n", true), c.asBool);
    }
    // 1e39 fits a double but is beyond the largest float, about 3.4e38, so it is held at that
    // limit.
    bag->setString("f", "1e39");
    EXPECT_EQ(bag->getFloat("f"), std::numeric_limits<float>::max());
}

TEST_F(ViewDataTest, MissingValuesAndNullKeysGiveTheDefault) {
    EXPECT_EQ(bag->getInt("missing", 7), 7);
    EXPECT_EQ(bag->getInt("missing"), 0);
    EXPECT_EQ(bag->getString("missing", "x"), "x");
    EXPECT_FALSE(bag->getBool("missing"));

    // A null key is ignored when storing, answers the default when reading, and doesn't put the
    // bag into its error state.
    bag->setInt(nullptr, 1);
    bag->setString(nullptr, "a");
    bag->setUserValue(nullptr, this);
    EXPECT_EQ(bag->getInt(nullptr, 5), 5);
    EXPECT_EQ(bag->getString(nullptr, "d"), "d");
    EXPECT_FALSE(bag->isContain(nullptr));
    EXPECT_EQ(bag->getUserValue(nullptr), nullptr);
    EXPECT_FALSE(bag->isError());

    bag->setString("n", "");
    EXPECT_TRUE(bag->isContain("n"));
    EXPECT_EQ(bag->getString("n", "d"), "");
    EXPECT_EQ(bag->getInt("n", 7), 7);
}

TEST_F(ViewDataTest, AKeyHoldsOneValueAndPointersAreKeptApart) {
    bag->setString("k", "first");
    // The second setter replaces the first value although the types differ.
    bag->setInt("k", 2);
    EXPECT_EQ(bag->getString("k"), "2");

    int target = 0;
    bag->setUserValue("p", &target);
    EXPECT_EQ(bag->getUserValue("p"), &target);
    // isContain looks only at the stored texts, so a key that holds just a pointer isn't found.
    EXPECT_FALSE(bag->isContain("p"));
    EXPECT_EQ(bag->getUserValue("other"), nullptr);
}

// The values differ from the positions 0 and 1, so storing a position instead of the value would
// be noticed.
enum class Colour { Red = 3, Green = 9 };

TEST_F(ViewDataTest, KeepsDatesToTheSecondAndEnumsAsTheirValue) {
    const DateTime day(2023, 5, 17, 8, 30, 15);
    const DateTime other(2001, 1, 1);
    bag->setDateTime("t", day);
    EXPECT_EQ(bag->getDateTime("t", other).TimeSeconds(), day.TimeSeconds());
    EXPECT_EQ(bag->getDateTime("absent", other).TimeSeconds(), other.TimeSeconds());
    // With no default given, a missing date reads as the current time.
    EXPECT_EQ(bag->getDateTime("absent").TimeSeconds(), DateTime::Now().TimeSeconds());

    bag->setEnumValue("c", Colour::Green);
    EXPECT_EQ(bag->getInt("c"), 9);
    EXPECT_EQ(bag->getEnumValue<Colour>("c"), Colour::Green);
    EXPECT_EQ(bag->getEnumValue("absent", Colour::Red), Colour::Red);
}

}  // namespace
}  // namespace zavolo
