#pragma once

#include <jni.h>

#include <mutex>
#include <string>

#include "platform/QzSoundRecord.h"

namespace zavolo {

// The recorder over the Java recorder "com/vemlo/recorder/SpeexControl", looked up once, here. Starting takes a
// hand-shake: the path is kept and Java is asked to get ready; Java answers on its own thread, where the answer at
// once asks Java to start with the kept path. The paths are guarded, as the GL thread writes them and Java threads
// read them, and so is the recorder itself for the answers: the engine may stop, and end it, while one comes.
class QzSoundRecordAndroid : public QzSoundRecord {
public:
    static constexpr const char* kClass = "com/vemlo/recorder/SpeexControl";

    QzSoundRecordAndroid();
    ~QzSoundRecordAndroid() override;

    using QzSoundRecord::startRecord;
    void startRecord(std::string path) override;
    void playRecord(std::string path) override;
    void stopRecord() override;
    void stopPlay() override;

    // The hand-shake's second half, on the Java thread that answered: `answer` (one of the two below) on the
    // recorder there is, which stays while it runs; nothing when there is none.
    static void answerHandShake(void (QzSoundRecordAndroid::*answer)());
    void beginStartRecord();
    void beginPlayRecord();

    std::string recordPath() const;
    std::string playPath() const;

private:
    jobject m_javaObject = nullptr;
    mutable std::mutex m_pathMutex;
    std::string m_recordPath;
    std::string m_playPath;
};

}  // namespace zavolo
