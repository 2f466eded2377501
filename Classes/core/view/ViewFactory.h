#pragma once

#include <string_view>
#include <vector>

#include "core/view/IViewFactory.h"

namespace zavolo {

// Turns a view name into a new view: every screen that can be opened by name has a row here. Start-up installs one
// into ViewManager before the first view opens. A name that no row holds, matched byte for byte, is logged and makes
// nothing. GL thread only.
class ViewFactory : public IViewFactory {
public:
    ViewFactory() = default;

    ViewBase* GetView(std::string name, Ref* data) override;

    // The names that make a view, in the order of the rows.
    static std::vector<std::string_view> viewNames();
};

}  // namespace zavolo
