/*
 * Checks where the engine keeps its writable data and how relative names turn into files. The
 * tests place files in the overlay, or restart the engine with other options, and then ask files()
 * for paths and contents. Environment changes are undone and the engine is restarted before the
 * test ends.
 */
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

#include "engine/io/Files.h"
#include "tests/support/EngineTest.h"

namespace zavolo {
namespace {

using engine::files;

using Files = EngineTest;

unsigned permissionsOf(const std::string& path) {
    // Zeroed first, so a path that stat cannot read gives 0 and fails the comparison with 0700.
    struct stat status {};
    ::stat(path.c_str(), &status);
    return status.st_mode & 0777;
}

TEST_F(Files, TheWritablePathFollowsXdgEndsInASlashAndIsPrivate) {
    const std::string given = files().writablePath();
    EXPECT_TRUE(given.ends_with("/data/")) << given;
    EXPECT_EQ(permissionsOf(given), 0700U);

    const std::string xdg = scratchPath("xdg");
    ::setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    engine::LaunchOptions options = engine::launchOptions();
    // An empty data folder makes the engine fall back to XDG_DATA_HOME. It takes a stop and a
    // start with the new options for this to apply.
    options.dataFolder.clear();
    engine::stop();
    engine::start(options);
    EXPECT_EQ(files().writablePath(), xdg + "/zavolo/");
    EXPECT_TRUE(std::filesystem::is_directory(xdg + "/zavolo"));
    EXPECT_EQ(permissionsOf(files().writablePath()), 0700U);
    ::unsetenv("XDG_DATA_HOME");
    restartEngine();
}

// A relative name is looked for in the overlay before the package, at the root and then along the search paths,
// while other threads look names up too.
TEST_F(Files, RelativeNamesFindTheOverlayFirstAlongTheSearchPathsFromAnyThread) {
    constexpr const char* kPackaged = "ui/common/btn_primary.png";
    const std::string packaged = files().resolve(kPackaged);
    EXPECT_TRUE(packaged.starts_with(ZAVOLO_PACKAGE_DIR)) << packaged;
    EXPECT_TRUE(packaged.ends_with(std::string("/res/") + kPackaged)) << packaged;

    overlay(std::string("res/") + kPackaged, "mine");
    overlay("notes/own.txt", "own");
    EXPECT_EQ(files().read(kPackaged), "mine");
    // The file exists at notes/own.txt, but "notes" is not a search path yet, so the bare name
    // finds nothing.
    EXPECT_EQ(files().read("own.txt"), std::nullopt);

    // Reads while this thread adds 50 search paths, so look-ups run against a list that is
    // changing. Each of them must still find the overlay's copy.
    std::jthread reader([&] {
        for (int i = 0; i < 200; ++i)
            EXPECT_EQ(files().read(kPackaged), "mine");
    });
    for (int i = 0; i < 50; ++i)
        files().addSearchPath("folder" + std::to_string(i));
    files().addSearchPath("notes");
    reader.join();
    EXPECT_EQ(files().read("own.txt"), "own");
    EXPECT_EQ(files().resolve("nowhere.txt"), "");
    EXPECT_EQ(files().resolve(packaged), packaged) << "an absolute path stands for itself";
}

}  // namespace
}  // namespace zavolo
