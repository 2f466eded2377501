/*
 * Builds a two-choice menu from a layout and turns each tap into a call of the owner's close
 * callback. The two buttons then go on to open their view, while a tap on the back panel only
 * closes. The callback is stored by initWithTarget before the taps are wired, and the menu does
 * not remove itself.
 */
#include "hall/ui/club/ClubFunLayer.h"

#include "core/Languages.h"
#include "core/view/ViewManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutLoader.h"

namespace zavolo {

ClubFunLayer* ClubFunLayer::create(std::function<void()> onClose) {
    auto* layer = new ClubFunLayer();
    // A layer that failed to build has not been autoreleased yet, so it is deleted here and the
    // caller gets null.
    if (!layer->initWithTarget(std::move(onClose))) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

ClubFunLayer::~ClubFunLayer() = default;

bool ClubFunLayer::initWithTarget(std::function<void()> onClose) {
    if (!Layer::init())
        return false;
    m_onClose = std::move(onClose);
    Node* root = loadLayout(kLayout);
    if (!root)
        return false;
    addChild(root);

    auto* create = child<Button>(root, "btnCreateClub");
    auto* join = child<Button>(root, "btnIntoClub");
    auto* back = child<Layout>(root, "panelBack");
    if (!create || !join || !back)
        return false;
    create->setTitleText(text("ClubNewClub"));
    create->onClick([this] { onClickCreateClub(); });
    join->setTitleText(text("CulbJoinClub"));
    join->onClick([this] { onClickIntoClub(); });
    back->onClick([this] { onClickBack(); });
    return true;
}

void ClubFunLayer::onClickCreateClub() {
    openAfterClosing("CreateClubView");
}

void ClubFunLayer::onClickIntoClub() {
    openAfterClosing("JoinClubView");
}

void ClubFunLayer::onClickBack() {
    if (m_onClose)
        m_onClose();
}

// The owner may remove the menu as it closes, so what the choice needs is taken first.
void ClubFunLayer::openAfterClosing(const char* view) {
    // Holds the layer until this function returns, even if the callback drops the owner's last
    // reference to it.
    RefPtr<ClubFunLayer> keep(this);
    onClickBack();
    ViewManager::getInstance()->GotoView(view, ViewManager::Default, kSeconds);
}

}  // namespace zavolo
