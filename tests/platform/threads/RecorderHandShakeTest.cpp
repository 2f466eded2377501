#include <jni.h>

#include <atomic>
#include <thread>

#include "platform/QzSoundRecord.h"
#include "tests/support/EngineTest.h"

extern "C" {
void Java_com_vemlo_recorder_SpeexControl_noticeBeginStartRecord(JNIEnv*, jobject);
void Java_com_vemlo_recorder_SpeexControl_noticeBeginPlayRecord(JNIEnv*, jobject);
}

namespace zavolo {
namespace {

using RecorderHandShake = EngineTest;

// Java answers the recorder's hand-shake on a thread of its own, whenever it gets to it: while the engine stops, and
// the recorder with it, too. An answer then finds the recorder whole, or finds none.
TEST_F(RecorderHandShake, AnAnswerWhileTheEngineStopsFindsTheRecorderWholeOrNone) {
    constexpr int kRounds = 3;
    for (int round = 0; round < kRounds; ++round) {
        QzSoundRecord::getInstance()->startRecord(scratchPath("clip.spx"));
        std::atomic<int> answered = 0;
        std::atomic<bool> stopped = false;
        std::thread java([&] {
            while (!stopped) {
                Java_com_vemlo_recorder_SpeexControl_noticeBeginStartRecord(nullptr, nullptr);
                Java_com_vemlo_recorder_SpeexControl_noticeBeginPlayRecord(nullptr, nullptr);
                ++answered;
            }
        });
        while (answered == 0)
            std::this_thread::yield();
        restartEngine();
        stopped = true;
        java.join();
    }
}

}  // namespace
}  // namespace zavolo
