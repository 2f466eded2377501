/*
 * Shows a player's career totals and finished games in two panes of one page, with one pane
 * visible at a time. Refresh calls pass a short guard before a request goes out, and the answers
 * come back as notifications. A list of games is sorted newest first and then merged at the top or
 * the bottom of the list view, depending on its newer flag. The times of the newest and the oldest
 * game bound the next requests, and a set of data keys stops repeats. The first onEnter() merges
 * the cached games, so init() must have built the list view before it.
 */
#include "hall/ui/lobby/standings/UIGameStandings.h"

#include <algorithm>
#include <map>

#include "core/Languages.h"
#include "core/Notifications.h"
#include "core/util/XmlAnalyser.h"
#include "core/view/RowTemplate.h"
#include "core/view/RowTouchLayer.h"
#include "core/view/ViewData.h"
#include "core/view/ViewManager.h"
#include "engine/action/Action.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "hall/data/UserData.h"
#include "hall/data/standings/GameStandingsData.h"
#include "hall/data/standings/GameStandingsList.h"
#include "hall/data/standings/PlayerStandingsData.h"
#include "net/pictures/IconView.h"
#include "protocol/hall/SendHallMsg.h"

namespace zavolo {
namespace {

namespace note = notification;

// Wait between two refreshes of one kind, whether or not the first of them sent a request.
constexpr int kRefreshGuardSeconds = 2;
// A reply younger than this holds back the next request for totals or newer games; requests for
// older games don't look at it.
constexpr int kFreshSeconds = 5;
constexpr float kOlderBlockSeconds = 3;
constexpr int kRecentDays = 7;
constexpr float kSeconds = 0.35F;
constexpr float kNameGap = 8;
constexpr Color kWinColor = Color::rgb(224, 219, 150);
constexpr Color kLossColor = Color::rgb(255, 0, 0);
// Language keys indexed by DayOfWeek(), so their order has to match its numbering.
constexpr const char* kWeekdays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
// Widgets that a game row copies from the template. A row is given up if one is missing, so a name
// added here must exist in the layout.
constexpr const char* kRowWidgets[] = {
    "txt_data_from", "txt_word_gamename", "txt_data_gamename",  "img_score",          "txt_score",
    "img_time",      "txt_time",          "txt_data_starttime", "txt_data_gamescore", "img_split"};

int myID() {
    return UserData::getInstance()->getUserID();
}

DateTime secondsAgo(int seconds) {
    DateTime time = DateTime::Now();
    time.AddSeconds(-seconds);
    return time;
}

// Compares the calendar day alone: 23:59 and 00:01 differ though they are two minutes apart.
bool sameDate(const DateTime& a, const DateTime& b) {
    return a.Year() == b.Year() && a.Month() == b.Month() && a.Day() == b.Day();
}

// Each refresh is heard at most once in two seconds.
bool passesGuard(DateTime& stamp) {
    const DateTime now = DateTime::Now();
    // A difference of exactly 2 is still refused. The stamp moves when a call passes, so refused
    // calls don't prolong the wait.
    if (now.TimeSeconds() - stamp.TimeSeconds() <= kRefreshGuardSeconds)
        return false;
    stamp = now;
    return true;
}

// Whole percent, truncated; the product is taken wide, since a career's counts times 100 need not fit an int.
std::string percentOf(int part, int whole) {
    // Covers a player without hands, for whom the division below would be by zero. For 45 of 120,
    // 4500 / 120 gives "37%".
    if (whole < 1)
        return "0%";
    return std::to_string(static_cast<long long>(part) * 100 / whole) + "%";
}

void setText(Node* pane, const char* name, const std::string& value) {
    if (auto* label = child<Text>(pane, name))
        label->setString(value);
}

}  // namespace

// Gives null when init() fails, and the RefPtr then frees the page. On success the autorelease
// pool takes over the reference that leak() gives up, so the caller has to add the page to a
// parent or retain it.
UIGameStandings* UIGameStandings::create() {
    RefPtr<UIGameStandings> page = makeRef<UIGameStandings>();
    if (!page->init())
        return nullptr;
    page->autorelease();
    return page.leak();
}

// Both update stamps start five seconds back, at the edge of the fresh period, so that the page
// doesn't begin as if a reply had just come.
UIGameStandings::UIGameStandings()
    : m_lastPlayerUpdate(secondsAgo(kFreshSeconds)), m_lastGameUpdate(secondsAgo(kFreshSeconds)) {
    observe(note::kUpdatePlayerStandingsData, [this](const Payload& payload) { onUpdatePlayerStandingsData(payload); });
    observe(note::kUpdateGameStandingsData, [this](const Payload& payload) { onUpdateGameStandingsData(payload); });
}

UIGameStandings::~UIGameStandings() = default;

bool UIGameStandings::init() {
    if (!Layout::init())
        return false;
    Node* root = loadLayout(kLayout);
    if (!root)
        return false;
    setContentSize(root->contentSize());
    setAnchor({0, 0});
    addChild(root);

    if (Node* bar = child<Node>(root, "img_top_bg"))
        setText(bar, "txt_title", text("TabGameScore"));
    bindSwitch(*root);

    m_playerContent = child<Layout>(root, "ly_content_1");
    m_gameContent = child<Layout>(root, "ly_content_2");
    // onSwitch() shows and hides both panes without testing them, so a layout that lacks one fails
    // here.
    if (!m_playerContent || !m_gameContent)
        return false;
    m_gameContent->setVisible(false);

    setText(m_playerContent, "txt_name", text("CareerInfo"));
    if (auto* details = child<Text>(m_playerContent, "txt_game_standings")) {
        details->setString(text("DetailGameStandings") + " >");
        details->setTouchEnabled(true);
        // onSwitch() reads the state of the box, so the box has to be set before the call.
        details->onClick([this, root] {
            if (auto* toggle = child<CheckBox>(root, "chb_switch"))
                toggle->setSelected(true);
            onSwitch();
        });
    }
    setText(m_playerContent, "txt_word_1", text("PlayGameCount") + ":");
    setText(m_playerContent, "txt_word_2", text("RuChiRate") + ":");
    setText(m_playerContent, "txt_data_2_info", text("RuChiRateDescribe"));
    setText(m_playerContent, "txt_word_3", text("RuChiWinRate") + ":");
    setText(m_playerContent, "txt_word_4", text("TotalHandCount") + ":");

    setText(m_gameContent, "txt_name", text("CareerInfo"));
    setText(m_gameContent, "txt_word_1", text("TotalWinScore") + ":");
    m_listFrame = child<Layout>(m_gameContent, "ly_data_list");
    m_timeTemplate = child<Layout>(m_gameContent, "ly_item_time");
    m_contentTemplate = child<Layout>(m_gameContent, "ly_item_content");
    // The list view takes its size from the frame, so the frame is required. The templates may be
    // missing: getItemTime() or getItemContent() then gives null, and that header or row is left
    // out.
    if (!m_listFrame)
        return false;
    // Rows are cloned from the templates widget by widget, so the originals themselves must not
    // show.
    if (m_timeTemplate)
        m_timeTemplate->setVisible(false);
    if (m_contentTemplate)
        m_contentTemplate->setVisible(false);

    m_listView = make<ListView>();
    m_listView->setBounces(true);
    m_listView->setContentSize(m_listFrame->contentSize());
    m_listView->setAnchor({0, 0});
    m_listView->setPosition(0, 0);
    m_listView->onEvent([this](ScrollEvent event) {
        if (event == ScrollEvent::BottomReached)
            refreshOldGameStandingsData();
    });
    m_listFrame->addChild(m_listView);
    return true;
}

void UIGameStandings::bindSwitch(Node& root) {
    setText(&root, "txt_switch_word_1", text("PlayerDataInfo"));
    setText(&root, "txt_switch_word_2", text("GameStandingsInfo"));
    if (auto* toggle = child<CheckBox>(root, "chb_switch"))
        toggle->onClick([this] { onSwitch(); });
}

// The box has already changed its state when its click comes.
void UIGameStandings::onSwitch() {
    auto* toggle = child<CheckBox>(this, "chb_switch");
    auto* players = child<Text>(this, "txt_switch_word_1");
    auto* games = child<Text>(this, "txt_switch_word_2");
    if (!toggle || !players || !games)
        return;
    const bool showGames = toggle->isSelected();
    players->setTextColor(showGames ? colors::kWhite : colors::kBlack);
    games->setTextColor(showGames ? colors::kBlack : colors::kWhite);
    m_playerContent->setVisible(!showGames);
    m_gameContent->setVisible(showGames);
    if (showGames)
        refreshGameStandingsData();
    else
        refreshPlayerStandingsData();
}

void UIGameStandings::onEnter() {
    Layout::onEnter();
    // Later entries stop here, so the cache is merged a single time and the list keeps its rows.
    if (m_isEntered)
        return;
    m_isEntered = true;
    refreshPlayerStandingsData();
    // The cached list carries flag 0 and goes through mergeOlder(), which sets both time bounds
    // from it when nothing is listed yet. That path neither stamps m_lastGameUpdate nor saves, so
    // cached games don't hold back the first request for newer ones.
    onUpdateGameStandingsData(loadGameStandingsData());
}

void UIGameStandings::refreshViewData() {
    refreshGameStandingsData();
    refreshPlayerStandingsData();
}

void UIGameStandings::refreshPlayerStandingsData() {
    if (!passesGuard(m_lastPlayerRefresh))
        return;
    // With a reply at 10:00:00, a refresh at 10:00:04 compares it with 09:59:59 and sends nothing;
    // one at 10:00:06 compares it with 10:00:01 and sends.
    if (m_lastPlayerUpdate < secondsAgo(kFreshSeconds))
        SendHallMsg::sendRequestPlayerStandingsData(myID());
}

// With nothing listed, every game since the service began is newer.
void UIGameStandings::refreshGameStandingsData() {
    if (!passesGuard(m_lastGameRefresh))
        return;
    // The guard has been stamped by now, so a refresh that stops here still starts a new wait.
    if (!(m_lastGameUpdate < secondsAgo(kFreshSeconds)))
        return;
    if (m_listView->itemCount() == 0)
        m_newestGameTime = DateTime(2016, 1, 1);
    SendHallMsg::sendRequestGameStandingsData(myID(), true, m_newestGameTime);
}

void UIGameStandings::refreshOldGameStandingsData() {
    if (!passesGuard(m_lastOlderRefresh) || m_isLoadingOlder)
        return;
    // The block ends by time, not by the reply. A second request may thus go out with the same
    // bound before the first is answered; mergeOlder() drops the repeated games by their keys.
    m_isLoadingOlder = true;
    runAction(
        actions::sequence({actions::delay(kOlderBlockSeconds), actions::call([this] { m_isLoadingOlder = false; })}));
    SendHallMsg::sendRequestGameStandingsData(myID(), false, m_oldestGameTime);
}

void UIGameStandings::onUpdatePlayerStandingsData(const Payload& payload) {
    const auto* totals = payload.object<PlayerStandingsData>();
    if (!totals)
        return;
    setText(m_playerContent, "txt_data_1", std::to_string(totals->getPlayerGameCount()));
    setText(m_playerContent, "txt_data_2", percentOf(totals->getEnterPool(), totals->getTotalHandCount()));
    // The win rate is taken over the hands entered, not over the hands played: 500 hands with 120
    // entered and 45 of those won show 24% and 37%.
    setText(m_playerContent, "txt_data_3", percentOf(totals->getEnterPoolWin(), totals->getEnterPool()));
    setText(m_playerContent, "txt_data_4", std::to_string(totals->getTotalHandCount()));
    // This total stands in the games pane, so that pane too depends on the reply with the player's
    // totals.
    setText(m_gameContent, "txt_data_1", std::to_string(totals->getWinScore()));
    m_lastPlayerUpdate = DateTime::Now();
}

void UIGameStandings::onUpdateGameStandingsData(const Payload& payload) {
    auto* list = payload.object<GameStandingsList>();
    // An empty reply leaves rows, time bounds and stamps as they were; the merges call front() and
    // back() and need at least one game.
    if (!list || list->getGameStandingsDataList().empty())
        return;
    auto& games = list->getGameStandingsDataList();
    // Both merges rely on this order: front() is the newest game and back() the oldest.
    std::sort(games.begin(), games.end(), [](const RefPtr<GameStandingsData>& a, const RefPtr<GameStandingsData>& b) {
        return a->getCreateTime() > b->getCreateTime();
    });
    if (list->getNewerFlag())
        mergeNewer(*list);
    else
        mergeOlder(*list);
}

// Newer games go on top, oldest first, each under the header of its date.
void UIGameStandings::mergeNewer(GameStandingsList& list) {
    const auto& games = list.getGameStandingsDataList();
    DateTime group = m_newestGameTime;
    // In an empty list the group starts a day before the oldest game, so that the first game
    // differs in date and gets a header. Otherwise the group is the newest listed time, whose
    // header already stands on top.
    if (m_listView->itemCount() == 0) {
        group = games.back()->getCreateTime();
        group.AddDays(-1);
        m_oldestGameTime = games.back()->getCreateTime();
    }
    for (auto game = games.rbegin(); game != games.rend(); ++game) {
        const DateTime created = (*game)->getCreateTime();
        if (m_listed.contains((*game)->getDataKey()) || created < group)
            continue;
        // The row is built before the header, so a game whose row fails leaves no header without
        // games, and its key stays free for a later reply.
        Layout* row = getItemContent(game->get());
        if (!row)
            continue;
        if (!sameDate(group, created)) {
            group = created;
            if (Layout* header = getItemTime(created))
                m_listView->insertItem(header, 0);
        }
        m_listed.insert((*game)->getDataKey());
        // Index 0 is the date's header, so each later game of that date goes in right below it and
        // pushes the earlier ones down.
        m_listView->insertItem(row, 1);
    }
    m_newestGameTime = games.front()->getCreateTime();
    m_lastGameUpdate = DateTime::Now();
    saveGameStandingsData(&list);
}

// Older games go below, newest first, each under the header of its date.
void UIGameStandings::mergeOlder(GameStandingsList& list) {
    const auto& games = list.getGameStandingsDataList();
    int index = m_listView->itemCount();
    DateTime group = m_oldestGameTime;
    // The mirror of mergeNewer(): the group starts a day after the newest game, which forces a
    // header for the first row.
    if (index == 0) {
        group = games.front()->getCreateTime();
        group.AddDays(1);
        m_newestGameTime = games.front()->getCreateTime();
    }
    for (const RefPtr<GameStandingsData>& game : games) {
        const DateTime created = game->getCreateTime();
        if (m_listed.contains(game->getDataKey()) || created > group)
            continue;
        Layout* row = getItemContent(game.get());
        if (!row)
            continue;
        // The index moves on with each insertion: in a list of 12 items, a game of a new date puts
        // its header at 12 and its row at 13.
        if (!sameDate(group, created)) {
            group = created;
            if (Layout* header = getItemTime(created))
                m_listView->insertItem(header, index++);
        }
        m_listed.insert(game->getDataKey());
        m_listView->insertItem(row, index++);
    }
    m_oldestGameTime = games.back()->getCreateTime();
}

Layout* UIGameStandings::getItemTime(DateTime time) {
    if (!m_timeTemplate)
        return nullptr;
    auto* row = make<Layout>();
    row->setAnchor({0, 0});
    row->setContentSize(m_timeTemplate->contentSize());
    RowTemplate::cloneChild(*row, *m_timeTemplate, "img_bg");
    auto* label = dynamic_cast<Text*>(RowTemplate::cloneChild(*row, *m_timeTemplate, "txt_time"));
    if (!label)
        return nullptr;
    // Within the current month, on the 20th: the 20th is "Today", the 19th "Yesterday", the 13th
    // to the 18th show their weekday, and the 12th its full date.
    const DateTime now = DateTime::Now();
    std::string shown;
    if (time.Year() < now.Year() || time.Month() < now.Month() || time.Day() < now.Day() - kRecentDays)
        shown = time.ToString("%Y-%m-%d");
    else if (time.Day() == now.Day() - 1)
        shown = text("Yesterday");
    else if (time.Day() == now.Day())
        shown = text("Today");
    else
        shown = text(kWeekdays[time.DayOfWeek()]);
    label->setString(shown);
    return row;
}

Layout* UIGameStandings::getItemContent(GameStandingsData* game) {
    if (!m_contentTemplate || !game)
        return nullptr;
    auto* row = make<Layout>();
    row->setAnchor({0, 0});
    row->setContentSize(m_contentTemplate->contentSize());
    // Cloned ahead of the other widgets, and handed to the touch layer below as the row's
    // highlight.
    Node* highlight = RowTemplate::cloneChild(*row, *m_contentTemplate, "img_bg");
    auto* place = child<ImageView>(*m_contentTemplate, "img_ico");
    if (!highlight || !place)
        return nullptr;
    // The template's picture marks just the place; the row gets the icon of the game's creator
    // there.
    IconView::addInPlaceOf(*row, *place, {.id = game->getCreaterID(), .type = IconTypeUser});
    for (const char* name : kRowWidgets) {
        if (!RowTemplate::cloneChild(*row, *m_contentTemplate, name))
            return nullptr;
    }

    // The results are used untested: the loop above has made sure of the names, and the layout
    // must have Text widgets under those read here.
    const auto label = [row](const char* name) { return dynamic_cast<Text*>(row->childByName(name)); };
    label("txt_data_from")->setString(text("WordFrom") + game->getCreaterName());
    label("txt_data_starttime")->setString(game->getCreateTime().ToString("%H:%M"));
    Text* caption = label("txt_word_gamename");
    caption->setString(text("WordTableGameName") + ":");
    Text* name = label("txt_data_gamename");
    name->setString(game->getGameName());
    // The name follows the caption, whose width depends on the language, so the caption's text
    // must be set first. A caption at 20 with a width of 90 puts the name at 118.
    name->setPosition(caption->position().x + caption->contentSize().width + kNameGap, caption->position().y);
    // The big blind is twice the small one: 5 shows as "5/10".
    label("txt_score")
        ->setString(std::to_string(game->getSmallBlind()) + "/" + std::to_string(game->getSmallBlind() * 2));
    label("txt_time")->setString(std::to_string(game->getGameTime()) + text("WordMinute"));
    Text* score = label("txt_data_gamescore");
    const int won = game->getWinScore();
    // A result of zero counts as a win here and shows as "+0" in the winning color.
    score->setString(won >= 0 ? "+" + std::to_string(won) : std::to_string(won));
    score->setTextColor(won >= 0 ? kWinColor : kLossColor);

    // The tap handler keeps its own copy of the text, so it doesn't depend on the game object
    // still being there when the row is tapped.
    const std::string json = game->getStringData();
    RowTouchLayer::add(*row, *highlight, [json] {
        auto* data = make<ViewData>();
        data->setString("StrJson", json);
        ViewManager::getInstance()->GotoView("GameResultView", data, ViewManager::Default, kSeconds);
    });
    return row;
}

std::string UIGameStandings::cachePath() const {
    // The two parts are joined as they are, so the folder has to end with its separator.
    return UserData::getInstance()->getLocalGameStandingsDataFolder() + kCacheFile;
}

void UIGameStandings::saveGameStandingsData(GameStandingsList* list) {
    // Lists of older games, the loaded cache among them, are not written back.
    if (!list || list->getNewerFlag() != 1)
        return;
    XmlAnalyser::StringMap entries;
    for (const RefPtr<GameStandingsData>& game : list->getGameStandingsDataList())
        entries[game->getDataKey()] = game->getStringData();
    makeRef<XmlAnalyser>(cachePath())->setStringMapData(entries);
}

GameStandingsList* UIGameStandings::loadGameStandingsData() {
    auto* list = make<GameStandingsList>();
    list->setNewerFlag(0);
    const RefPtr<XmlAnalyser> cache = makeRef<XmlAnalyser>(cachePath());
    // The stored text is what getStringData() gave at saving, so a game restored from it can fill
    // a row and open its result like one from the server.
    for (const std::string& text : cache->getStringListReverse("", kCacheCount))
        list->addGameStandingsData(makeRef<GameStandingsData>(text).get());
    cache->clearForCount(kCacheCount);
    return list;
}

}  // namespace zavolo
