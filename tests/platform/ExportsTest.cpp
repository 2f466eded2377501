/*
 * Calls exported JNI functions straight from C++, in the place of the Java classes that would call
 * them, and checks what then reaches the callbacks and delegates behind them. A report is made on
 * a thread of its own, which has ended before the test goes on, and is handed over by the next
 * step(1). One test works without the engine fixture, to show the same call when no program runs.
 */
#include <jni.h>

#include <thread>

#include "engine/base/Services.h"
#include "engine/jni/Jni.h"
#include "platform/GamePlugin.h"
#include "platform/QzNotification.h"
#include "platform/QzSoundRecord.h"
#include "platform/VxPhoto.h"
#include "tests/platform/JavaHost.h"

extern "C" {
// C linkage leaves the parameter types out of the symbol, so a declaration that differs from its
// definition still links. Change both together.
void Java_com_qz_GamePlugin_didSoftKeyBoardVisibleFinish(JNIEnv*, jobject, jboolean, jint);
void Java_com_qz_lib_photo_VxPhotoView_didPhotoEditFinish(JNIEnv*, jobject, jboolean, jstring);
void Java_com_vemlo_recorder_SpeexControl_noticeRecordFinish(JNIEnv*, jobject, jstring);
void Java_com_lib_sdk_firebase_MyFirebaseInstanceIDService_noticeFireBaseInstanceIDService(JNIEnv*, jobject, jstring);
}

namespace zavolo {
namespace {

namespace jni = engine::jni;

// Runs `call` on a thread of its own, attached to the JVM as a Java thread calling a native method would be.
template <class Call>
void onAnotherThread(Call call) {
    // Joining before the return lets `call` be captured by reference, and means that whatever the
    // thread did is done when the test looks.
    std::thread([&] { call(jni::env()); }).join();
}

class Photos : public VxPhotoDelegate {
public:
    // Paths are copied into strings on arrival, which needs a non-null `path`: a null from Java
    // has to be an empty text by then.
    std::vector<std::pair<bool, std::string>> heard;
    void didPhotoEditFinish(bool ok, const char* path) override { heard.emplace_back(ok, path); }
};

using Exports = JavaTest;

TEST_F(Exports, AReportFromAnotherThreadIsHandledInTheNextFrameAndNotBefore) {
    std::vector<int> heights;
    GamePlugin::getInstance()->addBoardCallBackByOnetime([&](bool, int height) { heights.push_back(height); });
    onAnotherThread([](JNIEnv* env) { Java_com_qz_GamePlugin_didSoftKeyBoardVisibleFinish(env, nullptr, true, 512); });
    // The calling thread has already been joined, so an empty list means that the report waits for
    // a frame.
    EXPECT_TRUE(heights.empty());
    step(1);
    EXPECT_EQ(heights, std::vector<int>{512});
}

TEST_F(Exports, NullStringsBecomeEmptyTextsAndEmojiPassWhole) {
    auto* photos = new Photos;
    VxPhoto::getInstance()->addDelegate(photos);
    std::vector<std::string> clips;
    // Only the callback is wanted: no recording is asked of the Java side, whose end would be reported after the test.
    jni::setJavaVM(nullptr);
    QzSoundRecord::getInstance()->startRecord("", [&](const char* path) { clips.emplace_back(path); });
    // The JVM already exists. This only puts it back in reach, for the threads below to attach to.
    startJavaHost();
    onAnotherThread([](JNIEnv* env) {
        Java_com_qz_lib_photo_VxPhotoView_didPhotoEditFinish(env, nullptr, false, nullptr);
        Java_com_vemlo_recorder_SpeexControl_noticeRecordFinish(env, nullptr, nullptr);
        Java_com_lib_sdk_firebase_MyFirebaseInstanceIDService_noticeFireBaseInstanceIDService(env, nullptr, nullptr);
        // The playing card takes four bytes in UTF-8 but two UTF-16 units in a Java string, so a
        // conversion through JNI's modified UTF-8 would not give the same bytes back.
        const jstring emoji = jni::newString(env, "/voice/🃏 clip.spx");
        Java_com_qz_lib_photo_VxPhotoView_didPhotoEditFinish(env, nullptr, true, emoji);
        env->DeleteLocalRef(emoji);
    });
    // Set while the null token still waits for its frame: the empty token found afterwards must
    // therefore come from the report.
    QzNotification::getInstance()->setDevToken("kept");
    step(1);
    EXPECT_EQ(photos->heard, (std::vector<std::pair<bool, std::string>>{{false, ""}, {true, "/voice/🃏 clip.spx"}}));
    EXPECT_EQ(clips, std::vector<std::string>{""});
    EXPECT_EQ(QzNotification::getInstance()->getDevToken(), "") << "a null token arrives as an empty one";
    VxPhoto::getInstance()->removeDelegate(photos);
    EXPECT_FALSE(jni::env()->ExceptionCheck());
}

// A plain TEST, so no fixture makes the engine or its services. The host is started only to give
// the other thread its environment.
TEST(ExportsWithoutTheProgram, AReportBeforeTheProgramRunsIsDroppedAndTouchesNoBridge) {
    startJavaHost();
    onAnotherThread([](JNIEnv* env) { Java_com_qz_GamePlugin_didSoftKeyBoardVisibleFinish(env, nullptr, true, 1); });
    EXPECT_EQ(engine::Services::find<GamePlugin>(), nullptr);
}

}  // namespace
}  // namespace zavolo
