#include <cstdlib>

#include "engine/io/Credentials.h"
#include "engine/io/Files.h"
#include "tests/support/EngineTest.h"

namespace zavolo {
namespace {

namespace credentials = engine::credentials;

constexpr const char* kSecret = "pässwörd 🂡 \"quoted\"";

class Credentials : public EngineTest {
protected:
    void expectNothingKept() {
        credentials::store("Password", kSecret);
        EXPECT_EQ(credentials::load("Password"), "");
        credentials::erase("Password");
        EXPECT_FALSE(logged(kSecret));
    }
};

// The keyring's own cases are in keyring/, run by keyring.sh around a bus of their own.
TEST_F(Credentials, WithoutASessionBusNothingIsKeptAndNothingFails) {
    ::setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + scratchPath("no-bus")).c_str(), 1);
    ::unsetenv("XDG_RUNTIME_DIR");
    expectNothingKept();
}

}  // namespace
}  // namespace zavolo
