/*
 * Builds an avatar from a clipper, a placeholder or fetched picture, a border and a download
 * label. Each change of data shows a placeholder first and then asks the icon cache, which answers
 * through the two image callbacks. Every picture change goes through reloadTexture, which clears
 * the earlier layers. The stencil's size, taken at init, becomes the view's size, and all layers
 * are laid out from it.
 */
#include "net/pictures/IconView.h"

#include "engine/base/Services.h"
#include "engine/scene/Clipper.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "net/pictures/IconCenter.h"

namespace zavolo {
namespace {

constexpr float kDownloadingFontSize = 30;
constexpr float kDownloadingY = 20;
constexpr Color kDownloadingColor{166, 166, 166, 255};
constexpr int kBorderZ = 1;
constexpr int kDownloadingZ = 10;

}  // namespace

IconView* IconView::create(const IconData& data, const std::string& stencil) {
    RefPtr<IconView> view = makeRef<IconView>();
    if (!view->initWithData(data, stencil))
        return nullptr;
    // The autorelease pool takes over the reference that leak lets go of, so a caller has to add
    // the view to a parent or retain it before the pool drains. On a failed init the RefPtr frees
    // the view instead.
    view->autorelease();
    return view.leak();
}

IconView* IconView::create(const IconData& data) {
    return create(data, "");
}

IconView* IconView::createInPlaceOf(Node& place, const IconData& data) {
    place.setVisible(false);
    IconView* picture = create(data);
    if (!picture || !place.parent())
        return nullptr;
    const Size size = picture->contentSize();
    // The view is as large as its stencil: a 90 by 60 place and a 120 by 120 stencil give scales
    // of 0.75 and 0.5.
    picture->setScale(place.contentSize().width / size.width, place.contentSize().height / size.height);
    picture->setPosition(place.position());
    place.parent()->addChild(picture, place.z());
    return picture;
}

IconView* IconView::create() {
    return create({.id = 0, .type = IconTypeUser, .path = ""});
}

IconView* IconView::addInPlaceOf(Node& parent, const Node& place, const IconData& data) {
    IconView* avatar = create();
    if (!avatar)
        return nullptr;
    // One factor, from the widths alone: a place 60 wide and a stencil 120 wide give 0.5, whatever
    // the place's height.
    avatar->setScale(place.contentSize().width / avatar->contentSize().width);
    avatar->setPosition(place.position());
    parent.addChild(avatar);
    avatar->updateIcon(data);
    return avatar;
}

IconView::~IconView() {
    // The cache is looked up and not made here, since an avatar may go when there is none.
    if (auto* center = Services::find<IconCenter>())
        center->cancleCallback(this);
}

bool IconView::initWithData(const IconData& data, const std::string& stencil) {
    if (!Widget::init())
        return false;
    m_stencil = stencil.empty() ? kDefaultStencil : stencil;

    auto* shape = make<Sprite>(m_stencil);
    shape->setAnchor({0.5F, 0.5F});
    // With its anchor in the middle, half its size puts the stencil's lower left corner at the
    // clipper's origin, so that pictures centred at half of m_size lie right on it.
    shape->setPosition(shape->contentSize().width / 2, shape->contentSize().height / 2);
    m_clipper = make<Clipper>(shape);
    m_clipper->setInverted(false);
    m_clipper->setAlphaThreshold(0);
    m_clipper->setAnchor({0, 0});
    m_clipper->setPosition(0, 0);
    addChild(m_clipper, 0);

    m_size = shape->contentSize();
    setContentSize(m_size);
    setAnchor({0.5F, 0.5F});
    // Comes last because it needs m_clipper and m_size, and a cached picture may already be put in
    // place during this call.
    updateIcon(data);
    return true;
}

void IconView::updateIcon(const IconData& data) {
    m_iconId = data.id;
    m_iconType = data.type;
    // Whatever the view waited for before is no longer its picture.
    removeDownloadingLabel();
    // The placeholder has to go in before the request: a cached picture arrives inside
    // sendGetImage and would otherwise be replaced by it.
    reloadTexture(data.path.empty() ? IconCenter::getDefaultIcon(m_iconType) : data.path, true);
    if (m_iconId <= 0) {
        // Nobody to show: a picture still on its way for the earlier request must not land here.
        if (auto* center = Services::find<IconCenter>())
            center->cancleCallback(this);
        return;
    }
    IconCenter::getInstance()->sendGetImage(m_iconId, m_iconType, this, &IconView::onImageDownloadCallback,
                                            &IconView::onImageStartDownload);
}

void IconView::resetIcon(const std::string& path) {
    // The id stays as it was, so iconId() still names the earlier user or club.
    IconCenter::getInstance()->cancleCallback(this);
    removeDownloadingLabel();
    reloadTexture(path.empty() ? IconCenter::getDefaultIcon(m_iconType) : path, true);
}

void IconView::reloadTexture(const std::string& path, bool isDefault) {
    if (!m_clipper || path.empty())
        return;
    m_clipper->removeAllChildren();
    removeChildByName(kDefaultIconName);
    removeChildByName(kBorderName);
    const Vec2 centre{m_size.width / 2, m_size.height / 2};

    // An unclipped placeholder is a child of the view itself and keeps its own size; it gets no
    // border.
    if (isDefault && !m_defaultIconClipping) {
        auto* placeholder = make<ImageView>(path);
        placeholder->setName(kDefaultIconName);
        placeholder->setPosition(centre);
        addChild(placeholder, 0);
        return;
    }
    auto* picture = make<ImageView>(path);
    picture->setContentSize(m_size);
    picture->setPosition(centre);
    m_clipper->addChild(picture);
    if (isDefault)
        return;
    auto* border = make<ImageView>(kBorder);
    border->setName(kBorderName);
    // The width's share is added to both sides: a 100 by 100 picture has a 103.6 by 103.6 border,
    // standing out 1.8 on each edge.
    const float margin = kBorderMargin * m_size.width;
    border->setContentSize({m_size.width + margin, m_size.height + margin});
    border->setPosition(centre);
    addChild(border, kBorderZ);
}

void IconView::onImageStartDownload() {
    if (!m_clipper)
        return;
    // Keeps a second start from stacking two labels.
    removeDownloadingLabel();
    auto* label = Text::create(kDownloadingText, "Inter", kDownloadingFontSize);
    label->setTag(kDownloadingTag);
    label->setName(kDownloadingName);
    label->setPosition(m_size.width / 2, kDownloadingY);
    label->setTextColor(kDownloadingColor);
    addChild(label, kDownloadingZ);
}

void IconView::onImageDownloadCallback(bool ok, const std::string& path) {
    removeDownloadingLabel();
    // On failure the placeholder simply stays.
    if (ok)
        reloadTexture(path, false);
}

void IconView::removeDownloadingLabel() {
    // The cast gives null when there is no label, so this may be called at any time.
    if (auto* label = dynamic_cast<Text*>(childByName(kDownloadingName)))
        removeChild(label);
}

}  // namespace zavolo
