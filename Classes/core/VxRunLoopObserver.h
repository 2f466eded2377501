#pragma once

namespace zavolo {

// One task that another thread hands to the GL thread through VxRunLoop. A task carries copies of everything that
// operate() needs. A plain task belongs to the run loop once posted and is deleted after it ran; a counted task (one
// that derives from Ref first and from this class second) is retained while pending and released after it ran.
class VxRunLoopObserver {
public:
    VxRunLoopObserver() = default;
    VxRunLoopObserver(const VxRunLoopObserver&) = default;
    VxRunLoopObserver& operator=(const VxRunLoopObserver&) = default;
    virtual ~VxRunLoopObserver();

    // Runs once, on the GL thread.
    virtual void operate();
};

}  // namespace zavolo
