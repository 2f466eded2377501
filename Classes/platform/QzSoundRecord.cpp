#include "platform/QzSoundRecord.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <system_error>

#include "core/VxRunLoop.h"
#include "engine/base/Services.h"
#include "platform/DelegateOwnership.h"
#include "platform/JavaExport.h"
#include "platform/QzSoundRecordAndroid.h"

namespace zavolo {
namespace {

constexpr const char* kStringToVoid = "(Ljava/lang/String;)V";

// The recorder that the hand-shake's answers reach, set and cleared under the lock that each answer holds while it
// runs: a recorder that goes waits for an answer under way, and an answer after it finds none.
std::mutex& handShakeMutex() {
    static std::mutex mutex;
    return mutex;
}

QzSoundRecordAndroid*& handShakeRecorder() {
    static QzSoundRecordAndroid* recorder = nullptr;
    return recorder;
}

}  // namespace

QzSoundRecord* QzSoundRecord::getInstance() {
    return &Services::get<QzSoundRecord>([] { return new QzSoundRecordAndroid; });
}

QzSoundRecord::~QzSoundRecord() {
    for (QzSoundRecordDelegate* delegate : std::exchange(m_delegates, {}))
        dropDelegate(delegate);
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): a sink; the device's recorder keeps the path it is given
void QzSoundRecord::startRecord(std::string /*path*/) {}

void QzSoundRecord::startRecord(std::string path, const FinishCallback& callBack) {
    m_finishCallBack = callBack;
    startRecord(std::move(path));
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): a sink; the device's player keeps the path it is given
void QzSoundRecord::playRecord(std::string /*path*/) {}

void QzSoundRecord::stopRecord() {
    logInfo("voice recorder: stop recording");
}

void QzSoundRecord::stopPlay() {
    logInfo("voice recorder: stop playing");
}

void QzSoundRecord::didSoundRecordFinish(const char* path) {
    // Emptied first, so that the callback may start the next recording with a callback of its own.
    const FinishCallback callback = std::exchange(m_finishCallBack, nullptr);
    if (callback)
        callback(path ? path : "");
}

void QzSoundRecord::addDelegate(QzSoundRecordDelegate* delegate) {
    if (delegate && m_delegates.insert(delegate).second)
        holdDelegate(delegate);
}

void QzSoundRecord::removeDelegate(QzSoundRecordDelegate* delegate) {
    if (m_delegates.erase(delegate))
        dropDelegate(delegate);
}

engine::Bytes QzSoundRecord::readFromStreamFile(const char* path) {
    if (!path)
        return {};
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return {};
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void QzSoundRecord::writeToStreamFile(unsigned char* data, const char* path, long length) {
    if (!path || length < 0 || (!data && length > 0))
        return;
    const std::filesystem::path target(path);
    std::error_code error;
    if (target.has_parent_path())
        std::filesystem::create_directories(target.parent_path(), error);
    std::filesystem::remove(target, error);
    std::FILE* file = std::fopen(path, "wb+");
    if (!file) {
        logWarning("QzSoundRecord::writeToStreamFile the clip could not be written");
        return;
    }
    std::fwrite(data, 1, static_cast<std::size_t>(length), file);
    std::fclose(file);
}

void QzSoundRecordRunLoopParams::operate() {
    if (m_method == kMethod)
        m_recorder->didSoundRecordFinish(m_path.c_str());
}

QzSoundRecordAndroid::QzSoundRecordAndroid()
    : m_javaObject(javaSingleton(kClass, "()Lcom/vemlo/recorder/SpeexControl;")) {
    const std::lock_guard lock(handShakeMutex());
    handShakeRecorder() = this;
}

QzSoundRecordAndroid::~QzSoundRecordAndroid() {
    const std::lock_guard lock(handShakeMutex());
    if (handShakeRecorder() == this)
        handShakeRecorder() = nullptr;
}

void QzSoundRecordAndroid::answerHandShake(void (QzSoundRecordAndroid::*answer)()) {
    const std::lock_guard lock(handShakeMutex());
    if (QzSoundRecordAndroid* recorder = handShakeRecorder())
        (recorder->*answer)();
}

void QzSoundRecordAndroid::startRecord(std::string path) {
    {
        const std::lock_guard lock(m_pathMutex);
        m_recordPath = std::move(path);
    }
    jni::callVoid(m_javaObject, kClass, "beginStartRecord", "()V");
}

void QzSoundRecordAndroid::playRecord(std::string path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return;
    {
        const std::lock_guard lock(m_pathMutex);
        m_playPath = std::move(path);
    }
    jni::callVoid(m_javaObject, kClass, "beginPlayRecord", "()V");
}

void QzSoundRecordAndroid::stopRecord() {
    QzSoundRecord::stopRecord();
    jni::callVoid(m_javaObject, kClass, "stopRecord", "()V");
}

void QzSoundRecordAndroid::stopPlay() {
    QzSoundRecord::stopPlay();
    jni::callVoid(m_javaObject, kClass, "stopPlay", "()V");
}

void QzSoundRecordAndroid::beginStartRecord() {
    jni::callVoid(m_javaObject, kClass, "startRecord", kStringToVoid, {recordPath()});
}

void QzSoundRecordAndroid::beginPlayRecord() {
    jni::callVoid(m_javaObject, kClass, "playRecord", kStringToVoid, {playPath()});
}

std::string QzSoundRecordAndroid::recordPath() const {
    const std::lock_guard lock(m_pathMutex);
    return m_recordPath;
}

std::string QzSoundRecordAndroid::playPath() const {
    const std::lock_guard lock(m_pathMutex);
    return m_playPath;
}

}  // namespace zavolo

extern "C" {

JNIEXPORT void JNICALL Java_com_vemlo_recorder_SpeexControl_noticeBeginStartRecord(JNIEnv*, jobject) {
    zavolo::runJavaExport("SpeexControl::noticeBeginStartRecord", [] {
        zavolo::QzSoundRecordAndroid::answerHandShake(&zavolo::QzSoundRecordAndroid::beginStartRecord);
    });
}

JNIEXPORT void JNICALL Java_com_vemlo_recorder_SpeexControl_noticeBeginPlayRecord(JNIEnv*, jobject) {
    zavolo::runJavaExport("SpeexControl::noticeBeginPlayRecord", [] {
        zavolo::QzSoundRecordAndroid::answerHandShake(&zavolo::QzSoundRecordAndroid::beginPlayRecord);
    });
}

JNIEXPORT void JNICALL Java_com_vemlo_recorder_SpeexControl_noticeRecordFinish(JNIEnv* env, jobject, jstring path) {
    zavolo::postJavaReport("SpeexControl::noticeRecordFinish", [&] {
        return new zavolo::QzSoundRecordRunLoopParams(engine::jni::toUtf8(env, path),
                                                      zavolo::QzSoundRecord::getInstance());
    });
}

}  // extern "C"
