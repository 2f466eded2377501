/*
 * Saves an account, restarts the engine and checks that the password comes back with it, while no
 * file and no log line holds the password.
 */
#include "engine/io/Credentials.h"
#include "tests/core/SavedAccountFixture.h"

namespace zavolo {
namespace {

using testing::IsEmpty;

// Runs under tests/engine/io/keyring.sh, with a real keyring.
using SavedAccountInAKeyring = SavedAccount;

TEST_F(SavedAccountInAKeyring, ThePasswordComesBackAfterARestartFromTheKeyringAlone) {
    config().saveLoginAccount({.id = 7, .telcode = 86, .name = "13800138000", .password = kPassword});
    EXPECT_EQ(credentials::load(ZavoloConfig::kPasswordKey), kPassword);

    restartEngine();
    expectAccount(config().getLoginAccount(), 7, 86, "13800138000", kPassword);
    EXPECT_THAT(filesHolding(kPassword), IsEmpty());
    EXPECT_FALSE(logged(kPassword));

    config().saveLoginAccount({.id = 7, .telcode = 86, .name = "13800138000", .password = ""});
    // Saving with an empty password replaces the entry made by the first save, so the earlier
    // password no longer loads.
    EXPECT_EQ(credentials::load(ZavoloConfig::kPasswordKey), "") << "an empty password leaves nothing kept";
}

}  // namespace
}  // namespace zavolo
