#pragma once

#include <string>
#include <vector>

#include "core/Zavolo.h"
#include "engine/ui/ListView.h"

namespace zavolo {

// What the lists of announced games do alike (the game list and the game-start notice list): the bouncing list that
// fills them, the check of every second, and taking a row out without moving the rest. GL thread only.
struct GameRows {
    // A bouncing list of `size`, at the origin of `layer`, added to it.
    static ListView* addList(Node& layer, Size size);

    // Each row of kind `Row` shows its time left; `remove` gets those whose time is up. The rows are walked from a
    // copy, so that `remove` may take them out.
    template <class Row, class Remove>
    static void checkClosed(ListView& list, Remove remove) {
        std::vector<RefPtr<Row>> rows;
        for (int index = 0; index < list.itemCount(); ++index) {
            if (auto* row = dynamic_cast<Row*>(list.item(index)))
                rows.emplace_back(row);
        }
        for (const RefPtr<Row>& row : rows) {
            if (row->checkGameClose())
                remove(row.get());
        }
    }

    // Takes `row` out of `list` so that the rows above it keep their place on the screen; false when it is not there.
    static bool removeKeepingPlace(ListView& list, Node& row);
    // Forgets the stored game of `row` and takes the row out of `list` as removeKeepingPlace does.
    static bool removeWithStored(ListView& list, Node& row, const std::string& dataKey);
};

}  // namespace zavolo
