#pragma once

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutLoader.h"
#include "tests/protocol/TableTestSupport.h"
#include "tests/support/EngineTest.h"

namespace zavolo {

// The table's layout on the stage, for the table's widgets to be made on its named parts and tapped as a player
// would. What the widgets send is kept by the recording server.
class TableLayoutFixture : public EngineTest {
protected:
    static constexpr int kCode = 482910;

    TableLayoutFixture() {
        Scene* scene = make<Scene>();
        root = loadLayout("res/texasholdem.csb");
        scene->addChild(root.get());
        director().runWithScene(scene);
        step();
    }

    Layout* part(const char* name) const { return child<Layout>(*root, name); }

    RefPtr<Node> root;
    RecordingServer server;
};

}  // namespace zavolo
