/*
 * Puts the category names into the layout's labels at set-up and slides the panel in and out over
 * the left edge. The set-up parks the root one panel width to the left and makes a tap on it close
 * the panel; both slides call actionFinished when they end.
 */
#include "table/panels/UIHandPatterns.h"

#include "core/util/Format.h"
#include "core/view/PanelAnimations.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "table/panels/PanelText.h"

namespace zavolo {

using Edge = SlideAnimation::Edge;

UIHandPatterns* UIHandPatterns::create(Layout* layout) {
    if (!layout)
        return nullptr;
    auto* panel = make<UIHandPatterns>();
    if (panel)
        panel->initRootNode(layout);
    return panel;
}

void UIHandPatterns::delayInit() {
    Layout* root = getRootLayout();
    if (!root)
        return;
    child<ImageView>(root, "img_bg");
    for (int i = 0; i < kCategoryCount; ++i) {
        if (auto* name = child<Text>(root, formatText("txt_word_%d", i)))
            name->setString(panel_text::word(kCategoryKeys[i]));
    }
    root->setPosition(-root->contentSize().width, 0);
    // Nothing on the panel takes touches of its own, so that a tap anywhere on it closes it.
    root->setTouchEnabled(true);
    root->onClick([this] { hidden(); });
}

void UIHandPatterns::actionShow(void* /*data*/) {
    SlideAnimation::open(*getRootLayout(), Edge::Left, [this] { actionFinished(); });
}

void UIHandPatterns::actionHidden() {
    SlideAnimation::close(*getRootLayout(), Edge::Left, [this] {
        actionFinished();
        // Hidden only when the slide is over, or nothing of the closing would be seen.
        getRootLayout()->setVisible(false);
    });
}

}  // namespace zavolo
