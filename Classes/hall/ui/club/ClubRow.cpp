/*
 * Builds and fills the club row layout for several kinds of row, and opens the detail and chat
 * screens. It keeps no state: build() loads the layout into the caller's row and wires the tap,
 * show() fills in the looks, and buildSummary() does both for rows without mail button or city.
 * The two open functions pack the club's data and hand it to ViewManager.
 */
#include "hall/ui/club/ClubRow.h"

#include "core/Languages.h"
#include "core/util/Format.h"
#include "core/util/Util.h"
#include "core/view/ViewData.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "hall/data/clubs/clubBaseInfo.h"
#include "hall/data/message/ChatMsgData.h"
#include "net/pictures/IconView.h"

namespace zavolo {

// On null the caller should give up the row: when only the button is missing, the layout has
// already been added to it.
Button* ClubRow::build(Layout& row, std::function<bool()> mayTap, std::function<void()> onTap) {
    Node* root = loadLayout(kLayout);
    if (!root)
        return nullptr;
    row.addChild(root);
    row.setAnchor({0, 0});
    row.setContentSize(root->contentSize());
    auto* button = child<Button>(root, "btnItem");
    if (!button)
        return nullptr;
    // Touches pass on to the list below, so a scroll can begin on a row. That is why a click also
    // has to get past mayTap.
    button->setSwallowTouches(false);
    button->onClick([mayTap = std::move(mayTap), onTap = std::move(onTap)] {
        // An empty mayTap allows every tap. onTap is called unchecked and must not be empty.
        if (!mayTap || mayTap())
            onTap();
    });
    return button;
}

// Meant to run once for a button, since each call that gets a picture adds it as another child.
void ClubRow::show(Button& button, const Club& club) {
    if (auto* place = child<ImageView>(&button, "imgItem")) {
        place->setVisible(false);
        if (IconView* picture = IconView::create({.id = club.id, .type = IconTypeClub})) {
            // Each axis is scaled by itself to fill the marked place: a 200 by 100 picture in a
            // 100 by 100 place gets 0.5 and 1, so its proportions can change.
            picture->setScale(place->contentSize().width / picture->contentSize().width,
                              place->contentSize().height / picture->contentSize().height);
            picture->setPosition(place->position());
            // Takes the z of the hidden placeholder, so whatever the layout draws over that place
            // stays over the picture.
            button.addChild(picture, place->z());
        }
    }
    if (auto* name = child<Text>(&button, "tfName"))
        name->setString(Util::getStrFittingWidth(*name, club.name));
    child<Text>(&button, "tfPeopleCount")->setString(formatText("%d/%d", club.memberCount, club.memberLimit));
    if (auto* introduction = child<Text>(&button, "tfIntroduce")) {
        // An empty introduction is replaced by the default text before the cut, so that text is
        // fitted to the width too.
        const std::string words = club.introduction.empty() ? text("DefaultSignatureTXT") : club.introduction;
        introduction->setString(Util::getStrFittingWidth(*introduction, words));
    }
}

Button* ClubRow::buildSummary(Layout& row, const Club& club, std::function<bool()> mayTap,
                              std::function<void()> onTap) {
    Button* button = build(row, std::move(mayTap), std::move(onTap));
    if (!button)
        return nullptr;
    child<Node>(button, "btnMail")->setVisible(false);
    child<Node>(button, "tfCity")->setVisible(false);
    show(*button, club);
    return button;
}

// Does not return null when the header layout fails to load: the caller then gets a holder with no
// title and no size set from the layout.
Layout* ClubRow::sectionHeader(const std::string& title) {
    auto* holder = make<Layout>();
    holder->setAnchor({0, 0});
    if (Node* header = loadLayout(kHeaderLayout)) {
        child<Text>(header, "tfRegion")->setString(title);
        holder->setContentSize(header->contentSize());
        header->setPosition(0, 0);
        holder->addChild(header);
    }
    return holder;
}

void ClubRow::openDetail(int clubID, const std::string& name, const std::string& kind) {
    clubBaseInfo* club = clubBaseInfo::create();
    club->m_clubID = clubID;
    club->m_clubName = name;
    club->m_clubType = kind;
    ViewManager::getInstance()->GotoView("ClubInfoLayer", club, ViewManager::Default, kSeconds);
}

void ClubRow::openChat(int clubID, const std::string& name, ViewManager::GotoType how) {
    auto* data = make<ViewData>();
    data->setInt("RoomType", ChatMsgData::FromClub);
    data->setString("BackName", text("Message"));
    data->setString("ChatRoomName", name);
    // The file key is made with the same FromClub kind as RoomType above; the two must agree for
    // the screen to be given one consistent conversation.
    data->setString("FileKey", ChatMsgData::makeLocalFileKey(clubID, ChatMsgData::FromClub));
    data->setInt("NoticeDataID", clubID);
    data->setInt("InfoID", clubID);
    ViewManager::getInstance()->GotoView("ChatRoomView", how, data, ViewManager::Default, kSeconds);
}

}  // namespace zavolo
