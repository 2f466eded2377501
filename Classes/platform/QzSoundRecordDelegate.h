#pragma once

namespace zavolo {

// What may be registered with the voice recorder. Finished recordings go to the callback given to startRecord, not
// to the delegates.
class QzSoundRecordDelegate {
public:
    virtual ~QzSoundRecordDelegate() = default;
    virtual void didSoundRecordFinish(const char* /*path*/) {}
};

}  // namespace zavolo
