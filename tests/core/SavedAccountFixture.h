/*
 * Shared fixture for tests of the saved login account: it reaches the configuration, reads its
 * store file, compares accounts field by field and searches the written files for a text.
 */
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/ZavoloConfig.h"
#include "core/util/XmlAnalyser.h"
#include "engine/io/Files.h"
#include "tests/support/EngineTest.h"

namespace zavolo {

using Account = ZavoloConfig::LoginAccount;

// Characters outside ASCII make sure that a password of more than plain letters comes through.
inline constexpr const char* kPassword = "s3cret-PÃ¤ssword";

class SavedAccount : public EngineTest {
protected:
    static ZavoloConfig& config() { return *ZavoloConfig::getInstance(); }
    // Each call makes a new analyser on the store file instead of sharing one.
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
        // Finds exact bytes only, so encoded text is not seen. A file that cannot be read counts
        // as empty.
        std::vector<std::string> holding;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(files().writablePath())) {
            if (entry.is_regular_file() &&
                files().read(entry.path().string()).value_or("").find(text) != std::string::npos)
                holding.push_back(entry.path().string());
        }
        return holding;
    }
};

}  // namespace zavolo
