/*
 * Fills a scroll view with two headers and one tappable row for each province. The total height is
 * worked out first, because places are counted from the bottom of the inner container while the
 * content is laid from its top. A cursor then moves down through headers and rows, and a tap that
 * the guard allows passes the row's code to the handler, if one is set.
 */
#include "hall/ui/club/clubcityList.h"

#include <algorithm>

#include "core/CityDataManager.h"
#include "core/Languages.h"
#include "core/view/RowTapGuard.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace zavolo {

clubcityList* clubcityList::create(Size size) {
    auto* list = new clubcityList();
    if (!list->initWithSize(size)) {
        delete list;
        return nullptr;
    }
    list->autorelease();
    return list;
}

clubcityList::~clubcityList() = default;

bool clubcityList::initWithSize(Size size) {
    if (!ViewBase::init())
        return false;
    setContentSize(size);
    Node* root = loadLayout(kLayout);
    if (!root)
        return false;
    root->setContentSize(size);
    addChild(root);
    m_scroll = child<ScrollView>(root, "scrollCity");
    if (!m_scroll)
        return false;
    m_scroll->setContentSize(size);
    m_scroll->setScrollBarEnabled(false);
    initCityList();
    return true;
}

// From the top down: the two headers, then a row for each province in ascending code order.
void clubcityList::initCityList() {
    const CityDataManager::PlaceMap& provinces = CityDataManager::getInstance()->getProvinceDataList();
    const int count = CityDataManager::getInstance()->getProvinceCount();
    // These two are loaded only to be measured and are never added to the scene.
    const Node* header = loadLayout(kHeaderLayout);
    const Node* row = loadLayout(kRowLayout);
    const float headerHeight = header ? header->contentSize().height : 0;
    const float rowHeight = row ? row->contentSize().height : 0;
    // With headers of 40, rows of 80 and 30 provinces this is 2 * 40 + 30 * 80 = 2480. In a view
    // 1000 high the container becomes 2480; with 3 provinces 320 is wanted and 1000 is used, so
    // that short content still starts at the top.
    const float wanted = 2 * headerHeight + static_cast<float>(count) * rowHeight;
    const float height = wanted > m_scroll->contentSize().height ? wanted : m_scroll->contentSize().height;
    m_scroll->setInnerContainerSize({m_scroll->contentSize().width, height});

    // The cursor is the bottom edge of what was placed last: from 2480 it goes to 2440, then 2400,
    // and the first row sits at 2320.
    float cursor = addHeader("HotCity", height);
    cursor = addHeader("Province", cursor);
    for (const auto& [code, name] : provinces) {
        Node* place = loadLayout(kRowLayout);
        if (!place)
            break;
        place->setAnchor({0, 0});
        cursor -= place->contentSize().height;
        place->setPosition(0, cursor);
        m_scroll->innerContainer()->addChild(place);
        auto* button = child<Button>(place, "btnItem");
        // Touches are let through so that a drag that starts on a row can still scroll the list.
        button->setSwallowTouches(false);
        // The lambda holds its own copy of the code, so the pointer it passes is good for the
        // length of the call; a handler that needs the code later must copy it.
        button->onClick([this, code] { onClickCityItem(code.c_str()); });
        child<Text>(button, "tfCityName")->setString(name);
    }
    m_scroll->jumpToTop();
}

float clubcityList::addHeader(const char* textKey, float cursor) {
    Node* header = loadLayout(kHeaderLayout);
    // A header that fails to load takes no room, and what follows moves up into its place.
    if (!header)
        return cursor;
    header->setAnchor({0, 0});
    cursor -= header->contentSize().height;
    header->setPosition(0, cursor);
    m_scroll->innerContainer()->addChild(header);
    child<Text>(header, "tfRegion")->setString(text(textKey));
    return cursor;
}

void clubcityList::onClickCityItem(const char* code) {
    if (!RowTapGuard::allowsTap(*m_scroll))
        return;
    if (m_handler)
        m_handler(code);
}

}  // namespace zavolo
