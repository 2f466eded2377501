#pragma once

#include "tests/table/TableViewFixture.h"

namespace zavolo {

// The table view with its panels: finds a panel by its class, and leaves the table so that the next one opened is
// the only one the table-game manager knows.
class PanelsFixture : public TableViewFixture {
protected:
    template <class Panel>
    Panel* panel() const {
        for (const RefPtr<Node>& node : view->children()) {
            if (auto* found = dynamic_cast<Panel*>(node.get()))
                return found;
        }
        return nullptr;
    }

    void leaveTable() {
        ViewManager::getInstance()->Back(ViewManager::Default, 0);
        view = nullptr;
        step(3);
    }
};

}  // namespace zavolo
