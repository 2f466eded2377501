#include <cstdlib>
#include <filesystem>

#include "core/TelephoneCode.h"
#include "core/ZavoloConfig.h"
#include "core/util/XmlAnalyser.h"
#include "engine/io/Credentials.h"
#include "engine/io/Files.h"
#include "tests/support/EngineTest.h"

namespace zavolo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;
using Account = ZavoloConfig::LoginAccount;

constexpr const char* kPassword = "s3cret-Pässword";

class SavedAccount : public EngineTest {
protected:
    static ZavoloConfig& config() { return *ZavoloConfig::getInstance(); }
    static RefPtr<XmlAnalyser> store() { return makeRef<XmlAnalyser>(ZavoloConfig::storePath()); }
    static void expectAccount(const Account& account, int id, int telcode, const std::string& name,
                              const std::string& password) {
        EXPECT_EQ(account.id, id);
        EXPECT_EQ(account.telcode, telcode);
        EXPECT_EQ(account.name, name);
        EXPECT_EQ(account.password, password);
    }
    // Every file under the writable folder whose bytes hold `text`.
    static std::vector<std::string> filesHolding(const std::string& text) {
        std::vector<std::string> holding;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(files().writablePath())) {
            if (entry.is_regular_file() &&
                files().read(entry.path().string()).value_or("").find(text) != std::string::npos)
                holding.push_back(entry.path().string());
        }
        return holding;
    }
};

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
    expectAccount(config().getLoginAccount(), 0, 86, "", "");

    store()->clear();
    store()->setStringMapData({{"id", "12x"}, {"name", "7700900123"}});
    config().init();
    expectAccount(config().getLoginAccount(), 12, 0, "7700900123", "");
}

TEST_F(SavedAccount, APackagedFileWithoutADiallingCodeTakesTheTablesSmallest) {
    overlay("configs/Zavolo.xml", "<root><ip>game.example.com</ip><port>9000</port><phone>555</phone></root>");
    // The dialling table is still empty.
    expectAccount(config().getDefaultConfigAccount(), 0, 0, "555", "");
    TelephoneCode::getInstance()->setMapData("CN:86#US:1");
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
    expectAccount(ZavoloConfig::getLoginAccountByString(text), 7, 0, "138", "p\"w");
}

// Runs under tests/engine/io/keyring.sh, with a real keyring.
TEST_F(SavedAccount, ThePasswordComesBackAfterARestartFromTheKeyringAlone) {
    const char* keyring = std::getenv("ZAVOLO_TEST_KEYRING");
    if (!keyring || std::string_view(keyring) != "open")
        GTEST_SKIP() << "runs under keyring.sh open";
    config().saveLoginAccount({.id = 7, .telcode = 86, .name = "13800138000", .password = kPassword});
    EXPECT_EQ(credentials::load(ZavoloConfig::kPasswordKey), kPassword);

    restartEngine();
    expectAccount(config().getLoginAccount(), 7, 86, "13800138000", kPassword);
    EXPECT_THAT(filesHolding(kPassword), IsEmpty());
    EXPECT_FALSE(logged(kPassword));

    config().saveLoginAccount({.id = 7, .telcode = 86, .name = "13800138000", .password = ""});
    EXPECT_EQ(credentials::load(ZavoloConfig::kPasswordKey), "") << "an empty password leaves nothing kept";
}

}  // namespace
}  // namespace zavolo
