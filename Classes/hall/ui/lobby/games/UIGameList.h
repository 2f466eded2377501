#pragma once

#include <functional>
#include <vector>

#include "core/Zavolo.h"
#include "engine/scene/Scene.h"

namespace engine {
class Layout;
class ListView;
}  // namespace engine

namespace zavolo {

class GameMsgData;
class UIGameItem;

// The games the user can join, one row (UIGameItem) for each stored game notice, newest first. The rows count
// each table's time down every second while the list is on screen and go, with their notice, when it is up or when
// the table is reported closed; a newly stored notice adds its row at the top, also while the hall is covered. The
// stored notices are loaded on the first entry. The host hears the number of rows whenever it changes. GL thread
// only.
class UIGameList : public Layer {
public:
    static constexpr int kLoadCount = 50;
    static constexpr const char* kCheckKey = "CHECK_GAMENOTICE";

    // `templ` is the host's hidden row template; it stays the host's.
    static UIGameList* create(float width, float height, Layout* templ);

    UIGameList();
    ~UIGameList() override;

    bool initWithSize(float width, float height, Layout* templ);
    void onEnter() override;
    void onExit() override;

    void setGameNumberUpdate(std::function<void(int)> callback) { m_onCount = std::move(callback); }
    int getGameNumber() const;

    void initData();
    void initLocalGameMsgList(const std::vector<RefPtr<GameMsgData>>& games);
    // Removes the row and its stored notice.
    void deleteItem(UIGameItem* row);
    UIGameItem* getItemByGameCode(int code) const;

private:
    void checkGames();
    void onUpdateGameStartData(const Payload& payload);
    void onDeleteGameStartData(const Payload& payload);
    void reportCount();

    ListView* m_list = nullptr;
    Layout* m_template = nullptr;
    bool m_isEntered = false;
    bool m_isLoaded = false;
    std::function<void(int)> m_onCount;
};

}  // namespace zavolo
