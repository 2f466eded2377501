#pragma once

#include "engine/scene/Node.h"

namespace engine {

// Holds menu items. It places its lower left corner whatever its anchor; the items are widgets and take their own
// taps. It can line them up in a column or a row, centred on the menu's origin.
class Menu : public Node {
public:
    Menu();
    Node* clone() const override { return cloneOf(*this); }

    void alignItemsVertically(float padding = 12);
    void alignItemsHorizontally(float padding = 12);
    // Enables or disables every item.
    void setEnabled(bool enabled);
};

}  // namespace engine
