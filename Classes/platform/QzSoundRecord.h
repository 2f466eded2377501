#pragma once

namespace zavolo {

// The voice recorder bridge as the program sees it: the device's recorder records and plays the short voice clips of
// the chat. A device's own bridge derives from it and passes each request on to the Java side's recorder; without
// one nothing records or plays, so there is nothing to stop. One instance, made on the first call and kept until the
// process ends. GL thread.
class QzSoundRecord {
public:
    static QzSoundRecord* getInstance();

    QzSoundRecord(const QzSoundRecord&) = delete;
    QzSoundRecord& operator=(const QzSoundRecord&) = delete;
    virtual ~QzSoundRecord() = default;

    // Stops a recording in progress, and the clip that is playing; each says so in the log.
    virtual void stopRecord();
    virtual void stopPlay();

protected:
    QzSoundRecord() = default;
};

}  // namespace zavolo
