/*
 * Draws the players and onlookers of a running table from two notifications, and runs a one-second
 * clock. The constructor subscribes to both, and initRootNode sets the panel up while it is still
 * hidden. Sliding in calls refreshData, which sends the request. The buy-in handler clears the
 * whole list and writes its upper part, while the onlooker handler only appends, so the two have
 * to run in that order. updateGameTime and tick share m_clock: the first sets it and starts the
 * schedule, the second counts it down and ends the schedule at zero.
 */
#include "table/panels/UICurrentPlayer.h"

#include <algorithm>

#include "core/Notifications.h"
#include "core/Sounds.h"
#include "core/util/Format.h"
#include "core/util/TimeSpan.h"
#include "core/view/PanelAnimations.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "hall/data/UserData.h"
#include "net/pictures/IconView.h"
#include "protocol/records/GameBuyScorePlayerClass.h"
#include "protocol/records/GameLookonPlayerClass.h"
#include "protocol/table/TexasHoldemSender.h"
#include "table/panels/PanelRows.h"
#include "table/panels/PanelText.h"

namespace zavolo {
namespace {

using Edge = SlideAnimation::Edge;

constexpr const char* kInsureIcon = "res/ui/texasholdem/th_insure_icon.png";
constexpr Color kGreyed = Color::rgb(166, 166, 166);
// In seconds, as it is compared with TotalSeconds().
constexpr double kRequestSpacing = 1.0;
// The date merely carries the time of day; only hours, minutes and seconds are shown or tested.
constexpr int kClockYear = 2016;
// The widest a name runs before the next column, and under an onlooker's avatar.
constexpr float kNameWidth = 220;
constexpr float kOnlookerNameWidth = 168;

// The avatar places and the names of an onlooker row, by column.
constexpr const char* kAvatarPlaces[UICurrentPlayer::kOnlookersPerRow] = {"imgicon", "imgicon_0", "imgicon_1"};
// The same index in both arrays means the same column: 1 pairs imgicon_0 with txtname_0.
constexpr const char* kNames[UICurrentPlayer::kOnlookersPerRow] = {"txtname", "txtname_0", "txtname_1"};

}  // namespace

UICurrentPlayer* UICurrentPlayer::create(Layout* layout) {
    if (!layout)
        return nullptr;
    auto* panel = make<UICurrentPlayer>();
    if (panel)
        panel->initRootNode(layout);
    return panel;
}

// Observing starts before there is a layout. The handlers test the list and their templates, so a
// record that comes too early is dropped.
UICurrentPlayer::UICurrentPlayer() {
    observe(notification::kUpdateGameBuyScorePlayer,
            [this](const Payload& payload) { onUpdateGameBuyScorePlayer(payload); });
    observe(notification::kUpdateGameLookonPlayer,
            [this](const Payload& payload) { onUpdateGameLookonPlayer(payload); });
}

// The clock and the observers hold lambdas that capture this, so both are stopped before the
// object goes.
UICurrentPlayer::~UICurrentPlayer() {
    unschedule(kClockKey);
    stopObservingAll();
}

void UICurrentPlayer::initRootNode(Layout* layout) {
    if (!layout)
        return;
    // The base gets the layout first, because the setup reads it back through getRootLayout().
    UIBase::initRootNode(layout);
    ownInit();
    layout->setVisible(false);
}

void UICurrentPlayer::delayInit() {
    Layout* root = getRootLayout();
    if (!root)
        return;
    auto* background = child<ImageView>(root, "img_bg");
    if (auto* title = child<Text>(root, "txt_word_title"))
        title->setString(panel_text::word("RealTimeRecord"));
    m_timeLeft = child<Text>(root, "txt_left_time");
    auto* area = child<Layout>(root, "ly_content");
    if (auto* caption = child<Text>(root, "txt_word_sound"))
        caption->setString(panel_text::word("WordMute"));
    if (auto* sound = child<CheckBox>(root, "chb_sound")) {
        // Ticked means audible, so the value is turned round: true sets mute to false.
        sound->onSelect([](bool selected) { Sounds::getInstance()->setEffectsMute(!selected); });
        // The switch stands for the effects, which it mutes: it shows them as they are.
        sound->setSelected(!Sounds::getInstance()->isEffectsMute());
    }
    // Parks the panel one full width to the left of its place, where the slide from the left edge
    // starts.
    root->setPosition(-root->contentSize().width, 0);
    root->setTouchEnabled(true);
    root->onClick([this] { hidden(); });
    if (background) {
        // The empty handler takes taps on the panel's own picture, which would otherwise count as
        // taps on the root and close it.
        background->setTouchEnabled(true);
        background->onClick([] {});
    }
    if (auto* back = child<Button>(root, "btn_back"))
        back->onClick([this] { hidden(); });
    m_buyTitle = child<Layout>(root, "ly_title1");
    m_buyRow = child<Layout>(root, "ly_content1");
    m_lookonTitle = child<Layout>(root, "ly_title2");
    m_lookonRow = child<Layout>(root, "ly_content2");
    // These are patterns that the handlers copy for each row, so the originals stay hidden.
    for (Layout* pattern : {m_buyTitle, m_buyRow, m_lookonTitle, m_lookonRow}) {
        if (pattern)
            pattern->setVisible(false);
    }
    if (area)
        m_list = panel_rows::makeList(*area);
}

// The request goes out when the slide has ended, so its answer does not rebuild the list while the
// panel is still moving in.
void UICurrentPlayer::actionShow(void* /*data*/) {
    SlideAnimation::open(*getRootLayout(), Edge::Left, [this] {
        refreshData();
        actionFinished();
    });
}

void UICurrentPlayer::actionHidden() {
    SlideAnimation::close(*getRootLayout(), Edge::Left, [this] {
        actionFinished();
        // Hidden only after the slide, or the panel would vanish before it had moved.
        getRootLayout()->setVisible(false);
    });
}

void UICurrentPlayer::refreshData() {
    // The code starts at -1, so nothing is asked for until setGameCode has named a table.
    if (m_gameCode <= 0)
        return;
    const DateTime now;
    // Exactly one second still counts as too soon; 1.2 seconds passes.
    if ((now - m_lastRequest).TotalSeconds() <= kRequestSpacing)
        return;
    // Stamped at the sending, not at the answer, so a slow answer does not let a second request
    // through early.
    m_lastRequest = now;
    TexasHoldemSender::sendRequestInstantPlayerRecord(m_gameCode, UserData::getInstance()->getUserID());
}

void UICurrentPlayer::clearnContent() {
    if (m_list && m_list->itemCount() > 0)
        m_list->removeAllItems();
}

// The countdown

void UICurrentPlayer::updateGameTime(const DateTime& start, int minutes) {
    // Ignored before the setup, when there is no label to write to.
    if (!isInitialised())
        return;
    DateTime end = start;
    // A start at 20:00 with 90 minutes ends at 21:30; at 20:30 that leaves one hour.
    end.AddMinutes(minutes);
    const DateTime now;
    if (end < now)
        return;
    const TimeSpan left = end - now;
    // The time left is turned into a time of day, so that it can be formatted and counted down as
    // one: 1 hour, 5 minutes and 9 seconds become 01:05:09.
    m_clock = DateTime(kClockYear, 1, 1, left.Hours(), left.Minutes(), left.Seconds());
    // Less than a second (or whole days) left: the clock has nothing to count down.
    if (left.Hours() == 0 && left.Minutes() == 0 && left.Seconds() == 0) {
        // The clock has to stop here, because tick takes a second off first and would turn
        // 00:00:00 into 23:59:59.
        unschedule(kClockKey);
        if (m_timeLeft)
            m_timeLeft->setString(m_clock.ToString("%H:%M:%S"));
        return;
    }
    // A call while the clock runs only moves m_clock; the schedule in place goes on, so the clock
    // never ticks twice a second.
    if (!isScheduled(kClockKey))
        schedule(kClockKey, {.interval = 1.0F}, [this](float) { tick(); });
}

void UICurrentPlayer::tick() {
    // Takes the second off before showing: from 00:00:01 the label goes to 00:00:00 and the clock
    // ends in the same tick.
    m_clock.AddSeconds(-1);
    if (m_timeLeft)
        m_timeLeft->setString(m_clock.ToString("%H:%M:%S"));
    if (m_clock.Hour() == 0 && m_clock.Minute() == 0 && m_clock.Second() == 0)
        unschedule(kClockKey);
}

// The records

void UICurrentPlayer::onUpdateGameBuyScorePlayer(const Payload& payload) {
    const auto* records = payload.object<GameBuyScorePlayerClass>();
    if (!records || !m_list || !m_buyTitle || !m_buyRow)
        return;
    // Clears the onlookers' rows too; onUpdateGameLookonPlayer appends them again.
    clearnContent();
    Layout* header = panel_rows::copyRow(*m_buyTitle, {"imgbg", "txtname", "txtbuyscore", "txtwinscore"});
    if (auto* name = child<Text>(*header, "txtname"))
        name->setString(panel_text::word("NickName"));
    if (auto* bought = child<Text>(*header, "txtbuyscore"))
        bought->setString(panel_text::word("TitleBuyScore"));
    if (auto* won = child<Text>(*header, "txtwinscore"))
        won->setString(panel_text::word("TitleWinScore"));
    m_list->insertItem(header, 0);

    // Each row goes in under the header, so that the list ends with the biggest winner on top.
    std::vector<GameBuyScorePlayer> players = records->m_players;
    // Sorts a copy, as the payload's record is const. Rising order is right here because each row
    // goes in at index 1 and pushes the earlier ones down: -20, 50 and 300 end as 300, 50, -20. Of
    // two equal scores the later in the record ends above.
    std::ranges::stable_sort(players, {}, &GameBuyScorePlayer::m_winScore);
    const int own = UserData::getInstance()->getUserID();
    for (const GameBuyScorePlayer& player : players) {
        Layout* row = panel_rows::copyRow(*m_buyRow, {"imgicome", "txtname", "txtbuyscore", "txtwinscore"});
        // The mark is copied into each player's row and shown only in the viewer's own.
        if (auto* mark = child<ImageView>(*row, "imgicome"))
            mark->setVisible(player.m_playerID == own);
        if (auto* name = child<Text>(*row, "txtname"))
            panel_text::showWithin(*name, player.m_playerName, kNameWidth);
        if (auto* bought = child<Text>(*row, "txtbuyscore"))
            bought->setString(formatText("%d", player.m_buyScore));
        if (auto* won = child<Text>(*row, "txtwinscore"))
            panel_text::showResult(*won, player.m_winScore);
        m_list->insertItem(row, 1);
    }

    // Comes after the players, so that index 1 puts it above the biggest winner. A result of 0
    // gets no row.
    if (records->m_insureScore != 0) {
        Layout* row = panel_rows::copyRow(*m_buyRow, {"imgicome", "txtname", "txtwinscore"});
        // The place of the viewer's mark holds the insurance picture in this row.
        if (auto* icon = child<ImageView>(*row, "imgicome"))
            icon->setPicture(kInsureIcon);
        if (auto* name = child<Text>(*row, "txtname"))
            name->setString(panel_text::word("InsurePort"));
        if (auto* won = child<Text>(*row, "txtwinscore"))
            panel_text::showResult(*won, records->m_insureScore);
        m_list->insertItem(row, 1);
    }
    // The list may have been scrolled before the rebuild, so it is set back to the header.
    m_list->jumpToTop();
}

// Clears nothing: it relies on onUpdateGameBuyScorePlayer having emptied the list since the last
// onlookers were added, or they would be listed twice.
void UICurrentPlayer::onUpdateGameLookonPlayer(const Payload& payload) {
    const auto* records = payload.object<GameLookonPlayerClass>();
    if (!records || !m_list || !m_lookonTitle || !m_lookonRow)
        return;
    Layout* header = panel_rows::copyRow(*m_lookonTitle, {"imgbg", "txttitle"});
    if (auto* title = child<Text>(*header, "txttitle"))
        title->setString(panel_text::word("TitleLookonPlayer"));
    // Goes in even when the record holds no onlookers.
    m_list->pushBackItem(header);

    std::vector<GameLookonPlayer> onlookers = records->m_players;
    // Keeps the record's order within both groups: of A, B, C, D with B and D flagged, the result
    // is B, D, A, C.
    std::ranges::stable_partition(onlookers, &GameLookonPlayer::m_flag);
    Layout* row = nullptr;
    int column = 0;
    for (const GameLookonPlayer& onlooker : onlookers) {
        // A new row starts at each return to column 0, so seven onlookers make three rows, the
        // last with one place in use. All three places are made hidden and shown as they are
        // filled, so unused ones stay out of sight.
        if (column == 0) {
            row = make<Layout>();
            row->setContentSize(m_lookonRow->contentSize());
            for (int place = 0; place < kOnlookersPerRow; ++place) {
                const Node* spot = child<Node>(*m_lookonRow, kAvatarPlaces[place]);
                IconView* avatar = spot ? panel_rows::avatarAt(*spot) : IconView::create();
                // The name is how the filling step below finds this avatar again.
                avatar->setName(kAvatarPlaces[place]);
                avatar->setVisible(false);
                row->addChild(avatar);
                if (const Node* name = child<Node>(*m_lookonRow, kNames[place])) {
                    Node* copy = name->clone();
                    copy->setVisible(false);
                    row->addChild(copy);
                }
            }
            // The row is in the list before it is filled; row keeps pointing to it for the next
            // two onlookers.
            m_list->pushBackItem(row);
        }
        if (auto* avatar = dynamic_cast<IconView*>(row->childByName(kAvatarPlaces[column]))) {
            avatar->updateIcon({.id = onlooker.m_playerID, .type = IconTypeUser, .path = ""});
            avatar->setVisible(true);
            // Onlookers without the flag are dimmed.
            avatar->setTint(onlooker.m_flag ? colors::kWhite : kGreyed);
        }
        if (auto* name = dynamic_cast<Text*>(row->childByName(kNames[column]))) {
            panel_text::showWithin(*name, onlooker.m_playerName, kOnlookerNameWidth);
            name->setVisible(true);
        }
        // Runs 0, 1, 2 and back to 0.
        column = (column + 1) % kOnlookersPerRow;
    }
}

}  // namespace zavolo
