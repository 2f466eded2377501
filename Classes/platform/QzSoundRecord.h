#pragma once

#include <functional>
#include <string>

#include "core/Zavolo.h"
#include "engine/base/Bytes.h"

namespace zavolo {

// The chat's voice clips: the device records into a file and plays a file back, and the end of each recording comes
// back to the callback given to startRecord, once. Two file functions move a clip's bytes. This base records and plays
// nothing and says so in the log when asked to stop; a device's own bridge derives from it and speaks to the Java
// side's recorder. One instance, made on first use and kept until the engine stops. GL thread, but for getInstance().
class QzSoundRecord {
public:
    using FinishCallback = std::function<void(const char* path)>;

    static QzSoundRecord* getInstance();

    QzSoundRecord(const QzSoundRecord&) = delete;
    QzSoundRecord& operator=(const QzSoundRecord&) = delete;
    virtual ~QzSoundRecord() = default;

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

    // The file's bytes; none when it cannot be read.
    static engine::Bytes readFromStreamFile(const char* path);
    // Replaces the file at `path` with `length` bytes, making its folder; writes nothing when it cannot open it.
    static void writeToStreamFile(unsigned char* data, const char* path, long length);

protected:
    QzSoundRecord() = default;

private:
    FinishCallback m_finishCallBack;
};

}  // namespace zavolo
