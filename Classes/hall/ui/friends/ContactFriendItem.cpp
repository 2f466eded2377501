/*
 * Builds one friend row from a friend record and opens that friend's profile on a tap. The friend
 * id is stored as the button's tag during setup, and the tap reads it back to look the friend up
 * again in the contacts store. Only when the guard allows the tap and the store still has the
 * friend does the view manager get the profile screen, with the id wrapped for it.
 */
#include "hall/ui/friends/ContactFriendItem.h"

#include "core/util/DateTime.h"
#include "core/util/Util.h"
#include "core/view/ViewManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "hall/data/friends/ContactsDataManager.h"
#include "hall/data/friends/FriendData.h"
#include "hall/data/friends/friendLayerInfo.h"
#include "net/pictures/IconView.h"

namespace zavolo {
namespace {

constexpr float kSeconds = 0.35F;

}  // namespace

ContactFriendItem* ContactFriendItem::create(FriendData* data, std::function<bool()> mayTap) {
    auto* row = new ContactFriendItem();
    if (!row->initWithInfo(data, std::move(mayTap))) {
        delete row;
        return nullptr;
    }
    row->autorelease();
    return row;
}

ContactFriendItem::~ContactFriendItem() = default;

bool ContactFriendItem::initWithInfo(FriendData* data, std::function<bool()> mayTap) {
    if (!Layout::init() || !data)
        return false;
    m_mayTap = std::move(mayTap);
    m_data = data;
    Node* root = loadLayout(kLayout);
    if (!root)
        return false;
    setAnchor({0, 0});
    setContentSize(root->contentSize());

    m_button = child<Button>(root, "btnItem");
    if (!m_button)
        return false;
    m_button->onClick([this] { onClickFriend(); });
    m_button->setTag(data->getFriendID());
    // Lets the list see touches that begin on the row, so that it can be scrolled from there.
    m_button->setSwallowTouches(false);

    if (auto* place = child<ImageView>(root, "imgHeadIcon")) {
        // The layout's image only marks size, position and depth for the real picture. It is
        // hidden first, so the spot stays empty if no picture can be made.
        place->setVisible(false);
        if (IconView* picture = IconView::create({.id = data->getFriendID(), .type = IconTypeUser})) {
            // The picture is stretched to the marked size on each axis: a place 90 wide and a
            // picture 180 wide give 0.5.
            picture->setScale(place->contentSize().width / picture->contentSize().width,
                              place->contentSize().height / picture->contentSize().height);
            picture->setPosition(place->position());
            m_button->addChild(picture, place->z());
        }
    }
    child<Text>(root, "tfName")->setString(data->getFriendName());
    if (auto* signature = child<Text>(root, "tfInfo"))
        signature->setString(Util::getStrFittingWidth(*signature, data->getIntroduce()));
    child<Text>(root, "tfTime")->setString(DateTime::Parse(data->getLoginTime()).ToShortCustomeString());
    addChild(root);
    return true;
}

void ContactFriendItem::onClickFriend() {
    // A row made without a guard accepts every tap.
    if (m_mayTap && !m_mayTap())
        return;
    const int friendID = m_button->tag();
    // The friend may have been removed since the row was built, and the record the row holds would
    // not tell; a tap then does nothing.
    if (!ContactsDataManager::getInstance()->getFriendDataById(friendID))
        return;
    ViewManager::getInstance()->GotoView("UserInfoLayer", friendLayerInfo::create(friendID), ViewManager::Default,
                                         kSeconds);
}

}  // namespace zavolo
