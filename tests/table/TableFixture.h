#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/Zavolo.h"
#include "protocol/records/GameOperate.h"
#include "table/TableChair.h"
#include "table/UICenterPort.h"
#include "table/UIMyOperate.h"
#include "tests/support/EngineTest.h"

namespace zavolo {

// The real table layout on the stage with what the seats' half of the table makes on it: nine seats, one on each
// site layout with chair = site, the pot in the centre and the action bar, each as the table view builds them. The
// actions that the bar takes are kept.
class TableFixture : public EngineTest {
protected:
    TableFixture();
    ~TableFixture() override;

    TableChair& seat(int chair) { return *seats[chair]; }
    Layout& siteLayout(int site) { return *sites[site]; }
    // Seats a player at `chair` with `stack`, the viewer when `mine`.
    void sitDown(int chair, int playerId, const std::string& name, int stack, bool mine = false, bool playing = false);
    // A turn of the viewer, with the usual numbers.
    static UIMyOperate::MyOperateData turn(int callAmount, int ownStack, int pot = 100);

    RefPtr<Layout> root;
    std::vector<RefPtr<Layout>> sites;
    std::vector<RefPtr<TableChair>> seats;
    RefPtr<UICenterPort> centre;
    RefPtr<UIMyOperate> bar;
    std::vector<std::pair<GameOperate::GameOptType, int>> actions;
    int standUps = 0;
    std::vector<bool> ownSeatShown;
};

}  // namespace zavolo
