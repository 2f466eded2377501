/*
 * Asks the device plugin for keyboard reports and turns each one into a slide of the content node.
 */
#include "core/view/KeyboardLift.h"

#include "engine/action/Action.h"
#include "engine/scene/Node.h"
#include "platform/GamePlugin.h"

namespace zavolo {

void KeyboardLift::follow(Owner& screen, Node& content, Node& field, float margin) {
    GamePlugin::getInstance()->addBoardCallBackByOnetime(screen.guarded(
        [content = RefPtr<Node>(&content), field = RefPtr<Node>(&field), margin](bool visible, int keyHeight) {
            // With a keyboard 300 high, a field at y 200 and a margin of 20, y is 300 - (200 - 20)
            // = 120, which lifts the field to 320. This takes the content to rest at {0, 0}.
            const float y = GamePlugin::covers(visible, keyHeight)
                                ? static_cast<float>(keyHeight) - (field->position().y - margin)
                                : 0;
            // A slide still running from an earlier report would compete with the new one. This
            // also ends any other action on the content.
            content->stopAllActions();
            content->runAction(actions::sineOut(actions::moveTo(kSeconds, {0, y})));
        }));
}

void KeyboardLift::stop() {
    GamePlugin::getInstance()->cleanBoardCallBackByOnetime();
}

}  // namespace zavolo
