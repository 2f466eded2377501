/*
 * Records, stops and plays voice messages through the recorder and checks what its callback
 * reports. speakInto() writes synthetic speech to a WAV file and names it as the recorder's input;
 * record() starts a recording whose callback adds the clip's path to `finished`, so that list
 * shows how often a recording ended and with what. Recording goes on beside the test, so the tests
 * wait for the list or the log to change, then step a few frames to catch a second report. The
 * last test needs no Java and checks the clip files alone.
 */
#include <chrono>
#include <filesystem>

#include "engine/io/Settings.h"
#include "engine/jni/Jni.h"
#include "platform/QzSoundRecord.h"
#include "platform/QzSoundRecordAndroid.h"
#include "platform/SpeexCodec.h"
#include "tests/platform/JavaHost.h"
#include "tests/platform/SpeechFixture.h"

namespace zavolo {
namespace {

constexpr const char* kWavSetting = "device-recorder-wav";

// The chat box's side of a voice message; the recorder listens to a WAV file, as the desktop does without a
// microphone.
class VoiceMessage : public JavaTest {
protected:
    QzSoundRecord& recorder = *QzSoundRecord::getInstance();
    std::vector<std::string> finished;

    void speakInto(double seconds, int sampleRate, int channels) {
        const std::string wav = scratchPath("speech.wav");
        writeFile(wav, wavFile(speech(seconds, sampleRate), sampleRate, channels));
        engine::settings().setString(kWavSetting, wav);
    }
    std::string clipPath(const char* name) const { return scratchPath(std::string("chat/voice/") + name); }
    void record(const std::string& path) {
        // The path is copied into a string at once, so the pointer need not stay valid after the
        // callback.
        recorder.startRecord(path, [this](const char* done) { finished.emplace_back(done); });
    }
};

TEST_F(VoiceMessage, ARecordingEndsOnceAndItsClipDecodesToSoundOfTheSameLength) {
    // Stereo at 16 kHz makes the recorder merge the channels and halve the rate: 9600 samples per
    // channel become the 4800 expected below.
    speakInto(0.6, 16000, 2);
    record(clipPath("first.spx"));
    ASSERT_TRUE(waitUntil([&] { return !finished.empty(); }));
    step(5);
    ASSERT_EQ(finished, std::vector<std::string>{clipPath("first.spx")});

    const engine::Bytes clip = QzSoundRecord::readFromStreamFile(finished.front().c_str());
    EXPECT_EQ(SpeexCodec::decode(clip).size(), 4800U) << "0.6 s at 8 kHz";
    // At 950 bytes a second, 0.6 s may take up to 570 bytes.
    EXPECT_LT(clip.size(), static_cast<std::size_t>(0.6 * 950));
    // speech() depends on time and not on the rate, so the same words can be made again at 8 kHz
    // and compared with the clip.
    EXPECT_GT(loudnessLikeness(speech(0.6, 8000), SpeexCodec::decode(clip)), 0.8);
    EXPECT_TRUE(logged("recorder: recorded 0.60 s in"));

    recorder.playRecord(finished.front());
    ASSERT_TRUE(waitUntil([&] { return logged("a clip of 0.60 s"); }));
    clearLog();
}

TEST_F(VoiceMessage, StoppingEndsTheRecordingEarlyAndItStillReportsOnce) {
    // The sound lasts 12 s, twice the limit checked below, so a recording that ignored the stop
    // could not end in time.
    speakInto(12, 8000, 1);
    const auto started = std::chrono::steady_clock::now();
    record(clipPath("stopped.spx"));
    // Waits until the recorder is really listening; a stop before that is a case of its own,
    // tested next.
    ASSERT_TRUE(waitUntil([&] { return logged("recorder: listening to speech.wav"); }));
    recorder.stopRecord();
    ASSERT_TRUE(waitUntil([&] { return !finished.empty(); }));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(6));
    step(5);
    ASSERT_EQ(finished.size(), 1U);
    // An early stop may leave a clip or an empty path. Both pass, but a clip must be shorter than
    // 6 s.
    if (!finished.front().empty())
        EXPECT_LT(SpeexCodec::seconds(QzSoundRecord::readFromStreamFile(finished.front().c_str())), 6);
    clearLog();
}

TEST_F(VoiceMessage, ReleasedBeforeTheRecorderStartedOrWithNothingToListenToItReportsAnEmptyPath) {
    speakInto(12, 8000, 1);
    record(clipPath("quick.spx"));
    // There is no wait before this stop, so it comes before the recorder has begun, and the
    // recording ends with an empty path.
    recorder.stopRecord();
    ASSERT_TRUE(waitUntil([&] { return !finished.empty(); }));
    EXPECT_EQ(finished.back(), "");

    // The setting names a file that does not exist. The callback must still come, and no clip may
    // be left behind.
    engine::settings().setString(kWavSetting, scratchPath("nobody-spoke.wav"));
    record(clipPath("silent.spx"));
    ASSERT_TRUE(waitUntil([&] { return finished.size() == 2; }));
    EXPECT_EQ(finished.back(), "");
    EXPECT_FALSE(std::filesystem::exists(clipPath("silent.spx")));
    clearLog();
}

TEST_F(VoiceMessage, AQuickReleaseAfterARecordingThatEndedByItselfStopsTheNextOne) {
    speakInto(0.3, 8000, 1);
    record(clipPath("short.spx"));
    ASSERT_TRUE(waitUntil([&] { return finished.size() == 1; })) << "it ends with the file's sound";

    speakInto(12, 8000, 1);
    const auto started = std::chrono::steady_clock::now();
    record(clipPath("tapped.spx"));
    // The recording before this one ended without a stop. What it left behind must not swallow
    // this quick release, or the full 12 s would be recorded and the time limit missed.
    recorder.stopRecord();
    ASSERT_TRUE(waitUntil([&] { return finished.size() == 2; }));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(6)) << "the release stopped it";
    step(5);
    EXPECT_EQ(finished.size(), 2U);
    clearLog();
}

TEST_F(VoiceMessage, OnlyTheLatestCallbackHearsAndOnlyOnce) {
    std::vector<std::string> first;
    // The callbacks alone: no recording is asked of the Java side, whose end would be reported after the test.
    engine::jni::setJavaVM(nullptr);
    recorder.startRecord("/nowhere/p", [&](const char* path) { first.emplace_back(path); });
    record("/nowhere/p2");
    startJavaHost();
    // The second startRecord replaced the first callback, so this path goes to `finished`.
    // Reporting it uses the callback up, and the next path reaches nobody.
    recorder.didSoundRecordFinish("/clips/q");
    recorder.didSoundRecordFinish("/clips/r");
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(finished, std::vector<std::string>{"/clips/q"});
    clearLog();
}

TEST_F(VoiceMessage, AMissingClipIsNotPlayed) {
    // playPath() is reached through the Android class. A cast to a reference throws if the
    // recorder is of another type, so the test cannot pass by accident.
    auto& android = dynamic_cast<QzSoundRecordAndroid&>(recorder);
    recorder.playRecord(scratchPath("gone.spx"));
    EXPECT_EQ(android.playPath(), "") << "no hand-shake for a file that is not there";
}

TEST(VoiceClipFiles, AClipIsWrittenIntoANewFolderReplacingWhatWasThereAndReadBackWhole) {
    const std::string folder = std::filesystem::temp_directory_path() / "zavolo-clips-test";
    // Clears what an interrupted run may have left, so the folders are really created by the
    // write.
    std::filesystem::remove_all(folder);
    const std::string path = folder + "/a/b/clip.spx";
    std::vector<unsigned char> bytes(1000);
    // The cast keeps the low byte, so byte 37 is 259 - 256 = 3. Neighbouring bytes differ, and a
    // shifted or cut read would show.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<unsigned char>(i * 7);
    QzSoundRecord::writeToStreamFile(bytes.data(), path.c_str(), 1000);
    // The second write is shorter on purpose: if the file were not emptied first, the last 400
    // bytes of the first write would remain.
    QzSoundRecord::writeToStreamFile(bytes.data(), path.c_str(), 600);
    const engine::Bytes read = QzSoundRecord::readFromStreamFile(path.c_str());
    EXPECT_EQ(read, engine::Bytes(bytes.begin(), bytes.begin() + 600));
    EXPECT_TRUE(QzSoundRecord::readFromStreamFile((folder + "/missing").c_str()).empty());
    EXPECT_TRUE(QzSoundRecord::readFromStreamFile(nullptr).empty());
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace zavolo
