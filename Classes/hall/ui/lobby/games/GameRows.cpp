#include "hall/ui/lobby/games/GameRows.h"

namespace zavolo {

bool GameRows::removeKeepingPlace(ListView& list, Node& row) {
    const int index = list.indexOf(&row);
    if (index < 0)
        return false;
    const float height = row.contentSize().height;
    const Size inner = list.innerContainerSize();
    const Vec2 position = list.innerContainerPosition();
    if (Node* removed = list.removeItem(index))
        removed->cleanup();
    list.setInnerContainerSize({inner.width, inner.height - height});
    list.setInnerContainerPosition(position);
    return true;
}

}  // namespace zavolo
