/*
 * Runs the credential store against a real session bus, with and without a keyring behind it.
 * Credentials go in and out through the engine's own functions, and libsecret is also asked
 * directly, so a test can see what was really stored and lock the collection from outside. A
 * keyring that is absent or locked must give empty answers, not failures.
 */
#include <libsecret/secret.h>

#include "engine/io/Credentials.h"
#include "engine/io/Files.h"
#include "tests/support/EngineTest.h"

namespace zavolo {
namespace {

namespace credentials = engine::credentials;

constexpr const char* kSecret = "pässwörd 🂡 \"quoted\"";

// The store's entries, read past it.
const SecretSchema* storeSchema() {
    // Look-ups match on these names and attributes, so they have to be the same as those the
    // entries were stored with. Static, because callers get a pointer to it.
    static const SecretSchema instance = {
        "org.zavolo.Credential",
        SECRET_SCHEMA_NONE,
        {{"folder", SECRET_SCHEMA_ATTRIBUTE_STRING}, {"key", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, {}}},
    };
    return &instance;
}

bool keyringHolds(const std::string& folder, const std::string& key) {
    // The attributes are pairs of name and value closed by a null. No error is collected, so a
    // failed look-up counts as not found.
    gchar* found = secret_password_lookup_sync(storeSchema(), nullptr, nullptr, "folder", folder.c_str(), "key",
                                               key.c_str(), nullptr);
    secret_password_free(found);
    return found != nullptr;
}

// Each suite runs under the keyring.sh mode of its name: OpenKeyring under "open", BusWithoutKeyring under "bus-only".
class Credentials : public EngineTest {
protected:
    // Storing must neither fail nor leave anything to load, and the secret must not turn up in the
    // log.
    void expectNothingKept() {
        credentials::store("Password", kSecret);
        EXPECT_EQ(credentials::load("Password"), "");
        credentials::erase("Password");
        EXPECT_FALSE(logged(kSecret));
    }
};

using BusWithoutKeyring = Credentials;
using OpenKeyring = Credentials;

TEST_F(BusWithoutKeyring, NothingIsKeptAndNothingFails) {
    expectNothingKept();
}

TEST_F(OpenKeyring, KeepsCredentialsForTheirDataFolder) {
    credentials::store("Password", kSecret);
    credentials::store("Token", "t-1");
    restartEngine();
    EXPECT_EQ(credentials::load("Password"), kSecret);
    EXPECT_EQ(credentials::load("Token"), "t-1");
    EXPECT_EQ(credentials::load("Unknown"), "");

    // The data folder is part of the entry's identity, so the same key under another folder finds
    // nothing.
    EXPECT_TRUE(keyringHolds(engine::files().writablePath(), "Password"));
    EXPECT_FALSE(keyringHolds(scratchPath("other-client/"), "Password"));

    // Storing under a key again replaces its value, and erasing "Password" leaves "Token" alone.
    credentials::store("Token", "t-2");
    EXPECT_EQ(credentials::load("Token"), "t-2");
    credentials::erase("Password");
    EXPECT_EQ(credentials::load("Password"), "");
    EXPECT_EQ(credentials::load("Token"), "t-2");
    EXPECT_FALSE(logged(kSecret));
}

TEST_F(OpenKeyring, OnceLockedKeepsNothingAndAsksNothing) {
    // Stored while the keyring is open, so the empty load further down is due to the lock and not
    // to a missing entry.
    credentials::store("Password", "before");
    SecretService* service = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, nullptr);
    ASSERT_NE(service, nullptr);
    SecretCollection* collection =
        secret_collection_for_alias_sync(service, SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, nullptr, nullptr);
    ASSERT_NE(collection, nullptr);
    // The list only borrows the collection. g_list_free releases the links alone, so the
    // collection and the service are released separately, after the lock call has used them.
    GList* objects = g_list_append(nullptr, collection);
    // The call returns how many objects it locked, here the one collection.
    EXPECT_EQ(secret_service_lock_sync(service, objects, nullptr, nullptr, nullptr), 1);
    g_list_free(objects);
    g_object_unref(collection);
    g_object_unref(service);

    EXPECT_EQ(credentials::load("Password"), "");
    expectNothingKept();
}

}  // namespace
}  // namespace zavolo
