/*
 * Loads a row's layout, looks up its named parts and fills in the texts, so that a derived row
 * only has to decide what to show and what a click does.
 */
#include "hall/ui/friends/FriendCandidateItem.h"

#include "core/Languages.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"

namespace zavolo {

bool FriendCandidateItem::initRow(const char* layout, const char* name, AddCallback onAdd) {
    m_onAdd = std::move(onAdd);
    m_root = loadLayout(layout);
    if (!m_root)
        return false;
    setAnchor({0, 0});
    setContentSize(m_root->contentSize());
    m_item = child<Button>(m_root, "btnItem");
    m_headIcon = child<ImageView>(m_root, "imgHeadIcon");
    m_add = child<Button>(m_root, "btnAdd");
    m_state = child<Text>(m_root, "tfState");
    auto* shownName = child<Text>(m_root, "tfName");
    if (!m_item || !m_headIcon || !m_add || !m_state || !shownName)
        return false;
    m_item->setSwallowTouches(false);
    shownName->setString(name);
    m_state->setString(text("FriendAlreadyadded"));
    m_add->setTitleText(text("AddTo"));
    m_add->onClick([this] { onClickAdd(); });
    // The layout is attached last, after the parts have been checked, so a failed set-up leaves
    // this row without children.
    addChild(m_root);
    return true;
}

}  // namespace zavolo
