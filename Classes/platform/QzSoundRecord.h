#pragma once

#include <functional>
#include <set>
#include <string>

#include "core/VxRunLoopObserver.h"
#include "core/Zavolo.h"
#include "engine/base/Bytes.h"
#include "platform/QzSoundRecordDelegate.h"

namespace zavolo {

// The chat's voice clips: the device records into a file and plays a file back, and the end of each recording comes
// back, on the GL thread in the next frame, to the callback given to startRecord, once. Two file functions move a
// clip's bytes. This base records nothing and says so in the log when asked to stop; QzSoundRecordAndroid speaks to
// the Java recorder. One instance, made on first use and kept until the engine stops. GL thread, but for
// getInstance().
class QzSoundRecord {
public:
    using FinishCallback = std::function<void(const char* path)>;

    static QzSoundRecord* getInstance();

    QzSoundRecord(const QzSoundRecord&) = delete;
    QzSoundRecord& operator=(const QzSoundRecord&) = delete;
    virtual ~QzSoundRecord();

    // Records into `path`; keeps an earlier callback that has not been called yet.
    virtual void startRecord(std::string path);
    // The same, with the callback that hears this recording's end in place of any earlier one.
    virtual void startRecord(std::string path, const FinishCallback& callBack);
    // Plays the clip at `path` when there is a file there.
    virtual void playRecord(std::string path);
    virtual void stopRecord();
    virtual void stopPlay();
    // A recording has ended in the file at `path` ("" when nothing could be recorded): calls the callback once.
    virtual void didSoundRecordFinish(const char* path);

    // A counted delegate is retained while registered; a plain one belongs to the recorder until it is removed.
    void addDelegate(QzSoundRecordDelegate* delegate);
    void removeDelegate(QzSoundRecordDelegate* delegate);

    // The file's bytes; none when it cannot be read.
    static engine::Bytes readFromStreamFile(const char* path);
    // Replaces the file at `path` with `length` bytes, making its folder; writes nothing when it cannot open it.
    static void writeToStreamFile(unsigned char* data, const char* path, long length);

protected:
    QzSoundRecord() = default;

private:
    std::set<QzSoundRecordDelegate*> m_delegates;
    FinishCallback m_finishCallBack;
};

// A finished recording, on its way to the GL thread.
class QzSoundRecordRunLoopParams : public VxRunLoopObserver {
public:
    static constexpr const char* kMethod = "didSoundRecordFinish";

    QzSoundRecordRunLoopParams(std::string path, QzSoundRecord* recorder)
        : m_path(std::move(path)), m_recorder(recorder) {}
    void operate() override;

private:
    std::string m_path;
    std::string m_method = kMethod;
    QzSoundRecord* m_recorder;
};

}  // namespace zavolo
