#pragma once

#include <functional>
#include <string>

#include "core/view/UIBase.h"

namespace engine {
class Button;
class ImageView;
class Text;
}  // namespace engine

namespace zavolo {

class IconView;

// The card that opens when the viewer taps a seated player's head: avatar, nickname and gender, with three
// controls: replay the player's last voice message (through the table's callback), ask to add the player as a
// friend (offered only to a player who is not a friend yet, once per opening) and close. It pops up over a dimmed
// table and is parked beyond the left edge when closed. GL thread only.
class UIUserInfo : public UIBase {
public:
    static constexpr const char* kManPicture = "res/ui/common/ico_info_gender_man@2x.png";
    static constexpr const char* kWomanPicture = "res/ui/common/ico_info_gender_woman@2x.png";

    // The player to show; show() reads it while it opens and keeps nothing of it.
    struct UserInfoData {
        int userID = 0;
        std::string nickname;
        // 0 is a woman; anything else a man.
        int gender = 1;
        int chair = -1;
    };

    // Null when there is no layout. The card starts hidden.
    static UIUserInfo* create(Layout* layout);

    // f(chair) replays the last voice message of the player shown.
    void setPlayLastSound(std::function<void(int chair)> callback) { m_playLastSound = std::move(callback); }

protected:
    void delayInit() override;
    // `data` is a UserInfoData; with none the card stays as it is.
    void actionShow(void* data) override;
    void actionHidden() override;

private:
    Layout* m_card = nullptr;
    Button* m_close = nullptr;
    Button* m_replay = nullptr;
    Button* m_addFriend = nullptr;
    IconView* m_avatar = nullptr;
    Text* m_nickname = nullptr;
    ImageView* m_gender = nullptr;
    int m_chair = -1;
    int m_userID = 0;
    std::string m_name;
    std::function<void(int)> m_playLastSound;
};

}  // namespace zavolo
