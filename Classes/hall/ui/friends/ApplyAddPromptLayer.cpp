/*
 * Shows a name and a line of text, and starts its one-shot close timer during setup, so the owner
 * has to set the close handler before that second is over.
 */
#include "hall/ui/friends/ApplyAddPromptLayer.h"

#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"

namespace zavolo {

ApplyAddPromptLayer* ApplyAddPromptLayer::create() {
    return make<ApplyAddPromptLayer>();
}

bool ApplyAddPromptLayer::init() {
    if (!Layer::init())
        return false;
    m_root = loadLayout(kLayout);
    if (!m_root)
        return false;
    scheduleOnce("close", kCloseSeconds, [this] { closeView(); });
    addChild(m_root);
    return true;
}

void ApplyAddPromptLayer::initPromptInfo(const char* /*icon*/, const char* name, const char* prompt) {
    if (auto* nameText = child<Text>(m_root, "tfName"))
        nameText->setString(name);
    if (auto* promptText = child<Text>(m_root, "tfPrompt"))
        promptText->setString(prompt);
}

void ApplyAddPromptLayer::closeView() {
    // Without a handler nothing happens here and the prompt stays up, as the timer does not run
    // again.
    if (m_onClose)
        m_onClose();
}

}  // namespace zavolo
