#include "platform/QzSoundRecord.h"

#include "core/Zavolo.h"

namespace zavolo {

QzSoundRecord* QzSoundRecord::getInstance() {
    static QzSoundRecord instance;
    return &instance;
}

void QzSoundRecord::stopRecord() {
    logInfo("voice recorder: stop recording");
}

void QzSoundRecord::stopPlay() {
    logInfo("voice recorder: stop playing");
}

}  // namespace zavolo
