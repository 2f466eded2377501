#include "hall/ui/account/SettingPhotoView.h"

#include <filesystem>

#include "core/Languages.h"
#include "core/Notifications.h"
#include "core/util/Format.h"
#include "core/util/Util.h"
#include "core/view/ViewData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutLoader.h"
#include "hall/data/UserData.h"
#include "net/pictures/IconCenter.h"
#include "net/pictures/ImageUpload.h"
#include "net/pictures/ImageWall.h"
#include "net/web/WebApiConfig.h"
#include "net/web/WebApiReply.h"
#include "platform/VxPhoto.h"

namespace zavolo {
namespace {

// What differs between the four kinds of upload.
struct UploadKind {
    const char* path;
    const char* field;
    bool ofClub;
};

constexpr UploadKind kKinds[] = {
    {"/api/member/uploadheadimg", "headimg", false},
    {"/api/member/uploadbackimg", "backimg", false},
    {"/api/club/uploadheadimg", "clubheadimg", true},
    {"/api/club/uploadbackimg", "clubbackimg", true},
};

// The size that the picture view crops to, and its two other settings, as the device expects them.
constexpr int kPickerA = 1, kPickerB = 1, kPickerWidth = 200, kPickerHeight = 200;

}  // namespace

SettingPhotoView* SettingPhotoView::create(const std::function<void()>& onClose, PhotoType type) {
    RefPtr<SettingPhotoView> view = makeRef<SettingPhotoView>();
    if (!view->initWithTarget(onClose, type))
        return nullptr;
    view->autorelease();
    return view.leak();
}

SettingPhotoView* SettingPhotoView::createClubInfo(const std::function<void()>& onClose, int clubID, PhotoType type) {
    SettingPhotoView* view = create(onClose, type);
    if (view)
        view->setClubID(clubID);
    return view;
}

SettingPhotoView::SettingPhotoView() {
    VxPhoto::getInstance()->addDelegate(this);
}

SettingPhotoView::~SettingPhotoView() {
    ImageUpload::clean(this);
}

bool SettingPhotoView::initWithTarget(const std::function<void()>& onClose, PhotoType type) {
    if (!ViewBase::init())
        return false;
    m_onClose = onClose;
    m_type = type;
    m_root = loadLayout(kLayout);
    if (!m_root)
        return false;
    addChild(m_root);

    Node* panel = child<Node>(m_root, "photoPanel");
    if (!panel)
        return false;
    if (auto* camera = child<Button>(panel, "btnPhotograph")) {
        camera->setTitleText(text("MessageBoxPhone"));
        camera->onClick([] { VxPhoto::getInstance()->openCamera(kPickerA, kPickerB, kPickerWidth, kPickerHeight); });
    }
    if (auto* album = child<Button>(panel, "btnAlbum")) {
        album->setTitleText(text("MessageBoxMobilePhone"));
        album->onClick([] { VxPhoto::getInstance()->openPhoto(kPickerA, kPickerB, kPickerWidth, kPickerHeight); });
    }
    if (auto* cancel = child<Button>(panel, "btnCancle")) {
        cancel->setTitleText(text("Cancel"));
        cancel->onClick([this] { onClickBack(); });
    }
    if (auto* around = child<Layout>(m_root, "layoutBack"))
        around->onClick([this] { onClickBack(); });
    playTimeline(*m_root, kOpenAnimation);
    return true;
}

void SettingPhotoView::onClickBack() {
    playTimeline(*m_root, kCloseAnimation, false, guarded([this] { closePhotoView(); }));
}

void SettingPhotoView::closePhotoView() {
    if (m_onClose)
        m_onClose();
}

std::string SettingPhotoView::uploadUrl() const {
    const UploadKind& kind = kKinds[m_type];
    const std::string key = UserData::getInstance()->getSigninKey();
    const std::string query =
        kind.ofClub ? formatText("cid=%d&signin_key=%s", m_clubID, key.c_str()) : "signin_key=" + key;
    return WebApiConfig::accountBaseUrl() + kind.path + "?" + query;
}

void SettingPhotoView::didPhotoEditFinish(bool ok, const char* path) {
    if (!ok || !path)
        return;
    m_imagePath = path;
    ImageUpload::upload(m_imagePath, uploadUrl(), kKinds[m_type].field, this, &SettingPhotoView::didUploadFinish);
}

void SettingPhotoView::didUploadFinish(const std::string& path, const std::string& response) {
    const WebApiReply reply(response);
    if (!reply.succeeded())
        return;
    switch (m_type) {
        case UserHead:
            IconCenter::getInstance()->saveMyImage(UserData::getInstance()->getUserID(), IconTypeUser, path);
            break;
        case ClubHead:
            IconCenter::getInstance()->saveMyImage(m_clubID, IconTypeClub, path);
            break;
        case UserBack:
        case ClubBack: {
            const JsonHelper::Value& data = reply.data();
            if (!data.IsObject())
                return;
            saveWallPicture(path, WebApiReply::stringOf(data, "id"));
            break;
        }
    }
}

// The wall keeps its own copy; the edited file is not needed after that.
void SettingPhotoView::saveWallPicture(const std::string& path, const std::string& pictureId) {
    const bool ofClub = m_type == ClubBack;
    const std::string cached =
        ImageWall::saveMyImage(Util::leadingNumber(pictureId), ofClub ? ImageTypeClub : ImageTypeMember, path);
    auto* data = make<ViewData>();
    if (ofClub)
        data->setInt("clubID", m_clubID);
    else
        data->setInt("userID", UserData::getInstance()->getUserID());
    data->setString("pictID", pictureId);
    data->setString("pictPath", cached);
    engine::post(ofClub ? notification::kClubBackAddUpdate : notification::kBackGroupAddUpdate, data);
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

void SettingPhotoView::onExit() {
    m_onClose = nullptr;
    VxPhoto::getInstance()->removeDelegate(this);
    ImageUpload::clean(this);
    ViewBase::onExit();
}

}  // namespace zavolo
