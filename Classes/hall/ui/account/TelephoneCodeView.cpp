/*
 * Fills a scrolling list with one row per dialling code and reports the pick by going back with a
 * ViewData. init() finds the layout's parts and hides the row template; onEnter() builds the list
 * and then stores the code that the opener handed in. A tapped row and the cancel word both end in
 * backWith(), so the opener reads the same key either way.
 */
#include "hall/ui/account/TelephoneCodeView.h"

#include "core/Languages.h"
#include "core/TelephoneCode.h"
#include "core/util/Format.h"
#include "core/view/RowTemplate.h"
#include "core/view/RowTouchLayer.h"
#include "core/view/TopBar.h"
#include "core/view/ViewData.h"
#include "core/view/ViewManager.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

namespace zavolo {
namespace {

constexpr float kSeconds = 0.35F;

}  // namespace

TelephoneCodeView* TelephoneCodeView::create() {
    return make<TelephoneCodeView>();
}

bool TelephoneCodeView::init() {
    if (!ViewBase::init())
        return false;
    Node* root = loadLayout(kLayout);
    if (!root)
        return false;
    addChild(root);

    m_itemTemplate = child<Layout>(root, "ly_item");
    m_listLayout = child<Layout>(root, "ly_list");
    Node* bar = child<Node>(root, "img_top_bg");
    if (!m_itemTemplate || !m_listLayout || !bar)
        return false;
    m_itemTemplate->setVisible(false);

    TopBar top(*bar);
    top.setTitle(text("CountrySubdivisionCode"));
    // m_code is read when the word is tapped, not when it is bound here, so cancelling returns
    // what onEnter() stored later.
    top.addBackWord([this] { backWith(m_code); }, text("Cancel"));
    return true;
}

void TelephoneCodeView::onEnter() {
    ViewBase::onEnter();
    initTelephoneCode();
    if (const ViewData* data = viewData())
        m_code = data->getInt("Code");
}

// The list is made at the first entry; it does not change while the picker is open.
void TelephoneCodeView::initTelephoneCode() {
    if (!m_itemTemplate || m_listView)
        return;
    m_listView = make<ListView>();
    m_listView->setBounces(true);
    m_listView->setScrollBarEnabled(false);
    m_listView->setContentSize(m_listLayout->contentSize());
    m_listView->setAnchor({0, 0});
    m_listView->setPosition(0, 0);
    m_listLayout->addChild(m_listView);
    for (const auto& [code, shortName] : TelephoneCode::getInstance()->getMapData()) {
        if (Layout* row = makeRow(code, shortName))
            m_listView->pushBackItem(row);
    }
}

Layout* TelephoneCodeView::makeRow(int code, const std::string& shortName) {
    Layout* row = RowTemplate::fromTemplate(*m_itemTemplate);
    auto* name = child<Text>(row, "txt_name");
    auto* number = child<Text>(row, "txt_code");
    Node* highlight = child<Node>(row, "img_bg");
    // A row that lacks one of its parts is left out by the caller, and the rest of the list still
    // appears.
    if (!name || !number || !highlight)
        return nullptr;
    row->setTag(code);
    name->setString(text(formatText("TelCode_%s", shortName)));
    number->setString(formatText("+%d", code));
    // The code is captured by value and backWith() is static, so a tap uses nothing of the view
    // itself.
    RowTouchLayer::add(*row, *highlight, [code] { backWith(code); });
    return row;
}

void TelephoneCodeView::backWith(int code) {
    auto* choice = make<ViewData>();
    choice->setInt("Code", code);
    ViewManager::getInstance()->Back(choice, ViewManager::Default, kSeconds);
}

}  // namespace zavolo
