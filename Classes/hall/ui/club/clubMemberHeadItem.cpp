/*
 * Fits a user's picture to the size of the default head image, which is loaded only to be
 * measured, and centres it in a layer of that size.
 */
#include "hall/ui/club/clubMemberHeadItem.h"

#include "engine/ui/ImageView.h"
#include "net/pictures/IconView.h"

namespace zavolo {

clubMemberHeadItem* clubMemberHeadItem::create(int first, int second, int userID) {
    auto* item = make<clubMemberHeadItem>();
    return item && item->initWithInfo(first, second, userID) ? item : nullptr;
}

bool clubMemberHeadItem::initWithInfo(int first, int second, int userID) {
    m_first = first;
    m_second = second;
    m_userID = userID;
    const ImageView measure(kSizePicture);
    const Size size = measure.contentSize();
    // An image without a size would scale the picture to nothing, so the setup fails instead.
    if (size.width <= 0 || size.height <= 0)
        return false;
    setContentSize(size);
    IconView* head = IconView::create({.id = userID, .type = IconTypeUser});
    if (!head)
        return false;
    // Each axis is scaled on its own: a 160 by 200 picture in an 80 by 80 place gets 0.5 and 0.4.
    head->setScale(size.width / head->contentSize().width, size.height / head->contentSize().height);
    head->setAnchor({0.5F, 0.5F});
    head->setPosition(size.width / 2, size.height / 2);
    addChild(head);
    return true;
}

}  // namespace zavolo
