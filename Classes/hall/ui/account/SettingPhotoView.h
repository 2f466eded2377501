#pragma once

#include <functional>
#include <string>

#include "core/view/ViewBase.h"
#include "platform/VxPhotoDelegate.h"

namespace zavolo {

// The pop-up through which a head picture is replaced or a wall picture added, the user's own or a club's: take a
// photo, pick one from the album, or cancel. Every picture that the photo bridge reports while the panel is on the
// stage goes up to the account service; an upload that the service takes updates the local caches, and a wall
// picture is announced ("BackGroup_add_update" or "ClubBack_add_update", a ViewData with the owner, "pictID" and
// "pictPath") and its edited file deleted. A reply without "errcode" 0 is a failed upload and changes nothing. Its
// owner adds it as a child and removes it in the close callback. GL thread only.
class SettingPhotoView : public ViewBase, public VxPhotoDelegate {
public:
    enum PhotoType : int {
        UserHead = 0,
        UserBack = 1,
        ClubHead = 2,
        ClubBack = 3,
    };

    static constexpr const char* kLayout = "res/SettingPhotoLayer.csb";
    static constexpr const char* kOpenAnimation = "photoActionUp";
    static constexpr const char* kCloseAnimation = "photoActionDown";

    static SettingPhotoView* create(const std::function<void()>& onClose, PhotoType type);
    static SettingPhotoView* createClubInfo(const std::function<void()>& onClose, int clubID, PhotoType type);

    SettingPhotoView();
    ~SettingPhotoView() override;

    void setClubID(int clubID) { m_clubID = clubID; }
    int getClubID() const { return m_clubID; }

    virtual bool initWithTarget(const std::function<void()>& onClose, PhotoType type);
    void didPhotoEditFinish(bool ok, const char* path) override;
    virtual void didUploadFinish(const std::string& path, const std::string& response);

    // The whole upload address for the panel's type and owner.
    std::string uploadUrl() const;

    void onExit() override;

private:
    void onClickBack();
    void closePhotoView();
    void saveWallPicture(const std::string& path, const std::string& pictureId);

    std::function<void()> m_onClose;
    Node* m_root = nullptr;
    PhotoType m_type = UserHead;
    int m_clubID = 0;
    std::string m_imagePath;
};

}  // namespace zavolo
