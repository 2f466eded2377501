/*
 * Lines up its children by their scaled sizes in a column or a row centred on the origin, and
 * passes enabling on to those that are widgets.
 */
#include "engine/ui/Menu.h"

#include "engine/ui/Widget.h"

namespace engine {
namespace {

Size placedSize(const Node& node) {
    return {node.contentSize().width * node.scaleX(), node.contentSize().height * node.scaleY()};
}

}  // namespace

Menu::Menu() {
    setIgnoresAnchor(true);
}

void Menu::alignItemsVertically(float padding) {
    // Starts one padding short, since n items have n - 1 gaps: two items 40 high with padding 12
    // make 92, and the column begins at 46.
    float total = -padding;
    for (const RefPtr<Node>& item : children())
        total += placedSize(*item).height + padding;
    float top = total / 2;
    for (const RefPtr<Node>& item : children()) {
        const float height = placedSize(*item).height;
        // The position is that of the anchor point: from a top of 46, height 40 and anchor 0.5
        // give 26.
        item->setPosition(0, top - height * (1 - item->anchor().y));
        top -= height + padding;
    }
}

void Menu::alignItemsHorizontally(float padding) {
    float total = -padding;
    for (const RefPtr<Node>& item : children())
        total += placedSize(*item).width + padding;
    float left = -total / 2;
    for (const RefPtr<Node>& item : children()) {
        const float width = placedSize(*item).width;
        item->setPosition(left + width * item->anchor().x, 0);
        left += width + padding;
    }
}

void Menu::setEnabled(bool enabled) {
    for (const RefPtr<Node>& item : children()) {
        if (auto* widget = dynamic_cast<Widget*>(item.get()))
            widget->setEnabled(enabled);
    }
}

}  // namespace engine
