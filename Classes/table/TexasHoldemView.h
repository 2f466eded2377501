#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/view/ViewBase.h"
#include "protocol/records/GameOperate.h"
#include "protocol/table/IGame.h"
#include "table/panels/UIInsure.h"

namespace engine {
class Button;
class ImageView;
class Layout;
class Text;
}  // namespace engine

namespace zavolo {

class GameBuyScoreApply;
class GameClosingData;
class GameConfig;
class GameDataBase;
class GameEnd;
class GameScene;
class GameStart;
class GameState;
class InsurePlayer;
class StatePause;
class TableChair;
class TexasHoldemConfig;
class UIBase;
class UICenterPort;
class UIGameNotice;
class UIGameTooltip;
class UIMenu;
class UIMyOperate;
class ViewData;

// The poker table, the screen the player plays at. It builds the table once from "res/texasholdem.csb" when it
// first enters the stage: nine seats, the pot, the action bar, the menu, the notice strip and the tooltip, each on a
// named layout, with the panels beside them. Every table record reaches it through updateGameData: seat and buy-in
// changes go to the frame list of GameStateManager, the records of a hand to its ordered queue, where each handler
// holds the queue while its animation runs, and a pause acts at once. What the player does leaves through
// TexasHoldemSender. The seats and panels are children of the view and live as long as it does. GL thread only.
class TexasHoldemView : public ViewBase, public IGame {
public:
    static constexpr int kChairCount = 9;
    static constexpr int kBoardCount = 5;
    // The longest a hand handler holds the ordered queue.
    static constexpr float kHoldSeconds = 15;
    // A turn of no length from the server lasts this long.
    static constexpr int kDefaultTurnSeconds = 15;
    // Where dealt cards leave from, in the table's coordinates.
    static constexpr Vec2 kDeckPoint{375, 1076};
    // Where the dealer button comes from after a rebuild when there was none.
    static constexpr Vec2 kSceneButtonPoint{375, 1000};

    // A deal of board cards: positions first .. first + count - 1 of `cards`.
    struct CenterPokerData {
        int first = 0;
        int count = 0;
        int cards[kBoardCount] = {};
    };

    // A voice message to play, and what to do as it starts.
    struct VoiceClip {
        int userID = 0;
        std::string userName;
        // -1 for a sender without a seat.
        int chair = -1;
        std::string soundFile;
        int seconds = 0;
        std::function<void()> onStart;
    };

    // Null when `config` is null or the view cannot be made. Autoreleased.
    static TexasHoldemView* create(GameConfig* config);
    TexasHoldemView();
    ~TexasHoldemView() override;

    void onEnter() override;

    void updateGameData(GameDataBase* record) override;
    virtual bool initWithGameConfig(GameConfig* config);

    // Element i is the new site of the seat now at site i: (i - site) mod 9.
    static std::array<int, kChairCount> getNewSiteIntArray(int site);
    // Turns the table so that the seat now at `site` glides to the foot.
    void updateMySelfSiteDown(int site);
    void showMyOpt(int betLevel, int callAmount, int minRaise, int ownBet, int ownStack, int turnSeconds,
                   int elapsedSeconds);
    void closeMyOpt() {}
    void updateMyWaitOpt(int betLevel);
    void doMySelfStandUp();
    // Shows one seat's action; the seconds its chips fly.
    float playerOptAction(GameOperate* record);

    // Deals board cards; the seconds the deal takes.
    float sendCenterPoker(CenterPokerData& data);
    // Marks the board cards of the player's best hand.
    void updatePatternsPoker(const int* board);
    void cleanGameEnd();

    // The player chose (card 0 or more) or dropped (-1) hole card `cardIndex` to show.
    void sendShareHandPoker(int cardIndex, int card);
    // "A", "2" .. "10", "J", "Q", "K" by the card's rank; "" for no card.
    static std::string pokerRankName(int card);
    // Replays the last voice message of the seat of `chair`.
    void playLastSound(int chair);

    // What the table shows, for those who look at it from outside.
    TableChair* getChair(int chair) const;
    int getOwnChair() const { return m_ownChair; }
    bool getIsInHand() const { return m_inHand; }
    bool getIsPause() const { return m_paused; }
    bool getIsHandEnded() const { return m_handEnded; }
    int getCurrentActor() const { return m_currentActor; }
    int getTurnSeconds() const;
    int getSmallBlind() const { return m_smallBlind; }
    ImageView* getBoardImage(int position) const;
    ImageView* getWinBadge() const { return m_winBadge; }
    UIMenu* getMenu() const { return m_menu; }
    UICenterPort* getCenterPort() const { return m_centerPort; }
    UIMyOperate* getMyOperate() const { return m_myOperate; }
    UIGameNotice* getGameNotice() const { return m_gameNotice; }
    TexasHoldemConfig* getConfig() const { return m_config.get(); }

private:
    // The table's pop-up panels that are opened from here.
    enum class TablePanel : int {
        UserInfo,
        HandPatterns,
        Expression,
        CurrentPlayer,
        GameReview,
        BuyScore,
        BuyScoreApply,
        Closing,
        Insure,
        SoundRecord,
        SoundPlayback,
        HostSetting,
        Count,
    };

    void initTableUI(Node* root);
    void initGameConfig();
    template <class Panel>
    Panel* addPanel(Node& root, const char* layoutName, int z);
    // The live record, the review, the hand rankings, the expressions, the voice panel and the player card.
    void initInfoPanels(Node& root);
    // Buy-in, its approval, insurance, the host's settings and the results.
    void initChipPanels(Node& root);
    void initButtons(Node& root);
    void initSeats(Node& root);
    void initBoard(Node& root);

    // The menu, the buttons and the panels they open.
    void openHostSetting();
    void openHandPatterns();
    void openGameReview();
    void openBuyScoreApply();
    void openCurrentPlayer();
    void openBuyScore();
    ViewData* buyScoreData() const;
    void openExpression();
    void openUserInfo(int chair);
    void startVoiceRecord();
    void stopVoiceRecord();
    void openClosing(GameClosingData* record);
    void noticeBuyScoreApply(GameBuyScoreApply* record);
    void playSoundRecord(VoiceClip clip);
    void showPanel(TablePanel which, void* data);
    void exitGame();

    // The frame list.
    void onBuyScoreApply(GameState* state);
    void onBuyScoreWait(GameState* state);
    void onBuyScoreSuccess(GameState* state);
    void onBuyScoreError(GameState* state);
    void onSetAutoBuyScore(GameState* state);
    void onPlayerSetUp(GameState* state);
    void onPlayerSitDown(GameState* state);
    void onPlayerLookOn(GameState* state);
    void onPlayerLeave(GameState* state);
    // A seat event for `chair` comes before the leave that waits there: the leaving player goes first.
    void standLeavingPlayer(int chair);
    void onStateStart(GameState* state);
    void onStatePause(StatePause* record);

    // The ordered queue.
    void onGameStart(GameState* state);
    void onGameSendPoker(GameState* state);
    void onGameOperate(GameState* state);
    void onGameSidePortList(GameState* state);
    void onGameEnd(GameState* state);
    void onGameScene(GameState* state);
    void onGameClosingData(GameState* state);
    void onInsureMode(GameState* state);
    void onInsurePlayer(GameState* state);
    void onInsurePlayerState(GameState* state);
    void onInsureClearing(GameState* state);

    // Steps of the hand.
    static int firstDealtAfter(int button, const int* chairStates);
    void dealHoleCards(const GameStart& record, int first);
    // The dealer button leaves the last button's seat, or `fallback`, for the seat of `button`.
    void moveDealerButton(int button, Vec2 fallback);
    void flipInBoardCard(int position);
    // After an action: the next player's clock, the player's own bar, or the bets into the pot.
    void nextTurn(const GameOperate& record);
    // Every bet flies to the pot; how many seats had one.
    int collectBets();
    void tintShowdownBoard(const int* best);
    void awardPots(const RefPtr<GameEnd>& record);
    // Keeps who plays the hand on each seat, by the record that begins the hand or rebuilds the table in one.
    void noteHandPlayers(const int (&inHand)[kChairCount]);
    // Every seat of the hand's players shows its result of the hand and takes the stack the server gave it.
    void settleHand(const GameEnd& record);
    void showVictory(const RefPtr<GameEnd>& record);
    void restoreInsurance(const GameScene& record);
    // Queues the offer that a scene restored, once the pots it is made of are known.
    void openRestoredOffer();
    std::unique_ptr<UIInsure::InsureData> buildInsureOffer(const InsurePlayer& record) const;

    // Notifications.
    void onShareHandPoker(const Payload& payload);
    void onUpdateAutoReconnect();
    void onNetworkReConnectBack();
    void onUpdateChatMsgExpression(const Payload& payload);
    void onUpdateChatMsgSound(const Payload& payload);

    int gameCode() const;
    int gameID() const;
    bool isCreater() const;
    bool isPauseNoticeShown() const;
    void showTooltip(const char* key);
    void setMessage(const std::string& message);
    TableChair* ownSeat() const { return getChair(m_ownChair); }

    UIMenu* m_menu = nullptr;
    UICenterPort* m_centerPort = nullptr;
    UIMyOperate* m_myOperate = nullptr;
    UIGameNotice* m_gameNotice = nullptr;
    UIGameTooltip* m_gameTooltip = nullptr;
    // The panels by kind; a panel that the table lacks is null, and what would open it does nothing.
    std::array<UIBase*, static_cast<int>(TablePanel::Count)> m_panels{};

    Node* m_root = nullptr;
    Button* m_menuButton = nullptr;
    Button* m_rightMenuButton = nullptr;
    Button* m_buyScoreApplyButton = nullptr;
    Button* m_currentPlayerButton = nullptr;
    Button* m_voiceButton = nullptr;
    Button* m_expressionButton = nullptr;
    Button* m_startButton = nullptr;
    Text* m_messageText = nullptr;
    Text* m_tableNameText = nullptr;
    Text* m_blindText = nullptr;
    Text* m_inviteCodeText = nullptr;
    Layout* m_shareHand = nullptr;
    std::array<ImageView*, kBoardCount> m_board{};
    // Where each board card rests; the flop spreads out from the first place.
    std::array<Vec2, kBoardCount> m_boardHomes{};
    ImageView* m_winBadge = nullptr;
    ImageView* m_actionRunner = nullptr;

    std::array<Layout*, kChairCount> m_sites{};
    std::array<TableChair*, kChairCount> m_chairs{};
    // By chair, the player whose leave waits for the hand shown before it. Ids are the server's, any number.
    std::array<std::optional<int>, kChairCount> m_leaving{};
    // By chair, the player whose waiting leave a seat event there has shown already: the leave then changes nothing,
    // as he may have sat down again since.
    std::array<std::optional<int>, kChairCount> m_leftEarly{};

    int m_ownChair = -1;
    bool m_inHand = false;
    bool m_paused = false;
    bool m_handEnded = false;
    // The stacks of the last hand's end have been set.
    bool m_handSettled = false;
    // By chair, who plays the hand there, if anybody: a player seated since it began was not in it, and its result is
    // not his.
    std::array<std::optional<int>, kChairCount> m_handPlayers{};
    int m_smallBlind = 0;
    int m_turnSeconds = 0;
    int m_currentActor = -1;
    bool m_reconnectFailed = false;
    std::array<int, 2> m_sharedCards{-1, -1};
    RefPtr<TexasHoldemConfig> m_config;

    bool m_built = false;
    // A pause that came before the table was built, applied once it is.
    RefPtr<StatePause> m_pendingPause;
    // The player's insurance offer that a scene restored, waiting for the side pots the server sends after the scene.
    RefPtr<InsurePlayer> m_restoredOffer;
};

}  // namespace zavolo
