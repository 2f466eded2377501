#pragma once

#include <string>
#include <vector>

#include "engine/base/Services.h"
#include "platform/QzSoundRecord.h"

namespace zavolo {

// The device's recorder as the table uses it, without a device: a recording "hears" `bytesPerSecond` for each
// second of the manual clock until it is stopped, writes them into its file and reports in the next frame, as the
// device side does through the run loop. What is played is kept. Installed in place of the real one for the test.
class FakeRecorder : public QzSoundRecord, public Owner {
public:
    static FakeRecorder& install() {
        return static_cast<FakeRecorder&>(engine::Services::get<QzSoundRecord>([] { return new FakeRecorder; }));
    }

    void startRecord(std::string path) override {
        ++starts;
        if (endsWithNoFile) {
            // As a device without a microphone: the recording ends at once, with no file.
            scheduleOnce("report", 0, [this] { didSoundRecordFinish(""); });
            return;
        }
        recordingPath = std::move(path);
    }
    void stopRecord() override {
        ++stops;
        if (recordingPath.empty())
            return;
        if (writesClips) {
            std::vector<unsigned char> clip(static_cast<std::size_t>(bytesPerSecond), 0x5A);
            writeToStreamFile(clip.data(), recordingPath.c_str(), static_cast<long>(clip.size()));
        }
        scheduleOnce("report", 0,
                     [this, path = std::exchange(recordingPath, {})] { didSoundRecordFinish(path.c_str()); });
    }
    void playRecord(std::string path) override { played.push_back(std::move(path)); }
    void stopPlay() override { ++playStops; }

    std::string recordingPath;
    bool writesClips = true;
    bool endsWithNoFile = false;
    int bytesPerSecond = 600;
    int starts = 0;
    int stops = 0;
    int playStops = 0;
    std::vector<std::string> played;

private:
    FakeRecorder() = default;
};

}  // namespace zavolo
