#pragma once

#include "core/Zavolo.h"
#include "engine/scene/Scene.h"

namespace engine {
class Layout;
class ListView;
}  // namespace engine

namespace zavolo {

class UIGameNoticeItem;

// A list of game-start notices for a lobby screen to host: each notice announced while the list lives becomes a row
// at the top (UIGameNoticeItem), counts down while the list is on screen and goes, with its stored notice, when its
// table closes. It hears the game list's notification and walks its rows like the game list, but loads no stored
// notices and reports no count. GL thread only.
class UIGameNoticeList : public Layer {
public:
    static constexpr const char* kCheckKey = "CHECK_GAMENOTICE";
    // A layout that holds a row template, "ly_notice", for hosts that have none of their own.
    static constexpr const char* kRowLayout = "res/UIGameNoticeList.csb";

    // `templ` is the host's hidden row template; it stays the host's.
    static UIGameNoticeList* create(float width, float height, Layout* templ);

    ~UIGameNoticeList() override;

    bool initWithSize(float width, float height, Layout* templ);
    void onEnter() override;
    void onExit() override;

    void onUpdateGameStartData(const Payload& payload);
    // Removes the row and its stored notice.
    void deleteItem(UIGameNoticeItem* row);

    ListView* listView() const { return m_list; }

private:
    ListView* m_list = nullptr;
    Layout* m_template = nullptr;
};

}  // namespace zavolo
