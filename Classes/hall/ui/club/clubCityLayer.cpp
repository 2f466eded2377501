/*
 * Lays the province list out under a title bar and passes the chosen code to the opener's
 * callback. Choosing and cancelling both end with the overlay leaving its parent, but only
 * choosing calls the callback. A missing callback makes the setup fail, so the click path can call
 * it unchecked.
 */
#include "hall/ui/club/clubCityLayer.h"

#include "core/Languages.h"
#include "core/view/TopBar.h"
#include "engine/scene/Director.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Widget.h"
#include "hall/ui/club/clubcityList.h"

namespace zavolo {
namespace {

constexpr int kBarZ = 2;
constexpr int kListZ = 1;

}  // namespace

clubCityLayer* clubCityLayer::create(Result result) {
    auto* layer = new clubCityLayer();
    if (!layer->initWithCallBack(std::move(result))) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

clubCityLayer::~clubCityLayer() = default;

bool clubCityLayer::initWithCallBack(Result result) {
    if (!ViewBase::init() || !result)
        return false;
    m_result = std::move(result);
    Node* root = loadLayout(kLayout);
    if (!root)
        return false;
    addChild(root);
    Node* bar = child<Node>(root, "imgTopBack");
    if (!bar)
        return false;
    bar->setZ(kBarZ);
    TopBar top(*bar, TopBar::kSocialNames);
    top.setTitle(text("ClubRegionTitle"));

    const Size visible = director().visibleSize();
    m_list = clubcityList::create({visible.width, visible.height - bar->contentSize().height});
    if (!m_list)
        return false;
    m_list->setPosition(0, 0);
    m_list->addTouchCityItemHandle([this](const char* code) { cityItemClickCallBack(code); });
    root->addChild(m_list, kListZ);
    // Back gets its own handler here because the overlay is a child of its opener's screen and has
    // to remove only itself.
    top.addBackWord([this] { returnToBack(); }, text("Cancel"));
    return true;
}

void clubCityLayer::returnToBack() {
    removeFromParent();
}

void clubCityLayer::cityItemClickCallBack(const char* code) {
    // The callback may itself take this overlay off its parent. The extra reference keeps the
    // object, and the callback stored in it, alive until the last line has run.
    RefPtr<clubCityLayer> keep(this);
    m_result(code);
    removeFromParent();
}

}  // namespace zavolo
