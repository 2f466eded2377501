/*
 * Writes a message into the txt_content label and hides it again through one timer under kHideKey,
 * which removes itself the first time it fires.
 */
#include "table/UIGameTooltip.h"

#include "engine/ui/Text.h"

namespace zavolo {

UIGameTooltip* UIGameTooltip::create(Layout* layout) {
    if (!layout)
        return nullptr;
    auto* tooltip = make<UIGameTooltip>();
    if (tooltip)
        tooltip->initRootNode(layout);
    return tooltip;
}

void UIGameTooltip::delayInit() {
    m_content = child<Text>(getRootLayout(), "txt_content");
}

void UIGameTooltip::actionShow(void* /*data*/) {
    getRootLayout()->setVisible(true);
    actionFinished();
}

void UIGameTooltip::actionHidden() {
    getRootLayout()->setVisible(false);
    actionFinished();
}

void UIGameTooltip::addTooltip(const std::string& text) {
    show(nullptr);
    // The old timer goes first, so a message that arrives two seconds after another still gets its
    // own full three.
    unschedule(kHideKey);
    if (m_content)
        m_content->setString(text);
    schedule(kHideKey, {.interval = kSeconds, .delay = 0, .repeat = Timing::kForever}, [this](float) {
        unschedule(kHideKey);
        hidden();
    });
}

}  // namespace zavolo
