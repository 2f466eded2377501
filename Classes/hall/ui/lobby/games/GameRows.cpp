/*
 * Adds the list to its layer and takes rows out of it, with or without the stored game behind
 * them, putting the scroll position back afterwards.
 */
#include "hall/ui/lobby/games/GameRows.h"

#include "hall/data/message/MsgDataManager.h"

namespace zavolo {

ListView* GameRows::addList(Node& layer, Size size) {
    auto* list = make<ListView>();
    list->setBounces(true);
    list->setContentSize(size);
    list->setAnchor({0, 0});
    list->setPosition(0, 0);
    layer.addChild(list);
    return list;
}

bool GameRows::removeKeepingPlace(ListView& list, Node& row) {
    const int index = list.indexOf(&row);
    if (index < 0)
        return false;
    // Height, inner size and position are read while the row is still in the list, because removal
    // can free the row and lay the list out anew.
    const float height = row.contentSize().height;
    const Size inner = list.innerContainerSize();
    const Vec2 position = list.innerContainerPosition();
    if (Node* removed = list.removeItem(index))
        removed->cleanup();
    list.setInnerContainerSize({inner.width, inner.height - height});
    list.setInnerContainerPosition(position);
    return true;
}

// The stored game goes first, and goes even when the row is not in the list; the result speaks of
// the row alone.
bool GameRows::removeWithStored(ListView& list, Node& row, const std::string& dataKey) {
    MsgDataManager::getInstance()->removeGameMsgData(dataKey);
    return removeKeepingPlace(list, row);
}

}  // namespace zavolo
