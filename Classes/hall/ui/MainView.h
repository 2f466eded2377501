#pragma once

#include <array>
#include <memory>

#include "core/view/ViewBase.h"
#include "hall/ui/HallPages.h"

namespace engine {
class Layout;
class ImageView;
class Text;
class TouchListener;
}  // namespace engine

namespace zavolo {

class RedSign;
class TabBar;

// The main hall, "MainView": the root view for as long as the user is signed in. It shows one of five tab pages
// (contacts, moments, game, standings, me) above a tab bar with the unread marks of the contacts and moments tabs,
// and it watches the connection and the sign-in for its whole life, also while other views cover it: a refused
// re-login or a forced log-out ends the signed-in period by making "LoginView" the root, which destroys the hall.
// Each page is made once, when the hall is built, through its row in HallPages. GL thread only.
class MainView : public ViewBase {
public:
    static constexpr const char* kLayout = "res/MainView.csb";
    static constexpr HallTab kStartTab = kMomentsTab;
    static constexpr float kMomentsBarHeight = 128;
    static constexpr int kBadgeLimit = 99;

    static MainView* create();

    MainView();
    ~MainView() override;

    bool init() override;

    // Chooses a tab as a tap on it would; other keys are ignored.
    void showTabWithKey(int key);
    int shownTab() const;
    // The page of a tab, a layer as large as the tab area; null for other keys.
    Layer* tabPage(int key) const;
    // The moments mark: hidden for no unread notice, else the count, "99+" past 99.
    void updateMomentsBadge(int unread);
    // How far the last touch on the screen travelled upwards, from its start to its end; 0 while a touch is down
    // and after one that was cancelled. The game page reads it when its own touch ends.
    float touchMoveY() const { return m_touchMoveY; }

private:
    void bindTabBar();
    static Text* tabWord(Node& box, const char* textKey);
    void initTabButtons();
    void addPage(HallTab tab);
    void initMomentsBar();
    void showLayerWithKey(int key);
    void trackDrags();
    void observeTheSignIn();

    void onNetworkReconnectSuccess();
    void onNetworkReConnectBack(const Payload& payload);
    void onSystemLogonOout(const Payload& payload);
    void onNewMsgRedSignUpdate();
    void onMessageTip(const Payload& payload);

    Node* m_rootNode = nullptr;
    Layout* m_contentLayout = nullptr;
    std::array<Layer*, kHallTabCount> m_tabLayers{};
    std::array<std::function<void()>, kHallTabCount> m_onPageShown;
    std::unique_ptr<TabBar> m_tabBar;
    RedSign* m_contactRedSign = nullptr;
    ImageView* m_newCountImage = nullptr;
    Text* m_newCountText = nullptr;
    Vec2 m_touchBeganPos;
    Vec2 m_touchEndedPos;
    float m_touchMoveY = 0;
};

}  // namespace zavolo
