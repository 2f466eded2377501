#pragma once

#include <array>
#include <functional>

#include "core/view/UIBase.h"

namespace engine {
class Button;
class ImageView;
}  // namespace engine

namespace zavolo {

// What the table tells its menu each time it opens it.
struct MenuShowFlags {
    bool handInProgress = false;
    // The player's own chair is seated.
    bool seated = false;
    bool paused = false;
};

// The table's drop-down menu: stand up, host settings, hand rankings, buy chips and leave, always in that order.
// Picking an entry closes the menu and calls the table's callback for it; a tap beside the entries closes it too.
// Which entries can be picked follows the flags that the table hands to show() each time; the menu decides nothing
// about the game. It is ready and hidden from creation on, and opens and closes at once. GL thread only.
class UIMenu : public UIBase {
public:
    enum MenuButton : int { Stand = 0, HostSetting = 1, HandPatterns = 2, BuyScore = 3, ExitGame = 4 };
    static constexpr int kButtonCount = 5;

    // Null when there is no layout.
    static UIMenu* create(Layout* layout);
    ~UIMenu() override;

    void setClickStand(std::function<void()> callback) { m_callbacks[Stand] = std::move(callback); }
    void setClickHostSetting(std::function<void()> callback) { m_callbacks[HostSetting] = std::move(callback); }
    void setClickHandPatterns(std::function<void()> callback) { m_callbacks[HandPatterns] = std::move(callback); }
    void setClickBuyScore(std::function<void()> callback) { m_callbacks[BuyScore] = std::move(callback); }
    void setClickExitGame(std::function<void()> callback) { m_callbacks[ExitGame] = std::move(callback); }

    // Any other index changes nothing.
    void setMenuButtonEnabled(int button, bool enabled);
    // Takes the host-settings entry out and closes the gap it leaves.
    void setHideHostSetting() { hideHostSetting(); }
    void hideHostSetting();

    Button* getMenuButton(int button) const;

protected:
    void delayInit() override;
    // `data` is a MenuShowFlags made with new; the menu deletes it. Opening an open menu closes it.
    void actionShow(void* data) override;
    void actionHidden() override;
    void initRootNode(Layout* layout) override;

private:
    std::array<std::function<void()>, kButtonCount> m_callbacks;
    Layout* m_content = nullptr;
    std::array<Button*, kButtonCount> m_buttons{};
    std::array<ImageView*, kButtonCount - 1> m_splits{};
};

}  // namespace zavolo
