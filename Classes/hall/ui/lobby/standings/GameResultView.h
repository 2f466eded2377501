#pragma once

#include <string>

#include "core/view/ViewBase.h"

namespace engine {
class Layout;
class ListView;
}  // namespace engine

namespace zavolo {

class GameStandingsData;

// "GameResultView": one finished game as the signed-in player saw it, from the standings record that it is handed as
// JSON text ("StrJson" of its ViewData): the player's result with the game's date, name, origin, blinds and length;
// the biggest buyer, the MVP and the big fish; the hands, the biggest pot and the total buy-in; the insurance result;
// and every player's buy-in and result, the player's own row marked. It asks nothing of the server and keeps
// nothing. GL thread only.
class GameResultView : public ViewBase {
public:
    static constexpr const char* kLayout = "res/GameResult.csb";
    static constexpr const char* kInsurePicture = "res/ui/texasholdem/th_insure_icon.png";

    static GameResultView* create();

    bool init() override;
    void onEnter() override;

    ListView* listView() const { return m_listView; }

private:
    // Each gives a new row from its template, or null when the layout has none.
    Layout* getContent1(GameStandingsData* game);
    Layout* getContent2(GameStandingsData* game);
    Layout* getContent3(GameStandingsData* game);
    Layout* getContent4(GameStandingsData* game);
    Layout* getContent5(const std::string& name, int buyScore, int winScore, bool isSelf);
    Layout* getInsureContent(int insureWinScore);
    void insert(Layout* row);

    Layout* m_listFrame = nullptr;
    Layout* m_content1 = nullptr;
    Layout* m_content2 = nullptr;
    Layout* m_content3 = nullptr;
    Layout* m_content4 = nullptr;
    Layout* m_content5 = nullptr;
    ListView* m_listView = nullptr;
};

}  // namespace zavolo
