#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/util/XmlAnalyser.h"
#include "engine/io/Files.h"
#include "tests/support/Sandbox.h"

// Reading a store whose file no longer parses, as a damaged disk or a hand that edited it leaves it, beside reading a
// sound file of the same size: what the damage costs a store that recovers what it can. In the damaged file every
// other entry lost its closing tag, so the parser rejects it and the recovery reads it entry by entry.
namespace zavolo {
namespace {

constexpr std::size_t kFileBytes = 480 * 1024;

struct Stores : Sandbox {
    std::string sound = files().writablePath() + "sound.xml";
    std::string damaged = files().writablePath() + "damaged.xml";
    std::size_t soundEntries = 0;
    std::size_t damagedEntries = 0;

    Stores() {
        files().write(sound, store(false, soundEntries));
        files().write(damaged, store(true, damagedEntries));
    }

    // kFileBytes of short entries, every other one without its closing tag when the store is `damaged`.
    static std::string store(bool damaged, std::size_t& entries) {
        std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root>\n";
        for (int i = 0; text.size() < kFileBytes; ++i, ++entries) {
            text += damaged && i % 2 ? fmt::format("    <{0}_57>hi {0}\n", i)
                                     : fmt::format("    <{0}_57>hi {0}</{0}_57>\n", i);
        }
        return text + "</root>\n";
    }

    // Makes the file look changed on disk, so that the next read parses it again.
    static void touch(const std::string& path) {
        namespace fs = std::filesystem;
        fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(1));
    }
};

void readAfresh(benchmark::State& state, bool damaged) {
    Stores stores;
    const std::string& path = damaged ? stores.damaged : stores.sound;
    const auto store = makeRef<XmlAnalyser>(path);
    std::size_t read = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Stores::touch(path);
        state.ResumeTiming();
        read = store->getStringMapData().size();
    }
    // Half of the damaged file's entries lost their closing tags.
    if (read < (damaged ? stores.damagedEntries / 2 : stores.soundEntries))
        state.SkipWithError("the store read too few entries");
    state.counters["bytes"] = static_cast<double>(files().read(path)->size());
    state.counters["entries"] = static_cast<double>(read);
}

void BM_ReadASoundStore(benchmark::State& state) {
    readAfresh(state, false);
}
BENCHMARK(BM_ReadASoundStore)->Unit(benchmark::kMillisecond);

void BM_RecoverADamagedStore(benchmark::State& state) {
    readAfresh(state, true);
}
BENCHMARK(BM_RecoverADamagedStore)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zavolo
