#pragma once

#include "core/view/ViewBase.h"

namespace zavolo {

// A splash view: the loading figure and a hidden network-error line. As soon as it is shown it moves on to the
// sign-in view, coming in from the bottom.
class LoadingView : public ViewBase {
public:
    static constexpr int kArmatureTag = 0;
    static constexpr int kMessageTag = 1;

    // A new autoreleased view, or null when it could not be set up.
    static LoadingView* create();

    LoadingView() = default;
    ~LoadingView() override;

    bool init() override;
    void onEnter() override;
};

}  // namespace zavolo
