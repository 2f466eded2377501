/*
 * Checks how the login account is put together from the saved store and the packaged
 * configuration, and how it is written back. The tests fill the store with strings, call init() so
 * that they are read again, and compare id, dialling code, name and password in that order with
 * expectAccount. A saved password takes its own way: it is in the account in memory, but not in
 * the store's map, a file or the log.
 */
#include "core/TelephoneCode.h"
#include "core/ZavoloConfig.h"
#include "core/util/XmlAnalyser.h"
#include "engine/io/Credentials.h"
#include "engine/io/Files.h"
#include "tests/core/SavedAccountFixture.h"

namespace zavolo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

TEST_F(SavedAccount, FirstLaunchMakesAnEmptyStoreAndTakesThePackagedAccount) {
    expectAccount(config().getLoginAccount(), 0, 86, "", "");
    EXPECT_THAT(store()->getStringMapData(), IsEmpty());
    EXPECT_TRUE(files().exists(ZavoloConfig::storePath()));
    EXPECT_EQ(config().getDefaultLoginServer().ip, "127.0.0.1");
    EXPECT_EQ(config().getDefaultLoginServer().port, 8300);
    EXPECT_EQ(config().getServerIP(), "");
    EXPECT_EQ(config().getPort(), 0);
    EXPECT_FALSE(config().getIsForceFlag());
}

TEST_F(SavedAccount, AStoreWithoutAnIdIsIgnoredAndOneWithoutADiallingCodeGivesZero) {
    store()->setStringMapData({{"telcode", "44"}, {"name", "7700900123"}});
    config().init();
    // Without an id the other keys do not count either: the code is the packaged 86 and not the
    // stored 44.
    expectAccount(config().getLoginAccount(), 0, 86, "", "");

    store()->clear();
    store()->setStringMapData({{"id", "12x"}, {"name", "7700900123"}});
    config().init();
    // The id is read up to its first non-digit, so "12x" gives 12.
    expectAccount(config().getLoginAccount(), 12, 0, "7700900123", "");
}

TEST_F(SavedAccount, APackagedFileWithoutADiallingCodeTakesTheTablesSmallest) {
    overlay("configs/Zavolo.xml", "<root><ip>game.example.com</ip><port>9000</port><phone>555</phone></root>");
    // The dialling table is still empty.
    expectAccount(config().getDefaultConfigAccount(), 0, 0, "555", "");
    TelephoneCode::getInstance()->setMapData("CN:86#US:1");
    // The smaller of 86 and 1, looked up at the call: the same account had 0 while the table was
    // empty.
    EXPECT_EQ(config().getDefaultConfigAccount().telcode, 1);
    EXPECT_EQ(config().getDefaultConfigServer().ip, "game.example.com");
}

TEST_F(SavedAccount, SavingWritesPlainDecimalsAndTakesAnOldPasswordOutOfTheFile) {
    store()->setStringMapData({{"id", "3"}, {"telcode", "852"}, {"name", "91234567"}, {"password", "old"}});
    config().init();
    expectAccount(config().getLoginAccount(), 3, 852, "91234567", "old");

    config().saveLoginAccount({.id = 7, .telcode = 86, .name = "13800138000", .password = kPassword});
    EXPECT_THAT(store()->getStringMapData(),
                ElementsAre(Pair("id", "7"), Pair("name", "13800138000"), Pair("telcode", "86")));
    expectAccount(config().getLoginAccount(), 7, 86, "13800138000", kPassword);
    EXPECT_THAT(filesHolding(kPassword), IsEmpty());
    EXPECT_FALSE(logged(kPassword));
}

TEST_F(SavedAccount, TheTextFormCarriesIdNameAndPassword) {
    const std::string text =
        ZavoloConfig::getLoginAccountString({.id = 7, .telcode = 86, .name = "138", .password = "p\"w"});
    EXPECT_EQ(text, R"({"id":7,"name":"138","password":"p\"w"})");
    // The dialling code is not in the text, so 86 comes back as 0, while the quote in the password
    // survives its escaping.
    expectAccount(ZavoloConfig::getLoginAccountByString(text), 7, 0, "138", "p\"w");
}

}  // namespace
}  // namespace zavolo
