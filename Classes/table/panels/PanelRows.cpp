/*
 * Helpers that assemble the list, rows and avatars of a panel from parts of its layout; the caller
 * still has to attach the row or avatar it gets back.
 */
#include "table/panels/PanelRows.h"

#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "net/pictures/IconView.h"

namespace zavolo::panel_rows {

ListView* makeList(Layout& area) {
    auto* list = make<ListView>();
    list->setDirection(ScrollDirection::Vertical);
    list->setBounces(true);
    list->setContentSize(area.contentSize());
    list->setAnchor({0, 0});
    list->setPosition(0, 0);
    area.addChild(list);
    return list;
}

// The row has the pattern's size, so the copied children fit at their old positions.
Layout* copyRow(const Layout& pattern, std::initializer_list<std::string_view> names) {
    auto* row = make<Layout>();
    row->setContentSize(pattern.contentSize());
    for (const std::string_view name : names) {
        if (const Node* part = child<Node>(pattern, name))
            row->addChild(part->clone());
    }
    return row;
}

IconView* avatarAt(const Node& place) {
    IconView* avatar = IconView::create();
    avatar->setPosition(place.position());
    // A 100 wide avatar in a 60 wide place is scaled by 0.6; a width of 0 skips the division.
    if (const float width = avatar->contentSize().width; width > 0)
        avatar->setScale(place.contentSize().width / width);
    return avatar;
}

}  // namespace zavolo::panel_rows
