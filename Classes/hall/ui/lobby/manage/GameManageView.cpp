/*
 * Keeps a two-column grid of a club's tables in step with the club game store. The constructor
 * starts a one-second tick and registers two callbacks; once the entry transition ends, and
 * periodically from the tick, the store is asked for tables created after the newest one listed.
 * Its answers come back through updateGameList(), which appends cells and moves the create cell to
 * the end, and updateGamePlayerCount(), which rewrites one label. m_tables links a game code to
 * its cell for as long as the countdown runs, while m_newestCreateSecond keeps a table from being
 * listed twice.
 */
#include "hall/ui/lobby/manage/GameManageView.h"

#include "core/Languages.h"
#include "core/view/RowTemplate.h"
#include "core/view/TopBar.h"
#include "core/view/ViewData.h"
#include "core/view/ViewManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "hall/data/clubs/ClubGameManager.h"
#include "hall/ui/lobby/games/TimeLeft.h"
#include "protocol/TexasHoldemConfig.h"
#include "protocol/table/GameFactory.h"

namespace zavolo {
namespace {

constexpr float kSeconds = 0.35F;
constexpr float kTickSeconds = 1;
// The tags: a cell's is its side in its row, a row's the number of its cells.
constexpr int kLeft = 1;
// A row's tag is 0 while it is empty, 1 with a left cell and 2 when full, so placeCell() can tell
// from the tag alone where the next cell goes.
constexpr int kRight = 2;

constexpr const char* kTableWidgets[] = {"txt_gamename", "img_blinds", "txt_blinds",     "img_time",
                                         "txt_time",     "img_player", "txt_playercount"};
constexpr const char* kCreateWidgets[] = {"img_create", "txt_creategame"};

void setText(Node& cell, const char* name, const std::string& value) {
    if (auto* label = dynamic_cast<Text*>(cell.childByName(name)))
        label->setString(value);
}

std::string figures(int first, int second) {
    return std::to_string(first) + "/" + std::to_string(second);
}

}  // namespace

GameManageView* GameManageView::create() {
    RefPtr<GameManageView> view = makeRef<GameManageView>();
    if (!view->init())
        return nullptr;
    view->autorelease();
    return view.leak();
}

// The callbacks compare the answer's target with m_targetID at the time of the call, not of
// registration, because onEnter() sets the member later. An answer for another club is ignored.
GameManageView::GameManageView() {
    updateGameTime();
    ClubGameManager& games = *ClubGameManager::getInstance();
    games.setUpdateGamelList(m_targetID, [this](int targetID, const std::vector<std::string>& configurations) {
        if (targetID == m_targetID)
            updateGameList(&configurations);
    });
    games.setUpdateGamePlayerCount(m_targetID, [this](int targetID, const std::vector<GamePlayerCount>& counts) {
        if (targetID == m_targetID)
            updateGamePlayerCount(counts);
    });
}

GameManageView::~GameManageView() {
    closeUpdateGameTime();
    // The registered callbacks capture this, so they must not outlive the screen.
    ClubGameManager::getInstance()->cleanUpdateCallback();
}

bool GameManageView::init() {
    if (!ViewBase::init())
        return false;
    Node* root = loadLayout(kLayout);
    if (!root)
        return false;
    addChild(root, kLayoutZ);

    if (Node* bar = child<Node>(root, "img_top_bg")) {
        TopBar top(*bar);
        top.setTitle(text("CreateGame"));
        top.addBackWord();
    }
    m_template = child<Layout>(root, "ly_game");
    // The template only serves as the source of the clones and is not shown itself.
    if (m_template)
        m_template->setVisible(false);

    auto* frame = child<Layout>(root, "ly_datalist");
    if (!frame)
        return false;
    m_listView = make<ListView>();
    m_listView->setBounces(true);
    m_listView->setContentSize(frame->contentSize());
    m_listView->setAnchor({0, 0});
    m_listView->setPosition(0, 0);
    frame->addChild(m_listView);

    // With no configurations this places just the create cell, so a table can be created before
    // the store has answered.
    updateGameList(nullptr);
    return true;
}

void GameManageView::onEnter() {
    ViewBase::onEnter();
    // Each current value is passed as the default, so a key missing from the data leaves its
    // member as it was.
    if (const ViewData* data = viewData()) {
        m_createType = data->getInt("CreateType", m_createType);
        m_targetID = data->getInt("TargetID", m_targetID);
        m_targetName = data->getString("TargetName", m_targetName);
    }
}

// By now onEnter() has read the club, so the request carries the right target. On the first entry
// m_newestCreateSecond is still 0, which leaves no table out as already listed.
void GameManageView::onEnterTransitionDidFinish() {
    ViewBase::onEnterTransitionDidFinish();
    ClubGameManager::getInstance()->updateByTargetID(m_targetID, m_newestCreateSecond);
}

void GameManageView::updateGameTime() {
    schedule(kUpdateKey, {.interval = kTickSeconds}, [this](float) { tick(); });
}

void GameManageView::closeUpdateGameTime() {
    unschedule(kUpdateKey);
}

// The create cell is taken out first, so that new tables fill its place, and is built again at the
// end. With one table listed, the row holds table and create cell (tag 2); removal makes the tag
// 1, a new table goes to the right (tag 2), and the new create cell starts the next row. If the
// create cell stood alone, its row drops to tag 0 and is used again, not left as a gap.
void GameManageView::updateGameList(const std::vector<std::string>* configurations) {
    if (m_currentRow && m_createCell) {
        m_createCell->cleanup();
        m_createCell->removeFromParent();
        m_createCell = nullptr;
        m_currentRow->setTag(m_currentRow->tag() - 1);
    }
    if (configurations) {
        for (const std::string& configuration : *configurations)
            placeCell(getContentItem(configuration));
    }
    placeCell(getContentItem(""));
}

// A cell goes to the right of the last row's only cell, or to the left of a new row.
void GameManageView::placeCell(Layout* cell) {
    // getContentItem() gives null for a table that gets no cell; skipping it here leaves no hole
    // in the grid.
    if (!cell)
        return;
    if (!m_currentRow || m_currentRow->tag() == kRight) {
        m_currentRow = make<Layout>();
        m_currentRow->setTag(0);
        // The row takes its height from the cell that opens it.
        m_currentRow->setContentSize({m_listView->contentSize().width, cell->contentSize().height});
        m_listView->pushBackItem(m_currentRow);
    }
    if (m_currentRow->tag() == 0) {
        cell->setTag(kLeft);
        m_currentRow->setTag(kLeft);
        cell->setPosition(0, 0);
    } else {
        cell->setTag(kRight);
        m_currentRow->setTag(kRight);
        // The offset is one cell width, so the two cells touch; both have the size of the
        // template.
        cell->setPosition(cell->contentSize().width, 0);
    }
    m_currentRow->addChild(cell);
}

// Needs m_template; getContentItem() checks it before calling. The button is cloned first, and the
// caller adds the widgets that tell a table cell from a create cell.
Layout* GameManageView::makeCell() {
    auto* cell = make<Layout>();
    cell->setAnchor({0, 0});
    cell->setContentSize(m_template->contentSize());
    RowTemplate::cloneChild(*cell, *m_template, "btn_game");
    return cell;
}

// The empty text selects the create cell. A table's text is parsed and the cell filled only if the
// table is still running and newer than every one listed so far.
Layout* GameManageView::getContentItem(const std::string& configuration) {
    if (!m_template)
        return nullptr;
    Layout* cell = makeCell();
    auto* button = dynamic_cast<Button*>(cell->childByName("btn_game"));
    if (configuration.empty()) {
        for (const char* name : kCreateWidgets)
            RowTemplate::cloneChild(*cell, *m_template, name);
        setText(*cell, "txt_creategame", text("CreateGame"));
        if (button) {
            // The club is read from the members at the tap, not when the cell is made: the first
            // create cell is built in init(), before onEnter() has set them.
            button->onClick([this] {
                auto* data = make<ViewData>();
                data->setInt("CreateType", m_createType);
                data->setInt("TargetID", m_targetID);
                data->setString("TargetName", m_targetName);
                ViewManager::getInstance()->GotoView("CreateGameView", data, ViewManager::Default, kSeconds);
            });
        }
        // Remembered so that the next updateGameList() can take it out again.
        m_createCell = cell;
        return cell;
    }

    const RefPtr<TexasHoldemConfig> config(new TexasHoldemConfig(configuration));
    // The end is the creation time plus the length in minutes: a table made at 10:00 for 90
    // minutes ends at 11:30 and gets no cell from then on.
    DateTime endTime = config->getCreateTime();
    endTime.AddMinutes(config->getGameTime());
    const int created = static_cast<int>(config->getCreateTime().TimeSeconds());
    // The store may send tables that are already in the grid. With the newest at second 500, a
    // table of second 500 or earlier is skipped and one of 501 is added. The texts must therefore
    // come oldest first: after 700, one of 600 would be dropped.
    if (endTime < DateTime::Now() || created <= m_newestCreateSecond)
        return nullptr;

    for (const char* name : kTableWidgets)
        RowTemplate::cloneChild(*cell, *m_template, name);
    setText(*cell, "txt_gamename", config->getGameName());
    setText(*cell, "txt_blinds", figures(config->getSmallBlind(), config->getBigBlind()));
    // The configuration does not tell how full the table is; the figures stand at 0/0 until
    // updateGamePlayerCount() brings the real ones.
    setText(*cell, "txt_playercount", figures(0, 0));
    setText(*cell, "txt_time", TimeLeft::until(endTime).text);
    if (button) {
        // The text is captured by value, since the caller's list need not live until the tap.
        button->onClick([configuration] {
            if (TexasHoldemConfig* table = GameFactory::getInstance()->createGameConfig(configuration))
                GameFactory::getInstance()->enterGame(table);
        });
    }
    // Moved on only for a table that got a cell, so a table already over does not raise the limit
    // for the others.
    m_newestCreateSecond = created;
    m_tables.try_emplace(config->getGameCode(), GameTableData{.endTime = endTime, .cell = cell});
    return cell;
}

// Each second the countdowns move on; every thirty the store is asked for news.
void GameManageView::tick() {
    // The countdown starts at 30, so the thirtieth tick is the first to ask, and each request
    // starts the count again.
    if (--m_refreshCountdown <= 0) {
        ClubGameManager::getInstance()->updateByTargetID(m_targetID, m_newestCreateSecond);
        m_refreshCountdown = kRefreshSeconds;
    }
    for (auto entry = m_tables.begin(); entry != m_tables.end();) {
        Layout& cell = *entry->second.cell;
        auto* time = dynamic_cast<Text*>(cell.childByName("txt_time"));
        // Without a time label there is nothing to count down, so the entry goes. erase() returns
        // the next entry, which is why the loop advances only at its end.
        if (!time) {
            entry = m_tables.erase(entry);
            continue;
        }
        const TimeLeft left = TimeLeft::until(entry->second.endTime);
        time->setString(left.text);
        // Only the entry goes; the cell stays in the grid with its last text and a disabled
        // button. From then on the table gets no more player counts either.
        if (left.ended) {
            if (auto* button = dynamic_cast<Button*>(cell.childByName("btn_game")))
                button->setEnabled(false);
            entry = m_tables.erase(entry);
            continue;
        }
        ++entry;
    }
}

// Counts may name tables that have no cell or are already over; those are passed over.
void GameManageView::updateGamePlayerCount(const std::vector<GamePlayerCount>& counts) {
    for (const GamePlayerCount& count : counts) {
        const auto table = m_tables.find(count.m_gameCode);
        if (table != m_tables.end())
            setText(*table->second.cell, "txt_playercount", figures(count.m_playerCount, count.m_seatCount));
    }
}

}  // namespace zavolo
