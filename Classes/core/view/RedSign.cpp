#include "core/view/RedSign.h"

#include "engine/ui/ImageView.h"

namespace zavolo {

RedSign* RedSign::create(Widget* parent) {
    RefPtr<RedSign> sign = makeRef<RedSign>();
    if (!sign->initWithNormal(parent))
        return nullptr;
    sign->autorelease();
    return sign.leak();
}

RedSign::~RedSign() = default;

bool RedSign::initWithNormal(Widget* parent) {
    if (!parent || !Layout::init())
        return false;
    auto* dot = make<ImageView>(kPicture);
    dot->setAnchor({0.5F, 0.5F});
    setContentSize(dot->contentSize());
    dot->setPosition(contentSize().width / 2, contentSize().height / 2);
    addChild(dot);

    setAnchor({0.5F, 0.5F});
    setPosition(parent->contentSize().width, parent->contentSize().height);
    parent->addChild(this);
    Hide();
    return true;
}

void RedSign::setMsgCount(int count) {
    m_count = count;
    setVisible(m_count > 0);
}

void RedSign::addMsgNotice(int count) {
    m_count += count;
    if (m_count > 0)
        Show();
}

void RedSign::subMsgNotice(int count) {
    m_count -= count;
    if (m_count <= 0) {
        m_count = 0;
        Hide();
    }
}

}  // namespace zavolo
