/*
 * Runs the layer's set-up and reads the handed object as a ViewData bag.
 */
#include "core/view/ViewBase.h"

#include "core/view/ViewData.h"

namespace zavolo {

ViewBase::~ViewBase() = default;

bool ViewBase::init() {
    return Layer::init();
}

ViewData* ViewBase::viewData() const {
    return dynamic_cast<ViewData*>(handedData());
}

}  // namespace zavolo
