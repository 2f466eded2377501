#pragma once

#include "core/Zavolo.h"
#include "engine/scene/Scene.h"

namespace engine {
class ImageView;
class Layout;
class Text;
class TextField;
}  // namespace engine

namespace zavolo {

class MainView;
class UIGameList;

// The hall's game tab: join a table by its six-digit code, start creating one, and see the games that can be
// joined. Dragging the list's header up gives the list the page; dragging it down brings the code field and the
// two buttons back. As long as the hall lives, the page also takes every table configuration the server sends on
// entry, whichever screen asked for it: it records the join in the table's chat, registers the table with the
// waiting room and opens the waiting room or the table. GL thread only.
class HallGamePage : public Layer {
public:
    static constexpr const char* kLayout = "res/MainGamePage.csb";
    static constexpr const char* kName = "game_page";
    static constexpr float kDragTravel = 50;
    enum Position : int { Centre = 0, Top = 1 };

    // `hall` measures the drags that move the page; it outlives the page.
    static HallGamePage* create(MainView& hall, Size size);

    explicit HallGamePage(MainView& hall);
    ~HallGamePage() override;

    bool initGameLayer(Size size);

    Position position() const;
    UIGameList* gameList() const { return m_gameList; }

private:
    void onJoin();
    void joinByCode();
    void onCreate();
    void onDragEnded();
    void showNoGames(bool none);
    void onGameCount(int count);
    void onGetGameSuccess(const Payload& payload);
    void onGetGameFailed();

    MainView& m_hall;
    Node* m_root = nullptr;
    ImageView* m_split = nullptr;
    TextField* m_inviteCode = nullptr;
    Text* m_joinInfo = nullptr;
    Text* m_createInfo = nullptr;
    Layout* m_touch = nullptr;
    Text* m_gameInfo = nullptr;
    // The picture and the words in the list's place while there is no game.
    ImageView* m_noGamesPicture = nullptr;
    Text* m_noGamesHint = nullptr;
    UIGameList* m_gameList = nullptr;
};

}  // namespace zavolo
