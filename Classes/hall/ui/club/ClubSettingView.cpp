/*
 * Fills the form from the club record handed over on entry and turns clicks into server commands
 * or pop-ups. A picture reaches the wall by two routes, the ImageWall request made on entry and
 * the notification that one was added; both end in addBackPict, which drops repeats. Each change
 * of m_backPictures is followed by reflashBackGroup, which lays the cells out again. Notifications
 * are observed between onEnter and onExit, once a club is known, and each handler compares the
 * club's id with clubID() before it acts.
 */
#include "hall/ui/club/ClubSettingView.h"

#include <algorithm>

#include "core/Languages.h"
#include "core/Notifications.h"
#include "core/util/Util.h"
#include "core/view/MessageBox.h"
#include "core/view/TopBar.h"
#include "core/view/ViewData.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "hall/data/clubs/ClubMessages.h"
#include "hall/data/clubs/clubBaseInfo.h"
#include "hall/ui/account/SettingBackView.h"
#include "hall/ui/account/SettingPhotoView.h"
#include "net/pictures/IconView.h"
#include "net/pictures/ImageWall.h"
#include "net/web/MyHttpCenter.h"
#include "protocol/hall/SendHallMsg.h"

namespace zavolo {
namespace {

namespace note = notification;

// Higher numbers are drawn later: picture 3, frame 4, camera mark 5. The picture is added after
// the layout's own nodes, so without these numbers it could end up on top of them.
constexpr int kHeadZ = 3;
constexpr int kHeadFrameZ = 4;
constexpr int kHeadMarkZ = 5;
constexpr int kColumns = 4;

}  // namespace

ClubSettingView* ClubSettingView::create() {
    return make<ClubSettingView>();
}

ClubSettingView::~ClubSettingView() {
    // Requests made in the name of this view are dropped before it goes, since takePayload gave
    // ImageWall a member function to call on it.
    MyHttpCenter::getInstance()->removeAllHttpReqs(this);
    ImageWall::clean(this);
}

bool ClubSettingView::init() {
    if (!initForm(kLayout, text("ClubSet")))
        return false;

    child<Text>(m_scroll, "txt_head_and_nickname")->setString(text("ClubChangeAvatar"));
    child<Text>(m_scroll, "tfClubNameTitle")->setString(text("ClubName"));
    child<Text>(m_scroll, "txt_signature")->setString(text("ClubProfiles"));
    if (Node* frame = child<Node>(m_scroll, "img_head_ico"))
        frame->setZ(kHeadFrameZ);
    if (Node* camera = child<Node>(m_scroll, "img_head_mark"))
        camera->setZ(kHeadMarkZ);
    m_wallArea = child<Node>(m_scroll, "imgBackGroup");
    // A missing wall area leaves both pointers null, so the one check below covers all three, and
    // the later methods use them without testing.
    m_addPhoto = m_wallArea ? child<Button>(m_wallArea, "btn_add_photo") : nullptr;
    m_prompt = m_wallArea ? child<Text>(m_wallArea, "tfPrompt") : nullptr;
    if (!m_addPhoto || !m_prompt)
        return false;
    m_addPhoto->onClick([this] { onClickPhoto(); });
    child<Text>(m_wallArea, "tfPrompt")->setString(text("MeUploadphotos"));
    // The placeholders go through m_name and m_introduce, so they wait until the fields are known
    // to be bound.
    if (!bindFields())
        return false;
    m_name->setPlaceholder(text("ClubNameTXT"));
    m_introduce->setPlaceholder(text("ClubEnterProfiles"));
    return true;
}

void ClubSettingView::onEnter() {
    ViewBase::onEnter();
    // The payload is taken once. On a later entry m_club is already held, so texts being edited
    // are not overwritten and no second head picture is placed. The observers are renewed each
    // time, because onExit drops them.
    if (!m_club)
        takePayload();
    if (m_club)
        observeClub();
}

void ClubSettingView::takePayload() {
    // The cast gives null for a payload of another type as well as for none; the view then has no
    // club, observes nothing, and onClickSave does nothing.
    auto* club = dynamic_cast<clubSettingInfo*>(handedData());
    if (!club)
        return;
    // Set before placeHead, which asks clubID() which picture to load; without a club that is 0.
    m_club = club;
    m_name->setString(club->m_clubName);
    m_introduce->setString(club->m_introduce);
    placeHead();
    ImageWall::addImage(club->m_clubID, ImageTypeClub, this, &ClubSettingView::addBackPict);
    // Laid out once even if no picture has come, so that an empty wall shows its prompt and the
    // add button in the middle.
    reflashBackGroup();
}

// The club's picture takes the place and size of the hidden head button, under the layout's round frame.
void ClubSettingView::placeHead() {
    auto* place = child<Button>(m_scroll, "btn_head");
    if (!place)
        return;
    // Among the form's own widgets, so that it scrolls with them and stays under the frame and the camera mark.
    m_head = IconView::addInPlaceOf(*m_scroll->innerContainer(), *place, {.id = clubID(), .type = IconTypeClub});
    place->setVisible(false);
    if (!m_head)
        return;
    m_head->setZ(kHeadZ);
    m_head->setTouchEnabled(true);
    m_head->onClick([this] { onClickHead(); });
}

void ClubSettingView::observeClub() {
    observe(note::kClubSettingUpdate, [this](const Payload& payload) { returnToBack(payload); });
    observe(note::kClubBackAddUpdate, [this](const Payload& payload) { addBackPictCallBack(payload); });
    observe(note::kClubBackDelUpdate, [this](const Payload& payload) { delBackPictCallBack(payload); });
    observe(note::kClubInfoFaceUpdate, [this](const Payload& payload) { refreshClubIcon(payload); });
}

void ClubSettingView::onExit() {
    stopObservingAll();
    ViewBase::onExit();
    // Reports the keyboard as hidden, so that a form left while typing does not stay raised.
    didSoftKeyBoardCallBackByKey(false, 0, "");
}

// A name the founder did not touch goes back as it came, so that saving the introduction cannot shorten it.
void ClubSettingView::onClickSave() {
    if (!m_club)
        return;
    // Only the name is required; an empty introduction is sent as it is.
    if (m_name->string().empty()) {
        MessageBox::Show(text("ClubSettingMessage"));
        return;
    }
    const std::string& name = m_name->string();
    // At three bytes for each character beyond ASCII, the 30 of kNameBytes hold ten such
    // characters, so an edited name of twelve goes out as its first ten. The introduction is cut
    // to its own limit whether edited or not. The view stays open until returnToBack hears the
    // answer.
    SendHallMsg::sendClubSetting(clubID(),
                                 name == m_club->m_clubName ? name : Util::getStrWithCountLimit(name, kNameBytes),
                                 Util::getStrWithCountLimit(m_introduce->string(), kIntroduceBytes));
}

// Only the confirmation for this club ends the screen.
void ClubSettingView::returnToBack(const Payload& payload) {
    const auto saved = payload.record<wire::ClubSettingBack>();
    if (saved && saved->clubID == clubID())
        TopBar::goBack();
}

void ClubSettingView::onClickHead() {
    // When closePhotoView returns true the tap was spent on closing a pop-up, and no new one
    // opens.
    if (!closePhotoView())
        showPhotoView(SettingPhotoView::createClubInfo([this] { removeSettingPhotoViewFun(); }, clubID(),
                                                       SettingPhotoView::ClubHead));
}

void ClubSettingView::refreshClubIcon(const Payload& payload) {
    const auto* club = payload.object<clubBaseInfo>();
    // m_head is null when the layout has no head button, so a matching id is not enough to go on.
    if (club && club->m_clubID == clubID() && m_head)
        m_head->updateIcon({.id = clubID(), .type = IconTypeClub});
}

void ClubSettingView::onClickPhoto() {
    if (m_backPictures.size() >= kMostBackPictures)
        return;
    if (!closePhotoView())
        showPhotoView(SettingPhotoView::createClubInfo([this] { removeSettingPhotoViewFun(); }, clubID(),
                                                       SettingPhotoView::ClubBack));
}

void ClubSettingView::addBackPictCallBack(const Payload& payload) {
    const auto* data = payload.object<ViewData>();
    // The picture's id travels as text. Both this method and delBackPictCallBack read it with
    // leadingNumber, so that a deletion finds the id under which the picture was added.
    if (data && data->getInt("clubID") == clubID())
        addBackPict(Util::leadingNumber(data->getString("pictID")), data->getString("pictPath"));
}

void ClubSettingView::addBackPict(int pictID, const std::string& path) {
    // Id and path must both match to count as a repeat: id 7 with a new path gets a cell of its
    // own.
    const bool shown = std::ranges::any_of(
        m_backPictures, [&](const WallPicture& picture) { return picture.id == pictID && picture.path == path; });
    if (shown)
        return;
    // The cell is the add button's size; the picture covers it, keeping its shape, and the cell cuts off the rest.
    auto* button = make<Button>();
    button->setTag(pictID);
    button->setContentSize(m_addPhoto->contentSize());
    button->setClipsChildren(true);
    auto* picture = make<ImageView>(path);
    const Size cell = button->contentSize();
    const Size own = picture->contentSize();
    // The larger ratio makes the picture cover the cell. A 200x400 picture in a 100x100 cell has
    // ratios 0.5 and 0.25; at 0.5 it becomes 100x200, and 50 is cut off at the top and at the
    // bottom. A picture without a size keeps its scale, as there is nothing to divide by.
    if (own.width > 0 && own.height > 0)
        picture->setScale(std::max(cell.width / own.width, cell.height / own.height));
    picture->setPosition(cell.width / 2, cell.height / 2);
    button->addChild(picture);
    // The button remembers the id and not its index, because a deletion shifts the indexes of the
    // pictures after it.
    button->onClick([this, pictID] { onClickBackPict(pictID); });
    m_wallArea->addChild(button);
    m_backPictures.push_back({button, pictID, path});
    reflashBackGroup();
}

void ClubSettingView::delBackPictCallBack(const Payload& payload) {
    const auto* data = payload.object<ViewData>();
    if (!data || data->getInt("clubID") != clubID())
        return;
    const int pictID = Util::leadingNumber(data->getString("pictID"));
    // All cells with the id go, since addBackPict can hold one id under two paths. The button
    // leaves the wall before its entry is erased, while the pointer to it is still at hand.
    std::erase_if(m_backPictures, [&](const WallPicture& picture) {
        if (picture.id != pictID)
            return false;
        picture.button->removeFromParent();
        return true;
    });
    reflashBackGroup();
}

// Four columns and two rows of cells; the add button takes the cell after the last picture, and goes once the wall
// is full.
void ClubSettingView::reflashBackGroup() {
    const Size area = m_wallArea->contentSize();
    // Gives the middle of a cell, counted from the top left. In a 400x200 area index 0 lies at
    // (50, 150), and index 5, in column 1 of row 1, at (150, 50).
    const auto cell = [&](std::size_t index) {
        return Vec2{area.width / 8 + static_cast<float>(index % kColumns) * area.width / 4,
                    // NOLINTNEXTLINE(bugprone-integer-division): the row of a cell is a whole number
                    area.height - area.height / 4 - static_cast<float>(index / kColumns) * area.height / 2};
    };
    for (std::size_t index = 0; index < m_backPictures.size(); ++index)
        m_backPictures[index].button->setPosition(cell(index));
    m_prompt->setVisible(m_backPictures.empty());
    m_addPhoto->setVisible(m_backPictures.size() < kMostBackPictures);
    // With eight pictures cell(8) falls in a third row below the area, which does not show because
    // the button is hidden by then.
    m_addPhoto->setPosition(m_backPictures.empty() ? Vec2{area.width / 2, area.height / 2}
                                                   : cell(m_backPictures.size()));
}

void ClubSettingView::onClickBackPict(int pictID) {
    // As with the photo pop-up, a tap that closes an open one does nothing else.
    if (closeBackView())
        return;
    const auto picture = std::ranges::find(m_backPictures, pictID, &WallPicture::id);
    if (picture == m_backPictures.end())
        return;
    showBackView(SettingBackView::create([this] { removeSettingBackViewFun(); }, pictID, clubID(), picture->path,
                                         SettingBackView::ClubBack));
}

}  // namespace zavolo
