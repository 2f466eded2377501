#pragma once

#include <string>

#include "core/Zavolo.h"

namespace zavolo {

class ViewBase;

// Makes a view by its name, for ViewManager, which owns the one factory installed at launch. GL thread only.
class IViewFactory {
public:
    virtual ~IViewFactory() = default;

    // A new, initialised, autoreleased view, or null for a name it does not know or a view whose set-up failed.
    // `data` is what the manager will hand to the view; most views read it only when they enter the scene.
    virtual ViewBase* GetView(std::string name, Ref* data) = 0;
};

}  // namespace zavolo
