// The picture pager at the top of the club detail screen: one page for each of the club's wall pictures, as the
// picture wall hands them over and as the owner adds and deletes them, or a placeholder page while there is none;
// dots under the pictures say which page is shown while there are two or more.
#include <algorithm>

#include "core/view/ViewData.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"
#include "hall/ui/club/ClubInfoLayer.h"
#include "net/pictures/ImageWall.h"

namespace zavolo {
namespace {

constexpr const char* kDotPicture = "res/ui/club/page_dot.png";
constexpr Color kDotSelected = Color::rgb(110, 94, 142);
constexpr Color kDotOther = Color::rgb(255, 255, 255);
constexpr int kDotsZ = 5;

}  // namespace

void ClubInfoLayer::initPager() {
    m_pager->setDirection(ScrollDirection::Horizontal);
    m_pager->setScrollBarEnabled(false);
    m_dots = make<Node>();
    m_dots->setAnchor({0.5F, 0});
    m_pager->parent()->addChild(m_dots, kDotsZ);
    m_pager->onPageTurn([this](int) { placeIndicator(); });
    placeIndicator();
}

// The wall answers a screen once for a club until the screen is cleaned from it, so that a club shown again, or
// another, gets its pictures.
void ClubInfoLayer::loadPictures() {
    ImageWall::clean(this);
    ImageWall::addImage(m_clubID, ImageTypeClub, this, &ClubInfoLayer::addBackPict);
}

void ClubInfoLayer::cleanPictures() {
    ImageWall::clean(this);
    m_pager->removeAllPages();
    m_pictures.clear();
    placeIndicator();
}

void ClubInfoLayer::reflashBackGroup() {
    int placeholder = -1;
    for (int at = 0; at < m_pager->pageCount(); ++at) {
        if (m_pager->page(at)->name() == kPlaceholderName)
            placeholder = at;
    }
    if (!m_pictures.empty() && placeholder >= 0) {
        m_pager->removePage(placeholder);
    } else if (m_pictures.empty() && placeholder < 0) {
        Node* page = makePicturePage(0, kPlaceholderPicture, nullptr);
        page->setName(kPlaceholderName);
        m_pager->addPage(page);
    }
}

void ClubInfoLayer::addBackPict(int pictID, const std::string& path) {
    const bool known =
        std::ranges::any_of(m_pictures, [pictID](const Button* picture) { return picture->tag() == pictID; });
    if (known)
        return;
    Button* button = nullptr;
    m_pager->addPage(makePicturePage(pictID, path, &button));
    m_pictures.push_back(button);
    reflashBackGroup();
    placeIndicator();
}

void ClubInfoLayer::addBackPictCallBack(const Payload& payload) {
    const auto* added = payload.object<ViewData>();
    if (added && added->getInt("clubID") == m_clubID)
        addBackPict(added->getInt("pictID"), added->getString("pictPath"));
}

void ClubInfoLayer::delBackPictCallBack(const Payload& payload) {
    const auto* deleted = payload.object<ViewData>();
    if (!deleted || deleted->getInt("clubID") != m_clubID)
        return;
    const int pictID = deleted->getInt("pictID");
    for (std::size_t at = 0; at < m_pictures.size(); ++at) {
        if (m_pictures[at]->tag() != pictID)
            continue;
        m_pictures.erase(m_pictures.begin() + static_cast<std::ptrdiff_t>(at));
        if (Node* page = m_pager->page(static_cast<int>(at)); page && page->tag() == pictID)
            m_pager->removePage(static_cast<int>(at));
        break;
    }
    reflashBackGroup();
    placeIndicator();
}

// A page of the pager's size, filled by a button that shows the picture and does nothing.
Node* ClubInfoLayer::makePicturePage(int tag, const std::string& picture, Button** button) {
    const Size size = m_pager->contentSize();
    auto* page = make<Layout>();
    page->setContentSize(size);
    page->setTag(tag);
    page->setClipsChildren(true);
    auto* shown = make<Button>();
    shown->setPictures(picture, picture);
    shown->setPressedZoom(0);
    shown->setSwallowTouches(false);
    shown->setTag(tag);
    shown->setAnchor({0.5F, 0.5F});
    // The picture covers the page and keeps its shape; the page cuts off what stands over.
    const Size own = shown->contentSize();
    if (own.width > 0 && own.height > 0)
        shown->setScale(std::max(size.width / own.width, size.height / own.height));
    shown->setPosition(size.width / 2, size.height / 2);
    page->addChild(shown);
    if (button)
        *button = shown;
    return page;
}

// The dots stand out of sight unless two or more pictures are shown.
void ClubInfoLayer::placeIndicator() {
    if (!m_dots)
        return;
    m_dots->removeAllChildren();
    const int count = static_cast<int>(m_pictures.size());
    const Vec2 pager = m_pager->position();
    const float y = count >= 2 ? kIndicatorY : kIndicatorHiddenY;
    m_dots->setVisible(count >= 2);
    m_dots->setContentSize({kIndicatorSpacing * static_cast<float>(std::max(count, 1)), kIndicatorSpacing});
    m_dots->setPosition(pager.x + m_pager->contentSize().width / 2, pager.y + y);
    for (int at = 0; at < count; ++at) {
        auto* dot = make<ImageView>(kDotPicture);
        dot->setTint(at == m_pager->currentPage() ? kDotSelected : kDotOther);
        dot->setPosition(kIndicatorSpacing * (static_cast<float>(at) + 0.5F), kIndicatorSpacing / 2);
        m_dots->addChild(dot);
    }
}

}  // namespace zavolo
