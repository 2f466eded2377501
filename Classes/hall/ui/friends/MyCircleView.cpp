/*
 * Loads a ready-made page layout, puts the empty-list words over it and dresses its top bar with a
 * title, a way back and an action word.
 */
#include "hall/ui/friends/MyCircleView.h"

#include "core/Languages.h"
#include "core/view/TopBar.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "hall/ui/friends/PeopleList.h"

namespace zavolo {

MyCircleView* MyCircleView::create() {
    return make<MyCircleView>();
}

MyCircleView::~MyCircleView() = default;

bool MyCircleView::init() {
    if (!ViewBase::init())
        return false;
    m_root = loadLayout(kLayout);
    if (!m_root)
        return false;
    addChild(m_root);
    m_list = child<ListView>(m_root, "listNewFriend");
    Node* bar = child<Node>(m_root, "imgTopBack");
    // TopBar works on a reference to the bar, so a layout without one fails here, before anything
    // is written on the page.
    if (!m_list || !bar)
        return false;
    m_list->setScrollBarEnabled(false);
    // The list stays empty; it says so, rather than showing a bare page.
    showEmptyPeopleList(*m_root, true, kEmptyPicture, text("CircleListEmpty"));

    TopBar top(*bar, TopBar::kSocialNames);
    top.setTitle(text("MyCircle"));
    top.addBackWord();
    top.addActionWord(text("CreateGroup"), [this] { onClickCreateNewCircle(); });
    return true;
}

// Circles cannot be created yet.
void MyCircleView::onClickCreateNewCircle() {}

}  // namespace zavolo
