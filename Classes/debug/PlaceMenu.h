#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/ui/LabelItem.h"
#include "engine/ui/Menu.h"

namespace zavolo {

// Collects text buttons into one menu and lines them up as a single column at an edge or the centre of the
// 750 x 1334 design canvas. The menu stays at (0, 0), so the items' positions are canvas coordinates on a screen
// that covers the canvas. The placer holds the menu and its items for the life of the process; a screen shows the
// menu by taking it as its child, and only one screen can show it at a time. Items are never removed. GL thread only.
class PlaceMenu : public Singleton<PlaceMenu> {
public:
    static constexpr Size kCanvas{750, 1334};

    // Design points: top, right, bottom, left.
    struct Padding {
        float top = 0;
        float right = 0;
        float bottom = 0;
        float left = 0;

        constexpr Padding() = default;
        constexpr explicit Padding(float all) : top(all), right(all), bottom(all), left(all) {}
        constexpr Padding(float vertical, float horizontal)
            : top(vertical), right(horizontal), bottom(vertical), left(horizontal) {}
        constexpr Padding(float top, float right, float bottom, float left)
            : top(top), right(right), bottom(bottom), left(left) {}
    };

    enum Horizontal : int { Left = 0, HCentre = 1, Right = 2 };
    enum Vertical : int { Top = 0, VCentre = 1, Bottom = 2 };

    PlaceMenu();

    // Appends an item in the default menu font that calls `onClick` with itself when it is activated.
    void addMenuItem(const std::string& text, const std::function<void(Ref* sender)>& onClick);
    // The first item that shows `text`, or null.
    LabelItem* findMenuItem(const std::string& text) const;
    // Lays every item out as a column: each spaced by the first item's height, whatever its own.
    void placeOrder(Horizontal horizontal, Vertical vertical, const Padding& padding);

    Menu* getMenu() const { return m_menu.get(); }

private:
    std::vector<RefPtr<LabelItem>> m_items;
    RefPtr<Menu> m_menu;
};

}  // namespace zavolo
