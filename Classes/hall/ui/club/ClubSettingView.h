#pragma once

#include <string>
#include <vector>

#include "core/view/ViewBase.h"
#include "hall/data/clubs/clubSettingInfo.h"

namespace engine {
class Button;
class ScrollView;
class TextField;
}  // namespace engine

namespace zavolo {

class IconView;
class SettingBackView;
class SettingPhotoView;

// "ClubSettingView": a club's founder edits its name and introduction, saved with one hall command, and its head
// picture and wall of up to 8 pictures, which the picture pop-ups upload and delete on their own. The screen goes
// back once the server confirms the club's new name; word for another club changes nothing here. A name left as it
// came goes back as it is, whatever its length; an edited one is cut to the server's limit. The form moves up out of
// the keyboard's way while a field is typed in. GL thread only.
class ClubSettingView : public ViewBase {
public:
    static constexpr const char* kLayout = "res/ClubSettingLayer.csb";
    static constexpr const char* kNameKey = "SettingClubName";
    static constexpr const char* kIntroduceKey = "SettingClubIntroduce";
    // The server's limits for the two texts, in bytes, counting three for every character beyond ASCII.
    static constexpr int kNameBytes = 30;
    static constexpr int kIntroduceBytes = 300;
    static constexpr std::size_t kMostBackPictures = 8;
    static constexpr float kKeyboardSeconds = 0.3F;

    static ClubSettingView* create();

    ClubSettingView() = default;
    ~ClubSettingView() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    // One picture of the wall: its button, its id and its own copy of the local file's path.
    struct WallPicture {
        Button* button = nullptr;
        int id = 0;
        std::string path;
    };

    void didSoftKeyBoardCallBackByKey(bool visible, int height, const std::string& key);
    const std::vector<WallPicture>& wall() const { return m_backPictures; }
    Button* addPhotoButton() const { return m_addPhoto; }

private:
    void bindFields();
    void takePayload();
    void placeHead();
    void observeClub();
    void onClickSave();
    void onClickHead();
    void onClickPhoto();
    void onClickBackPict(int pictID);
    void addBackPict(int pictID, const std::string& path);
    void addBackPictCallBack(const Payload& payload);
    void delBackPictCallBack(const Payload& payload);
    void reflashBackGroup();
    void refreshClubIcon(const Payload& payload);
    void returnToBack(const Payload& payload);
    void removeSettingPhotoViewFun();
    void removeSettingBackViewFun();
    int clubID() const { return m_club ? m_club->m_clubID : 0; }

    Node* m_root = nullptr;
    ScrollView* m_scroll = nullptr;
    TextField* m_name = nullptr;
    TextField* m_introduce = nullptr;
    Node* m_wallArea = nullptr;
    Button* m_addPhoto = nullptr;
    Node* m_prompt = nullptr;
    IconView* m_head = nullptr;
    SettingPhotoView* m_photoView = nullptr;
    SettingBackView* m_backView = nullptr;
    RefPtr<clubSettingInfo> m_club;
    std::vector<WallPicture> m_backPictures;
};

}  // namespace zavolo
