#include "core/view/RowTapGuard.h"

#include <cmath>

#include "engine/ui/ScrollView.h"

namespace zavolo {

bool RowTapGuard::allowsTap(const ScrollView& list) {
    const ScrollView::ScrollTouch& touch = list.scrollTouch();
    return std::abs(touch.location.y - touch.start.y) <= kSlop;
}

}  // namespace zavolo
