#pragma once

#include <functional>
#include <string>

#include "core/Zavolo.h"
#include "engine/ui/Layout.h"
#include "protocol/records/GameOperate.h"
#include "table/InsureStateData.h"
#include "table/TurnClock.h"

namespace engine {
class ImageView;
class ProgressRing;
class Text;
}  // namespace engine

namespace zavolo {

class GameDataBase;
class IconView;

// The turn ring's colour at a percentage: green when full, through yellow at half, to red when empty.
Color getColor3BFromPercent(int percent);
// A text colour that reads well on a ground of `ground`: near-black on light grounds, white on dark ones.
Color readableTextOn(Color ground);

// One seat of the table: the avatar of the player who holds it, name and stack, the chips bet in this betting stage,
// the dealer button, the hole cards, the action mark, the turn ring, the insurance badge and the voice and expression
// marks. The table view makes nine, each on a seat layout of the table layout ("lay_site_%d"), and drives them from
// the table's records; a seat sends nothing and observes nothing. The seat layout stays a template: the seat clones
// its named children once and, after the table turns, takes the positions of its new site's layout.
//
// The chair number is the server's and never changes; the site index is the place on the screen, 0 being the
// player's own at the foot. The class-wide values tell which chair holds the dealer button and whether the player
// holds a seat. GL thread only.
class TableChair : public Layout {
public:
    // Seat states.
    enum { Free = 0, SetUp = 1, Seated = 2 };
    // In-hand states.
    enum { NotInHand = 0, InHand = 1, Folded = 2 };

    // The end of the hand for one chair, as the table view fills it.
    struct GameEndPoker {
        int showdown = 0;
        int cards[2] = {};
        int best[5] = {};
        int category = 0;
    };

    static constexpr const char* kFreeSeatPicture = "res/ui/texasholdem/th_ico_seat.png";
    static constexpr const char* kChipPicture = "res/ui/texasholdem/th_ico_chip.png";
    static constexpr const char* kSmallBlindChip = "res/ui/texasholdem/th_ico_chip_s_1.png";
    static constexpr const char* kBigBlindChip = "res/ui/texasholdem/th_ico_chip_b_1.png";
    static constexpr const char* kRingPicture = "res/ui/texasholdem/th_progress_white.png";
    static constexpr const char* kShareMark = "res/ui/texasholdem/th_share_hand_ico.png";
    static constexpr const char* kCategoryGround = "res/ui/texasholdem/th_bg_handpatterns.png";
    static constexpr const char* kCardBack = "res/ui/common/poker/100@2x.png";
    static constexpr const char* kHighlight = "res/ui/common/poker/101@2x.png";
    static constexpr const char* kTurnTimer = "UPDATE_PROGRESS_TIMER";
    // The bet chip of a blind carries this tag.
    static constexpr int kBlindChipTag = 101;
    // Names are cut to this width.
    static constexpr float kNameWidth = 180;

    // The picture of a card value: "res/ui/common/poker/%d@2x.png".
    static std::string cardPicture(int card);

    // Null when the layout is null or lacks a part.
    static TableChair* create(Layout* layout);
    TableChair();
    ~TableChair() override;

    // Placement.
    void updateChair(Layout* layout);
    void resetPositionWithRoot(Layout* layout, bool mine);
    void setChairNumber(int chair) { m_chairNumber = chair; }
    int getChairNumber() const { return m_chairNumber; }
    void setSiteIndex(int site) { m_siteIndex = site; }
    int getSiteIndex() const { return m_siteIndex; }
    void setClickSitCallback(std::function<void(int chair)> callback) { m_sitCallback = std::move(callback); }
    void setClickHeadCallback(std::function<void(int chair)> callback) { m_headCallback = std::move(callback); }
    void setClickSharePokerCallback(std::function<void(int chair, int index, int card)> callback) {
        m_shareCallback = std::move(callback);
    }

    // Seat states: seated with chips, holding the chair without playing, free again.
    void sitDown(Layout* layout, GameDataBase* record, bool mine);
    void setUP(GameDataBase* record, bool mine);
    void stand(int playerId);
    void setSiteIco(bool show);
    void onPlayerIco() {}

    // Stack, bets, blinds, button and the hand's end.
    void addTotalScoreValue(int value, bool add);
    void resetTotalScore(int value);
    void setBuyScore(int amount);
    void setGameStart(int stack, int inHand);
    // The seat's part in the hand ends, also on a seat whose player the server has set up since, as one who lost
    // everything and has to buy in again: the hand is still his to the end of its showdown.
    void setGameEnd();
    void setCleanGameEnd();
    void setBlind(int amount, bool small);
    void resetBlind(bool small);
    void resetBet(int amount);
    int setToBalance();
    float setButton(Vec2 worldPoint);
    void cancelButton();
    Vec2 getButtonPosition() const;
    Vec2 getBetPosition(bool world) const;
    Vec2 getScorePosition(bool world) const;

    // Cards.
    int getHandPoker(int index) const;
    bool getIsMyHandPoker() const;
    void setHandPoker(Vec2 worldFrom, int index, int value, float delay);
    void flipHandPoker(int index, int value, float delay);
    float showHandPoker(int card0, int card1);
    void shareHandPoker(int index, int value);
    void resetHandPoker(const int* cards);
    // Another player's seat: its cards face down while `held`, none otherwise; cards still in flight land at once.
    void setCardsDown(bool held);
    bool setMyHandPatternsAtSendPoker(const int* board, int* best);
    float setGameEndPoker(const GameEndPoker& record);
    // The hand's result and the stack after it, on a seated seat or on one set up since the hand (see setGameEnd).
    void setGameEndScore(int win, int stack);

    // Turn ring, actions and marks.
    void setWaitOpt(int total, int elapsed);
    void setPauseOpt(bool pause);
    void showOptTime();
    void hideOptTime();
    // The chips' flight time, 0 when none fly.
    float setOpt(GameOperate::GameOptType type, int amount, int stackAfter, Vec2 point);
    void updateViewOptType(GameOperate::GameOptType type);
    void resetOptType(GameOperate::GameOptType type);
    void resetOptTypeWithOptRaise();
    void showExpression(int id, Vec2 worldPoint);
    void showSoundRecord(int seconds, const std::string& file);
    const std::string& getChairLastSound() const { return m_lastSound; }
    int getChairLastSoundTime() const { return m_lastSoundSeconds; }
    void showInsureState(InsureStateData state);

    int getPlayerID() const { return m_playerId; }
    std::string getPlayerName() const { return m_playerName; }
    int getPlayerGender() const { return m_playerGender; }
    bool getIsSitDown() const { return m_seatState == Seated; }
    int getSeatState() const { return m_seatState; }
    bool getIsMySite() const { return m_mine; }
    int getBet() const { return m_bet; }
    int getTotalScore() const { return m_stack; }
    int getChairGameState() const { return m_inHand; }
    bool getIsFold() const { return m_folded; }
    static int getButton() { return s_button; }
    static int getMySelfChairState() { return s_myChairState; }
    static void resetGlobalData();

private:
    bool initWithLayout(Layout* layout);
    template <class T>
    T* adopt(Layout& layout, const char* name, bool visible);
    void onAvatarClick();
    void onCardClick(ImageView* card);
    void showName();
    void showCardFace(ImageView* image, int card);
    void turnFaceIn(ImageView* image, float seconds);
    void showCategory(int category);
    void arriveBet(int amount);
    void showFolded();
    ImageView* cardImage(int index) const;

    ImageView* m_imgSite = nullptr;
    IconView* m_avatar = nullptr;
    Text* m_txtSiteWord = nullptr;
    ImageView* m_imgScoreBg = nullptr;
    Text* m_txtScore = nullptr;
    ImageView* m_imgBet = nullptr;
    Text* m_txtBet = nullptr;
    ImageView* m_imgBanker = nullptr;
    Text* m_txtName = nullptr;
    ImageView* m_imgOpt = nullptr;
    Text* m_txtOptWord = nullptr;
    ImageView* m_imgPoker = nullptr;
    ImageView* m_imgPoker1 = nullptr;
    ImageView* m_imgPoker2 = nullptr;
    ImageView* m_imgWinScoreBg = nullptr;
    Text* m_txtWinScore = nullptr;
    ProgressRing* m_turnRing = nullptr;
    ImageView* m_imgInsureBg = nullptr;
    Text* m_txtInsureState = nullptr;

    std::function<void(int)> m_sitCallback;
    std::function<void(int)> m_headCallback;
    std::function<void(int, int, int)> m_shareCallback;
    int m_playerId = -1;
    std::string m_playerName;
    int m_playerGender = 0;
    std::string m_lastSound;
    int m_lastSoundSeconds = 0;
    int m_siteIndex = -1;
    int m_chairNumber = -1;
    bool m_mine = false;
    int m_seatState = Free;
    bool m_folded = false;
    int m_bet = 0;
    int m_stack = 0;
    int m_cards[2] = {};
    int m_pendingBuyIn = 0;
    int m_inHand = NotInHand;
    // Where the bet chip rests, for the blinds' short slide.
    Vec2 m_betHome;
    TurnClock m_clock;

    static int s_button;
    static int s_myChairState;
};

}  // namespace zavolo
