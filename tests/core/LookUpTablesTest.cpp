/*
 * Checks the singletons that turn a code, key or word into a name or an image path: dialling
 * codes, cities with their provinces, and two sets of expressions. Made-up data shows the parsing
 * rules and which entry wins a tie, while the packaged files are checked for gaps. Names and words
 * follow the current language, so some tests switch it and look the same key up again.
 */
#include "core/CityDataManager.h"
#include "core/ExpressionPackage.h"
#include "core/GameExpression.h"
#include "core/Languages.h"
#include "core/TelephoneCode.h"
#include "core/util/XmlAnalyser.h"
#include "engine/io/Files.h"
#include "tests/support/EngineTest.h"

namespace zavolo {
namespace {

using testing::ElementsAre;
using testing::Pair;

class DiallingCodes : public EngineTest {
protected:
    TelephoneCode& codes = *TelephoneCode::getInstance();
};

TEST_F(DiallingCodes, AHandedOverListFillsTheTableAndKeepsThePackagedFileUnread) {
    // "#" parts the entries and ":" the name from the code. The table is ordered by code, so 60
    // comes before 62 although it was handed over last.
    codes.setMapData("US:1#ID:62#MY:60");
    EXPECT_THAT(codes.getMapData(), ElementsAre(Pair(1, "US"), Pair(60, "MY"), Pair(62, "ID")));
    EXPECT_EQ(codes.getDefaultTelephoneCode(), 1);

    // A second list adds to the table: MY from the first one is still found below.
    codes.setMapData("HK:852#CN:852#TH:66x#noColon");
    EXPECT_EQ(codes.getShortName(852), "HK") << "a known code keeps its name";
    EXPECT_EQ(codes.getShortName(66), "TH") << "the code is read by its leading digits";
    EXPECT_EQ(codes.getShortName(999), "");
    EXPECT_EQ(codes.getCodeByShortName("MY"), 60);
    // Names are compared with case, so "my" matches nothing and falls back to 1, the smallest code
    // held.
    EXPECT_EQ(codes.getCodeByShortName("my"), 1) << "no match gives the smallest code";
}

TEST_F(DiallingCodes, ThePackagedTableHoldsEveryCountryOnceWithItsNameInBothLanguages) {
    // This must come before getMapData(), which reads the packaged file.
    EXPECT_EQ(codes.getDefaultTelephoneCode(), 0) << "nothing is read before the table is asked for";
    const auto table = codes.getMapData();
    const auto entries = makeRef<XmlAnalyser>("configs/TelephoneCode.xml")->getStringMapData();
    // The table is keyed by number, so two countries with one code would leave it smaller than the
    // list of entries.
    EXPECT_EQ(table.size(), entries.size()) << "a code held twice would hide a country";
    EXPECT_GT(table.size(), 200U);
    // Jamaica's 1876 stands next to 1 for the US: the whole number is the key, not its first
    // digit.
    for (const auto& [code, country] : std::map<int, std::string>{
             {1, "US"}, {86, "CN"}, {44, "GB"}, {61, "AU"}, {852, "HK"}, {91, "IN"}, {7, "RU"}, {1876, "JM"}})
        EXPECT_EQ(codes.getShortName(code), country) << code;
    EXPECT_EQ(codes.getLanguageName(86), "China");

    Languages::getInstance()->setLocalLanguage(Languages::kChinese);
    EXPECT_EQ(codes.getLanguageName(86), "中国");
    // Every country shows a name in either language; a missing one would fail the test as a missing text.
    for (const int language : {Languages::kChinese, Languages::kEnglish}) {
        Languages::getInstance()->setLocalLanguage(language);
        for (const auto& [code, country] : table)
            EXPECT_NE(codes.getLanguageName(code), "") << country;
    }
}

class Cities : public EngineTest {
protected:
    CityDataManager& cities = *CityDataManager::getInstance();
};

TEST_F(Cities, PlacesGroupUnderTheProvinceOfTheirFirstSixCharacters) {
    // Three places share 440000 and one has 450000, which makes two provinces. Shenzhen stands
    // before Guangzhou, out of code order.
    overlay("configs/xml/city/en-us-city.xml",
            "<root><440000000>Guangdong</440000000><440000002>Shenzhen</440000002>"
            "<440000001>Guangzhou</440000001><450000003>Guilin</450000003></root>");
    EXPECT_EQ(cities.getProvinceCount(), 2);
    // A province is listed by a place of its group. With no 450000000 in the file, Guilin stands
    // in for its province.
    EXPECT_THAT(cities.getProvinceDataList(), ElementsAre(Pair("440000000", "Guangdong"), Pair("450000003", "Guilin")));
    EXPECT_EQ(cities.getCityNameFromKey("440000002"), "Shenzhen");
    // 440000002 leads to 440000000, the place that carries the province's own name.
    EXPECT_EQ(cities.getProvinceNameFromKey("440000002"), "Guangdong");
    EXPECT_EQ(cities.getCityNameFromKey("440000009"), "") << "not loaded";
    EXPECT_EQ(cities.getProvinceNameFromKey("450000003"), "") << "its first place is not the province itself";
    // A key shorter than the six characters of a province must read empty as well.
    EXPECT_EQ(cities.getCityNameFromKey("12"), "");
}

TEST_F(Cities, ThePackagedListLoadsOnFirstUseInTheCurrentLanguage) {
    // No call loads the list beforehand; this first lookup has to do it.
    EXPECT_EQ(cities.getCityNameFromKey("440000003"), "Shenzhen");
    EXPECT_EQ(cities.getProvinceNameFromKey("440000003"), "Guangdong");
    const int provinces = cities.getProvinceCount();
    EXPECT_EQ(provinces, 34);

    Languages::getInstance()->setLocalLanguage(Languages::kChinese);
    // The same key now gives the Chinese name, so a change of language must replace the loaded
    // list.
    EXPECT_EQ(cities.getCityNameFromKey("440000003"), "深圳市");
    EXPECT_EQ(cities.getProvinceNameFromKey("440000003"), "广东省");

    // Both languages name the same places, each province by its own code.
    const auto english = makeRef<XmlAnalyser>("configs/xml/city/en-us-city.xml")->getStringMapData();
    const auto chinese = makeRef<XmlAnalyser>("configs/xml/city/zh-cn-city.xml")->getStringMapData();
    // Equal sizes, together with every English code being found in the Chinese list, make the two
    // sets of codes the same, so one direction is enough.
    EXPECT_EQ(english.size(), chinese.size());
    for (const auto& [code, name] : english) {
        EXPECT_TRUE(chinese.contains(code)) << code << " " << name;
        EXPECT_EQ(code.size(), 9U) << code;
    }
    // A province without an entry of its own would be listed under its first place, as Guilin is
    // above, and fail here.
    for (const auto& [code, name] : cities.getProvinceDataList())
        EXPECT_EQ(code, CityDataManager::provinceKey(code)) << name;
}

using Expressions = EngineTest;

TEST_F(Expressions, WordsComeFromTheLanguageAndTheFirstKeyInTextOrderWins) {
    // Builds a table with a word for each index up to kCount: w1, Same, w3 and so on, where 2 and
    // 10 share one word.
    overlay("configs/xml/languages/en-us.xml", [] {
        std::string table = "<root>";
        for (int index = 1; index <= ExpressionPackage::kCount; ++index)
            table += fmt::format("<EXPS{0}>{1}</EXPS{0}>", index,
                                 index == 2 || index == 10 ? "Same" : "w" + std::to_string(index));
        return table + "</root>";
    }());
    const ExpressionPackage& expressions = *ExpressionPackage::getInstance();
    // Numbering starts at 1, so 0 and 21 lie just outside and read empty.
    EXPECT_EQ(expressions.getExpressionWord(0), "");
    EXPECT_EQ(expressions.getExpressionWord(21), "");
    EXPECT_EQ(expressions.getExpressionWord(1), "w1");
    // EXPS2 and EXPS10 both hold "Same". Compared as text, EXPS10 comes first because "1" sorts
    // before "2", so picture 10 wins.
    EXPECT_EQ(expressions.getExpressIcoUrl("Same"), "res/ui/expression/expression_10@2x.png");
    EXPECT_EQ(expressions.getExpressIcoUrl("w20"), "res/ui/expression/expression_20@2x.png");
    EXPECT_EQ(expressions.getExpressIcoUrl("nothing"), "");
    EXPECT_EQ(expressions.getExpressIcoUrl(""), "");
    // Goes from index to word to picture and expects the file to exist; index 2 arrives at picture
    // 10 again.
    for (int index = 1; index <= ExpressionPackage::kCount; ++index)
        EXPECT_TRUE(files().exists(expressions.getExpressIcoUrl(expressions.getExpressionWord(index)))) << index;
}

TEST_F(Expressions, TableExpressionsAreNumberedOneToTwelve) {
    const GameExpression& expressions = *GameExpression::getInstance();
    EXPECT_EQ(expressions.getExpressIcoUrl(12), "res/ui/texasholdem/gameexpression/expression_12@2x.png");
    // 13 and 0 are the nearest ids outside the range on either side.
    EXPECT_EQ(expressions.getExpressIcoUrl(13), "");
    EXPECT_EQ(expressions.getExpressIcoUrl(0), "");
    for (int id = 1; id <= GameExpression::kCount; ++id)
        EXPECT_TRUE(files().exists(expressions.getExpressIcoUrl(id))) << id;
}

}  // namespace
}  // namespace zavolo
