#pragma once

#include <string>
#include <vector>

#include "hall/data/clubs/clubSettingInfo.h"
#include "hall/ui/account/SettingFormView.h"

namespace engine {
class Button;
}  // namespace engine

namespace zavolo {

// "ClubSettingView": a club's founder edits its name and introduction, saved with one hall command, and its head
// picture and wall of up to 8 pictures, which the picture pop-ups upload and delete on their own. The screen goes
// back once the server confirms the club's new name; word for another club changes nothing here. A name left as it
// came goes back as it is, whatever its length; an edited one is cut to the server's limit. The form moves up out of
// the keyboard's way while a field is typed in. GL thread only.
class ClubSettingView : public SettingFormView {
public:
    static constexpr const char* kLayout = "res/ClubSettingLayer.csb";
    static constexpr const char* kNameKey = "SettingClubName";
    static constexpr const char* kIntroduceKey = "SettingClubIntroduce";
    // The server's limits for the two texts, in bytes, counting three for every character beyond ASCII.
    static constexpr int kNameBytes = 30;
    static constexpr int kIntroduceBytes = 300;
    static constexpr std::size_t kMostBackPictures = 8;

    static ClubSettingView* create();

    ClubSettingView() : SettingFormView(kNameKey, kIntroduceKey) {}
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

    const std::vector<WallPicture>& wall() const { return m_backPictures; }
    Button* addPhotoButton() const { return m_addPhoto; }

private:
    void takePayload();
    void placeHead();
    void observeClub();
    void onClickSave() override;
    void onClickHead();
    void onClickPhoto();
    void onClickBackPict(int pictID);
    void addBackPict(int pictID, const std::string& path);
    void addBackPictCallBack(const Payload& payload);
    void delBackPictCallBack(const Payload& payload);
    void reflashBackGroup();
    void refreshClubIcon(const Payload& payload);
    void returnToBack(const Payload& payload);
    int clubID() const { return m_club ? m_club->m_clubID : 0; }

    Node* m_wallArea = nullptr;
    Button* m_addPhoto = nullptr;
    Node* m_prompt = nullptr;
    RefPtr<clubSettingInfo> m_club;
    std::vector<WallPicture> m_backPictures;
};

}  // namespace zavolo
