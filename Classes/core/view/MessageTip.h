#pragma once

#include <string>
#include <vector>

#include "core/Zavolo.h"
#include "engine/math/Geometry.h"
#include "engine/scene/Scene.h"

namespace engine {
class ImageView;
class Layout;
class Text;
class TouchListener;
}  // namespace engine

namespace zavolo {

// Short texts shown one after the other in a panel that drops in at the top of the current view; the panel goes
// when no text is left. Texts that come while a panel is up wait in one queue that every panel shares, first in,
// first out; each stays (its bytes ÷ 5) + 5 seconds, and one too long for the panel's two lines ends in "...". The
// panel belongs to the view that was current when it came, as the child "MessageTip_Key", and waits with that view
// while another covers it. The player can push it up out of the way or pull it back down; touches still reach the view
// beneath. GL thread only.
class MessageTip : public Layer {
public:
    static constexpr const char* kKey = "MessageTip_Key";
    static constexpr int kZOrder = 1000;

    // Shows `text` on the current view, or queues it behind the texts of a panel that is up there. With no current
    // view the text waits in the queue for the next panel.
    static void Show(std::string text);
    static bool IsShow();

    MessageTip() = default;
    ~MessageTip() override;

    bool initWithNormal(std::string text);
    // Rolls the next queued text in, or takes the panel away when none is left.
    void updateMessageTip();
    // Moves the panel by one step of a drag, between its resting place and its highest.
    void updateMoveTip(float dy);
    // Slides the panel out and takes the tip off its view.
    void hide();
    // Forgets the panel and its text and stops listening to touches.
    void clean();

private:
    static std::vector<std::string> m_txtTipList;

    void listenToTouches();

    Layout* m_panel = nullptr;
    Text* m_text = nullptr;
    ImageView* m_icon = nullptr;
    Vec2 m_touchPoint;
    float m_topLimit = 1310;
    float m_restPosition = 1224;
    // Before any drag a release leaves the panel where it rests.
    bool m_lastMoveDown = true;
    RefPtr<TouchListener> m_touchListener;
};

}  // namespace zavolo
