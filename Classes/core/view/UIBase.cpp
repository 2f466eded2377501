/*
 * Guards a panel's set-up, show and hide with two flags and leaves the visible work to overridable
 * hooks.
 */
#include "core/view/UIBase.h"

namespace zavolo {

UIBase::~UIBase() = default;

bool UIBase::init() {
    return Node::init();
}

void UIBase::show(void* data) {
    ownInit();
    if (m_busy)
        return;
    // Set before the hook runs, so that a subclass that finishes at once can clear it there with
    // actionFinished().
    m_busy = true;
    actionShow(data);
}

void UIBase::hidden() {
    if (m_busy)
        return;
    m_busy = true;
    actionHidden();
}

void UIBase::ownInit() {
    if (m_initialised)
        return;
    m_initialised = true;
    if (m_rootLayout)
        m_rootLayout->setVisible(true);
    delayInit();
}

void UIBase::delayInit() {
    if (m_rootLayout)
        m_rootLayout->setVisible(true);
}

void UIBase::actionShow(void* /*data*/) {}

void UIBase::actionHidden() {}

void UIBase::initRootNode(Layout* layout) {
    if (!layout)
        return;
    m_rootLayout = layout;
    m_rootLayout->setVisible(false);
}

}  // namespace zavolo
