/*
 * Turns one results record into a list of rows copied from the layout's hidden templates, and
 * slides the panel in and out at the top edge. delayInit has to find the templates and make the
 * list first, since gameClosing adds nothing without the list. For a matching record gameClosing
 * empties the list, then addHeaders puts five rows at fixed indexes 0 to 4, and addPlayers puts
 * the insurance row at 5 and the sorted players behind it. The template rows stay outside the
 * list, so they can be copied again for the next record.
 */
#include "table/panels/UIClosing.h"

#include <algorithm>

#include "core/Languages.h"
#include "core/util/Format.h"
#include "core/view/PanelAnimations.h"
#include "core/view/RowTemplate.h"
#include "core/view/ViewManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "hall/data/UserData.h"
#include "net/pictures/IconView.h"
#include "protocol/records/GameClosingData.h"
#include "table/panels/PanelColors.h"
#include "table/panels/PanelRows.h"
#include "table/panels/PanelText.h"

namespace zavolo {
namespace {

constexpr float kBackSeconds = 0.35F;
constexpr int kRankCount = 3;
// Between a player's name and the buy-in after it.
constexpr float kNameGap = 24;

std::string text(const char* key) {
    return Languages::getInstance()->getStringForKey(key);
}

// A null label is skipped, so a layout that lacks one text loses that text and the rest of the row
// is still filled.
void setText(Text* label, const std::string& value) {
    if (label)
        label->setString(value);
}

// "+300" for a win or nothing, "-120" for a loss.
std::string signedFigure(int value) {
    // The minus of a loss comes from %d itself, so only the plus has to be added; 0 reads "+0".
    return formatText(value >= 0 ? "+%d" : "%d", value);
}

// A player's picture in the place of the template's image `place`.
void addAvatar(Layout& row, const Layout& shape, const char* place, int playerID) {
    IconView* avatar = IconView::create({.id = playerID, .type = IconTypeUser, .path = ""});
    if (!avatar)
        return;
    // The template's image only lends its position and scale and is not copied itself. Without it
    // the avatar is still added, at its default place and size.
    if (auto* image = child<ImageView>(shape, place)) {
        avatar->setPosition(image->position());
        avatar->setScale(image->scaleX(), image->scaleY());
    }
    row.addChild(avatar);
}

}  // namespace

UIClosing* UIClosing::create(Layout* layout) {
    if (!layout)
        return nullptr;
    auto* panel = make<UIClosing>();
    if (!panel)
        return nullptr;
    panel->initRootNode(layout);
    return panel;
}

UIClosing::~UIClosing() = default;

// Until this has run m_list is null, and gameClosing leaves the rows alone.
void UIClosing::delayInit() {
    Layout* root = getRootLayout();
    if (!root)
        return;
    // Parks the panel one full height above its place: a root 720 high waits at y = 720, ready to
    // slide down.
    root->setPosition(0, root->contentSize().height);
    auto* title = child<Text>(root, "txt_word_title");
    auto* exitButton = child<Button>(root, "btn_exit");
    auto* exitText = child<Text>(root, "txt_exit");
    auto* area = child<Layout>(root, "ly_content");
    m_personalHeader = child<Layout>(root, "ly_title_1");
    m_summaryHeader = child<Layout>(root, "ly_title_2");
    m_playerHeader = child<Layout>(root, "ly_title_3");
    m_personalRow = child<Layout>(root, "ly_content_1");
    m_summaryRow = child<Layout>(root, "ly_content_2");
    m_playerRow = child<Layout>(root, "ly_content_3");
    // The six rows are patterns to copy from, so they are hidden where they stand. One that the
    // layout lacks is null and is skipped here and tested again before use.
    for (Layout* shape :
         {m_personalHeader, m_summaryHeader, m_playerHeader, m_personalRow, m_summaryRow, m_playerRow}) {
        if (shape)
            shape->setVisible(false);
    }
    if (exitButton)
        exitButton->onClick([this] { leaveTable(); });
    if (exitText) {
        // A text is not a button, so touch is switched on for it here.
        exitText->setTouchEnabled(true);
        exitText->onTouch([this](TouchPhase phase) {
            // Only the lifting of the finger counts; otherwise one tap would leave the table at
            // the press and again at the release.
            if (phase == TouchPhase::Ended)
                leaveTable();
        });
    }
    if (area)
        m_list = panel_rows::makeList(*area);
    setText(title, text("GameClosing"));
    setText(exitText, text("Exit"));
}

void UIClosing::leaveTable() {
    ViewManager::getInstance()->Back(ViewManager::Default, kBackSeconds);
}

// The argument is unused, because the results come through gameClosing. actionFinished is called
// on both paths: at once when there is no root to move, otherwise when the slide ends.
void UIClosing::actionShow(void* /*data*/) {
    Layout* root = getRootLayout();
    if (!root) {
        actionFinished();
        return;
    }
    SlideAnimation::open(*root, SlideAnimation::Edge::Top, [this] { actionFinished(); });
}

// Mirrors actionShow, with the same report at the end of the slide or at once without a root.
void UIClosing::actionHidden() {
    Layout* root = getRootLayout();
    if (!root) {
        actionFinished();
        return;
    }
    SlideAnimation::close(*root, SlideAnimation::Edge::Top, [this] { actionFinished(); });
}

// The panel is opened before the record is looked at, so a null record or one of another table
// opens it and leaves the present rows untouched. m_list is tested after show(), so a list made
// while showing is found.
void UIClosing::gameClosing(GameClosingData* record) {
    Layout* root = getRootLayout();
    if (root && !root->isVisible())
        show(nullptr);
    if (!record || record->getGameCode() != m_gameCode || !m_list)
        return;
    // The rows below go to fixed indexes counted from 0, so the old ones must be gone first.
    m_list->removeAllItems();
    addHeaders(*record);
    addPlayers(*record);
}

// Adds the five fixed rows or none of them: one missing template ends the method before anything
// is inserted. m_playerRow is not needed here and is tested by addPlayers.
void UIClosing::addHeaders(const GameClosingData& record) {
    if (!m_personalHeader || !m_summaryHeader || !m_playerHeader || !m_personalRow || !m_summaryRow)
        return;
    Layout* personalHeader = RowTemplate::emptyLike(*m_personalHeader);
    RowTemplate::clone<ImageView>(*personalHeader, *m_personalHeader, "img_bg");
    setText(RowTemplate::clone<Text>(*personalHeader, *m_personalHeader, "txt_word_1"), text("PersonStandings"));

    Layout* personal = RowTemplate::emptyLike(*m_personalRow);
    addAvatar(*personal, *m_personalRow, "img_ico", UserData::getInstance()->getUserID());
    // The viewer's own result is shown without a plus: 300 reads "300" and a loss of 120 reads
    // "-120", unlike the signed figures of the player rows.
    setText(RowTemplate::clone<Text>(*personal, *m_personalRow, "txt_name_1"),
            formatText("%d", record.m_figures[GameClosingData::kOwnResult]));

    // Builds a three-column header from the given template and returns it without putting it in
    // the list; both the summary and the player header use it.
    const auto header = [](const Layout& shape, const char* first, const char* second, const char* third) {
        Layout* row = RowTemplate::emptyLike(shape);
        RowTemplate::clone<ImageView>(*row, shape, "img_bg");
        setText(RowTemplate::clone<Text>(*row, shape, "txt_word_1"), text(first));
        setText(RowTemplate::clone<Text>(*row, shape, "txt_word_2"), text(second));
        setText(RowTemplate::clone<Text>(*row, shape, "txt_word_3"), text(third));
        return row;
    };
    Layout* summaryHeader = header(*m_summaryHeader, "TableGameHandCount", "TableGameBigPot", "TableGameTotalBuyScore");
    Layout* playerHeader = header(*m_playerHeader, "WordPlayer", "WordBuyEnter", "Wordprofit");

    const Layout& shape = *m_summaryRow;
    Layout* summary = RowTemplate::emptyLike(shape);
    // The order here is the order of the columns: the hand count goes to txt_value_1, the biggest
    // pot to txt_value_2 and the total buy-in to txt_value_3.
    const int figures[kRankCount] = {record.m_figures[GameClosingData::kHandCount],
                                     record.m_figures[GameClosingData::kBiggestPot],
                                     record.m_figures[GameClosingData::kTotalBuyScore]};
    for (int i = 0; i < kRankCount; ++i)
        setText(RowTemplate::clone<Text>(*summary, shape, formatText("txt_value_%d", i + 1)),
                formatText("%d", figures[i]));
    // The template counts its places from 1 and the record from 0, so m_rankPlayers[0] goes to
    // img_ico_1, and its name below to txt_name_1.
    for (int i = 0; i < kRankCount; ++i)
        addAvatar(*summary, shape, formatText("img_ico_%d", i + 1).c_str(), record.m_rankPlayers[i].m_playerID);
    for (int i = 0; i < kRankCount; ++i)
        RowTemplate::clone<ImageView>(*summary, shape, formatText("img_title_%d", i + 1));
    for (int i = 0; i < kRankCount; ++i)
        setText(RowTemplate::clone<Text>(*summary, shape, formatText("txt_name_%d", i + 1)),
                record.m_rankPlayers[i].m_playerName);

    // Inserted in rising order, so that each index equals the number of rows already there.
    m_list->insertItem(personalHeader, 0);
    m_list->insertItem(personal, 1);
    m_list->insertItem(summaryHeader, 2);
    m_list->insertItem(summary, 3);
    m_list->insertItem(playerHeader, 4);
}

// Takes the record unprotected because it sorts the record's own list. Without players the
// insurance row is left out as well.
void UIClosing::addPlayers(GameClosingData& record) {
    if (record.m_buyScorePlayers.empty() || !m_playerRow)
        return;
    // Scores of 50, -20 and 300 become 300, 50, -20. The sort is not stable, so players with equal
    // scores may come in either order.
    std::ranges::sort(record.m_buyScorePlayers, [](const GameBuyScorePlayer& a, const GameBuyScorePlayer& b) {
        return a.m_winScore > b.m_winScore;
    });
    const Layout& shape = *m_playerRow;
    // The insurance row uses the players' template but leaves out txt_value_2, so its buy-in
    // column stays empty.
    Layout* insurance = RowTemplate::emptyLike(shape);
    if (auto* icon = RowTemplate::clone<ImageView>(*insurance, shape, "imgicome"))
        icon->setPicture(kInsureIcon);
    setText(RowTemplate::clone<Text>(*insurance, shape, "txt_value_1"), text("InsurePort"));
    if (auto* result = RowTemplate::clone<Text>(*insurance, shape, "txt_value_3")) {
        result->setString(signedFigure(record.m_insureScore));
        result->setTextColor(record.m_insureScore >= 0 ? panel_colors::kWin : panel_colors::kLoss);
    }
    // Index 5 is the place right after the five rows of addHeaders, which therefore has to run
    // first.
    m_list->insertItem(insurance, 5);
    for (const GameBuyScorePlayer& player : record.m_buyScorePlayers) {
        Layout* row = RowTemplate::emptyLike(shape);
        auto* name = RowTemplate::clone<Text>(*row, shape, "txt_value_1");
        auto* bought = RowTemplate::clone<Text>(*row, shape, "txt_value_2");
        // Set before the name is fitted, because the left edge of this text decides how much room
        // the name has. With the buy-in starting at x = 400 and the name at x = 100, the name may
        // be 400 - 100 - 24 = 276 wide.
        setText(bought, formatText("%d", player.m_buyScore));
        if (name && bought) {
            // A long name stops short of the buy-in.
            panel_text::showWithin(*name, player.m_playerName,
                                   bought->boundingBox().minX() - name->boundingBox().minX() - kNameGap);
        } else {
            // There is nothing to measure against here, so the name is set whole; setText copes
            // with the name itself being the missing one.
            setText(name, player.m_playerName);
        }
        if (auto* win = RowTemplate::clone<Text>(*row, shape, "txt_value_3")) {
            win->setString(signedFigure(player.m_winScore));
            // In the players' list a loss keeps the yellow of the figures; only the insurance row turns red.
            win->setTextColor(panel_colors::kWin);
        }
        // The item count as index means the end of the list, which keeps the sorted order.
        m_list->insertItem(row, m_list->itemCount());
    }
}

}  // namespace zavolo
