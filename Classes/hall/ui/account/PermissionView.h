#pragma once

#include "core/view/ViewBase.h"

namespace zavolo {

// "PermissionView": a page with only its title, the game's name, and two ways back: the arrow and the word "Done"
// beside it. Nothing opens it but its name; it holds nothing and sends nothing. GL thread only.
class PermissionView : public ViewBase {
public:
    static constexpr const char* kLayout = "res/EmptyPage.csb";
    static constexpr int kPageTag = 1;
    static constexpr int kTitleTag = 21;

    static PermissionView* create();

    bool init() override;
};

}  // namespace zavolo
