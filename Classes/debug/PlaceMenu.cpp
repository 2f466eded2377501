#include "debug/PlaceMenu.h"

namespace zavolo {
namespace {

// The column's x and the items' horizontal anchor.
std::pair<float, float> columnX(PlaceMenu::Horizontal horizontal, const PlaceMenu::Padding& padding) {
    switch (horizontal) {
        case PlaceMenu::Left:
            return {padding.left, 0};
        case PlaceMenu::HCentre:
            return {PlaceMenu::kCanvas.width / 2, 0.5F};
        case PlaceMenu::Right:
            return {PlaceMenu::kCanvas.width - padding.right, 1};
    }
    return {0, 0.5F};
}

// The first item's centre; the others follow below it, one height apart.
float firstY(PlaceMenu::Vertical vertical, const PlaceMenu::Padding& padding, float height, int count) {
    switch (vertical) {
        case PlaceMenu::Top:
            // A whole item below the padding, so that the first item's top edge lies half an item under it.
            return PlaceMenu::kCanvas.height - height - padding.top;
        case PlaceMenu::VCentre:
            return PlaceMenu::kCanvas.height / 2 + static_cast<float>(count) * height / 2 - height / 2;
        case PlaceMenu::Bottom:
            return static_cast<float>(count) * height - height / 2 + padding.bottom;
    }
    return 0;
}

}  // namespace

PlaceMenu::PlaceMenu() : m_menu(makeRef<Menu>()) {
    m_menu->setPosition(0, 0);
}

void PlaceMenu::addMenuItem(const std::string& text, const std::function<void(Ref* sender)>& onClick) {
    auto item = makeRef<LabelItem>(text);
    item->setCallback([onClick](MenuItem& sender) {
        if (onClick)
            onClick(&sender);
    });
    m_menu->addChild(item.get());
    m_items.push_back(std::move(item));
}

LabelItem* PlaceMenu::findMenuItem(const std::string& text) const {
    for (const RefPtr<LabelItem>& item : m_items) {
        if (item->string() == text)
            return item.get();
    }
    return nullptr;
}

void PlaceMenu::placeOrder(Horizontal horizontal, Vertical vertical, const Padding& padding) {
    if (m_items.empty())
        return;
    const float height = m_items.front()->contentSize().height;
    const auto [x, anchorX] = columnX(horizontal, padding);
    float y = firstY(vertical, padding, height, static_cast<int>(m_items.size()));
    for (const RefPtr<LabelItem>& item : m_items) {
        item->setAnchor({anchorX, 0.5F});
        item->setPosition(x, y);
        y -= height;
    }
}

}  // namespace zavolo
