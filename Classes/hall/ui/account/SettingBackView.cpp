#include "hall/ui/account/SettingBackView.h"

#include "core/Languages.h"
#include "core/Notifications.h"
#include "core/view/ViewData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutLoader.h"
#include "hall/data/UserData.h"
#include "net/pictures/ImageWall.h"

namespace zavolo {

SettingBackView* SettingBackView::create(const std::function<void()>& onClose, int pictID, int ownerID,
                                         std::string pictPath, ControlBackType type) {
    RefPtr<SettingBackView> view = makeRef<SettingBackView>();
    if (!view->initWithTarget(onClose, pictID, ownerID, std::move(pictPath), type))
        return nullptr;
    view->autorelease();
    return view.leak();
}

SettingBackView::~SettingBackView() {
    ImageWall::clean(this);
}

bool SettingBackView::initWithTarget(const std::function<void()>& onClose, int pictID, int ownerID,
                                     std::string pictPath, ControlBackType type) {
    if (!ViewBase::init())
        return false;
    m_type = type;
    m_onClose = onClose;
    m_ownerID = ownerID;
    m_pictID = pictID;
    m_pictPath = std::move(pictPath);
    m_root = loadLayout(kLayout);
    if (!m_root)
        return false;
    addChild(m_root);

    Node* panel = child<Node>(m_root, "photoPanel");
    if (!panel)
        return false;
    // Showing the picture at full size is still to come; the button stays, with nothing behind it.
    if (auto* original = child<Button>(panel, "btnOriginal"))
        original->onClick([] {});
    if (auto* remove = child<Button>(panel, "btnDelete"))
        remove->onClick([this] { onClickDelete(); });
    if (auto* cancel = child<Button>(panel, "btnCancle"))
        cancel->onClick([this] { onClickBack(); });
    if (auto* around = child<Layout>(m_root, "layoutBack"))
        around->onClick([this] { onClickBack(); });
    playTimeline(*m_root, kOpenAnimation);
    return true;
}

// The wall sends nothing new while the same delete is on its way.
void SettingBackView::onClickDelete() {
    ImageWall::deleteImage(m_pictID, UserData::getInstance()->getSigninKey(),
                           m_type == ClubBack ? ImageTypeClub : ImageTypeMember, this,
                           &SettingBackView::didDeleteBackGroupImage);
}

void SettingBackView::didDeleteBackGroupImage(bool ok) {
    if (!ok)
        return;
    auto* data = make<ViewData>();
    data->setInt(m_type == ClubBack ? "clubID" : "userID", m_ownerID);
    data->setInt("pictID", m_pictID);
    data->setString("pictPath", m_pictPath);
    engine::post(m_type == ClubBack ? notification::kClubBackDelUpdate : notification::kBackGroupDelUpdate, data);
    closePhotoView();
}

void SettingBackView::onClickBack() {
    playTimeline(*m_root, kCloseAnimation, false, guarded([this] { closePhotoView(); }));
}

void SettingBackView::closePhotoView() {
    if (m_onClose)
        m_onClose();
}

void SettingBackView::onExit() {
    m_onClose = nullptr;
    ImageWall::clean(this);
    ViewBase::onExit();
}

}  // namespace zavolo
