#include "hall/ui/account/PermissionView.h"

#include "core/Languages.h"
#include "core/view/TopBar.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"

namespace zavolo {

PermissionView* PermissionView::create() {
    return make<PermissionView>();
}

bool PermissionView::init() {
    if (!ViewBase::init())
        return false;
    Node* page = loadLayout(kLayout);
    if (!page)
        return false;
    page->setTag(kPageTag);
    addChild(page);
    Node* bar = child<Node>(page, "img_top_bg");
    if (!bar || !dynamic_cast<Text*>(bar->childByTag(kTitleTag)))
        return false;
    TopBar top(*bar);
    top.setTitle(text("Zavolo"));
    top.addBackWord(TopBar::goBack, text("Complete"));
    return true;
}

}  // namespace zavolo
