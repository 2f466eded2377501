/*
 * Shows the record of a finished game as one scrolling list. init() loads the layout, hides its
 * five row templates and makes the list; onEnter() parses the JSON text from the ViewData and adds
 * the rows from top to bottom: summary, awards, totals, column heads, insurance, then one per
 * player. Each getContent method clones widgets from its own template into a fresh row and returns
 * null if the template is missing, which insert() skips. The rows copy what they show, so the
 * record is needed only while they are built.
 */
#include "hall/ui/lobby/standings/GameResultView.h"

#include "core/Languages.h"
#include "core/view/RowTemplate.h"
#include "core/view/TopBar.h"
#include "core/view/ViewData.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "hall/data/UserData.h"
#include "hall/data/standings/GameStandingsData.h"
#include "net/pictures/IconView.h"

namespace zavolo {
namespace {

constexpr Color kSummaryWinColor = Color::rgb(224, 219, 150);
constexpr Color kPlayerWinColor = Color::rgb(251, 214, 75);
constexpr Color kInsureWinColor = Color::rgb(255, 244, 92);
constexpr Color kInsureLossColor = Color::rgb(231, 76, 60);
constexpr Color kLossColor = Color::rgb(255, 0, 0);

// The widget names of one award slot in the second template, with the language key of its title
// word.
struct Award {
    const char* icon;
    const char* title;
    const char* word;
    const char* name;
    const char* wordKey;
};
// The order must match that of the holders in getContent2(), which pairs the two by index.
constexpr Award kAwards[] = {
    {"img_ico_1", "img_title_1", "txt_title_word_1", "txt_name_1", "WordBigBuyIn"},
    {"img_ico_2", "img_title_2", "txt_title_word_2", "txt_name_2", "WordMvp"},
    {"img_ico_3", "img_title_3", "txt_title_word_3", "txt_name_3", "WordBigFish"},
};

int myID() {
    return UserData::getInstance()->getUserID();
}

// Gives a gain an explicit plus: 250 becomes "+250" and 0 becomes "+0", while -40 already carries
// its minus.
std::string signed_(int score) {
    return score >= 0 ? "+" + std::to_string(score) : std::to_string(score);
}

// Takes only the size of the template; background and widgets are added by the caller as needed.
Layout* emptyRowLike(const Layout& templ) {
    auto* row = make<Layout>();
    row->setAnchor({0, 0});
    row->setContentSize(templ.contentSize());
    return row;
}

// A copy of the template's text `name` in `row`, showing `value`; null when the template has none.
Text* copyText(Layout& row, const Layout& templ, const char* name, const std::string& value) {
    auto* label = dynamic_cast<Text*>(RowTemplate::cloneChild(row, templ, name));
    if (label)
        label->setString(value);
    return label;
}

// The template's node only marks the place: the picture for the user is put where it stands, and
// without the node the row has no picture.
void addAvatar(Layout& row, const Layout& templ, const char* place, int userID) {
    if (const Node* spot = child<Node>(templ, place))
        IconView::addInPlaceOf(row, *spot, {.id = userID, .type = IconTypeUser});
}

}  // namespace

GameResultView* GameResultView::create() {
    RefPtr<GameResultView> view = makeRef<GameResultView>();
    if (!view->init())
        return nullptr;
    view->autorelease();
    return view.leak();
}

bool GameResultView::init() {
    if (!ViewBase::init())
        return false;
    Node* root = loadLayout(kLayout);
    // A missing layout does not fail the screen: it opens empty, and onEnter() then finds no list
    // and adds nothing.
    if (!root)
        return true;
    addChild(root);

    if (Node* bar = child<Node>(root, "img_top_bg")) {
        TopBar top(*bar);
        top.setTitle(text("WordTableGameInfo"));
        top.addBackWord();
    }
    m_listFrame = child<Layout>(root, "ly_datalist");
    Layout** templates[] = {&m_content1, &m_content2, &m_content3, &m_content4, &m_content5};
    const char* names[] = {"ly_content_1", "ly_content_2", "ly_content_3", "ly_content_4", "ly_content_5"};
    // Fills the five members from the names at the same index, so both arrays must keep the same
    // order and length. Each template is hidden because only its copies are shown.
    for (std::size_t index = 0; index < std::size(templates); ++index) {
        *templates[index] = child<Layout>(root, names[index]);
        if (*templates[index])
            (*templates[index])->setVisible(false);
    }
    if (!m_listFrame)
        return true;
    m_listView = make<ListView>();
    m_listView->setBounces(true);
    m_listView->setContentSize(m_listFrame->contentSize());
    m_listView->setAnchor({0, 0});
    m_listView->setPosition(0, 0);
    m_listFrame->addChild(m_listView);
    return true;
}

// The rows are made once, from the record as it was handed over.
void GameResultView::onEnter() {
    ViewBase::onEnter();
    const ViewData* data = viewData();
    // onEnter() runs again when the screen is uncovered; rows already in the list mean the record
    // has been shown, and building them again would double them.
    if (!data || !m_listView || m_listView->itemCount() > 0)
        return;
    const RefPtr<GameStandingsData> game = makeRef<GameStandingsData>(data->getString("StrJson"));
    insert(getContent1(game.get()));
    insert(getContent2(game.get()));
    insert(getContent3(game.get()));
    insert(getContent4(game.get()));
    insert(getInsureContent(game->getInsureWinScore()));
    // The record keeps the players in parallel lists. Stopping at the shortest keeps every index
    // valid: with six IDs and names but five scores, five rows are made.
    const std::size_t players = std::min({game->m_playerIDList.size(), game->m_nameList.size(),
                                          game->m_buyScoreList.size(), game->m_winScoreList.size()});
    for (std::size_t index = 0; index < players; ++index) {
        insert(getContent5(game->m_nameList[index], game->m_buyScoreList[index], game->m_winScoreList[index],
                           game->m_playerIDList[index] == myID()));
    }
}

void GameResultView::insert(Layout* row) {
    if (row)
        m_listView->pushBackItem(row);
}

// The summary row: the user's own picture and result, then the date, name, origin, blinds and
// length of the game.
Layout* GameResultView::getContent1(GameStandingsData* game) {
    if (!m_content1)
        return nullptr;
    const Layout& templ = *m_content1;
    Layout* row = emptyRowLike(templ);
    if (std::optional<Color> ground = templ.backgroundColor()) {
        // The colour is taken from the template but made fully opaque, whatever alpha it has
        // there.
        ground->a = 255;
        row->setBackgroundColor(*ground);
    }
    addAvatar(*row, templ, "img_ico", myID());

    const int won = game->getWinScore();
    // Zero counts as a win here: it is shown as "+0" in the win colour.
    if (Text* score = copyText(*row, templ, "txt_winscore", signed_(won) + text("WordWinScore")))
        score->setTextColor(won >= 0 ? kSummaryWinColor : kLossColor);
    const DateTime created = game->getCreateTime();
    copyText(*row, templ, "txt_time_date", created.ToString("%Y-%m-%d"));
    copyText(*row, templ, "txt_time", created.ToString("%H:%M"));
    copyText(*row, templ, "txt_word_gamename", text("WordTableGameName") + ":");
    copyText(*row, templ, "txt_data_gamename", game->getGameName());
    // A game made in the hall came from no club or group: its origin is left out rather than shown empty.
    const bool fromSomewhere = !game->getTargetName().empty();
    // Both texts are copied first, then shown or hidden together, so the heading never stands
    // without its name. Either may be null when the template lacks it.
    for (Text* origin : {copyText(*row, templ, "txt_word_from", text("WordTableGameFrom") + ":"),
                         copyText(*row, templ, "txt_data_from", game->getTargetName())}) {
        if (origin)
            origin->setVisible(fromSomewhere);
    }
    copyText(*row, templ, "txt_word_blinds", text("Blinds") + ":");
    // The big blind is worked out as twice the small one, so a small blind of 5 shows "5/10".
    copyText(*row, templ, "txt_data_blinds",
             std::to_string(game->getSmallBlind()) + "/" + std::to_string(game->getSmallBlind() * 2));
    copyText(*row, templ, "txt_word_gametime", text("WordGameTime") + ":");
    copyText(*row, templ, "txt_data_gametime", std::to_string(game->getGameTime()) + text("WordMinute"));
    return row;
}

// The awards row: three holders side by side, each with picture, title image, title word and name.
Layout* GameResultView::getContent2(GameStandingsData* game) {
    if (!m_content2)
        return nullptr;
    const Layout& templ = *m_content2;
    Layout* row = emptyRowLike(templ);
    // Listed in the order of kAwards: biggest buy-in, MVP, big fish. A change to one list needs
    // the same change in the other.
    const struct {
        int id;
        std::string name;
    } holders[] = {{game->getBigBuyScorePlayerID(), game->getBigBuyScorePlayerName()},
                   {game->getMvpPlayerID(), game->getMvpPlayerName()},
                   {game->getBigFishPlayerID(), game->getBigFishPlayerName()}};
    for (std::size_t slot = 0; slot < std::size(kAwards); ++slot) {
        const Award& award = kAwards[slot];
        addAvatar(*row, templ, award.icon, holders[slot].id);
        RowTemplate::cloneChild(*row, templ, award.title);
        copyText(*row, templ, award.word, text(award.wordKey));
        copyText(*row, templ, award.name, holders[slot].name);
    }
    return row;
}

// The totals of the whole game: hands played, largest pot and the sum of all buy-ins, each as a
// word with its value.
Layout* GameResultView::getContent3(GameStandingsData* game) {
    if (!m_content3)
        return nullptr;
    const Layout& templ = *m_content3;
    Layout* row = emptyRowLike(templ);
    RowTemplate::cloneChild(*row, templ, "img_bg");
    copyText(*row, templ, "txt_word_1", text("TableGameHandCount"));
    copyText(*row, templ, "txt_value_1", std::to_string(game->getTotalHandCount()));
    copyText(*row, templ, "txt_word_2", text("TableGameBigPot"));
    copyText(*row, templ, "txt_value_2", std::to_string(game->getGameMaxPot()));
    copyText(*row, templ, "txt_word_3", text("TableGameTotalBuyScore"));
    copyText(*row, templ, "txt_value_3", std::to_string(game->getTotalBuyScore()));
    return row;
}

// The column heads for the player rows below. They are the same for every game, so the record is
// not read.
Layout* GameResultView::getContent4(GameStandingsData* /*game*/) {
    if (!m_content4)
        return nullptr;
    const Layout& templ = *m_content4;
    Layout* row = emptyRowLike(templ);
    RowTemplate::cloneChild(*row, templ, "img_bg");
    copyText(*row, templ, "txt_word_1", text("WordPlayer"));
    copyText(*row, templ, "txt_word_2", text("WordBuyEnter"));
    copyText(*row, templ, "txt_word_3", text("Wordprofit"));
    return row;
}

// One player's row, with the name, the buy-in without a sign and the result with one. The tag is
// cloned for everyone and shown only for the user's own row.
Layout* GameResultView::getContent5(const std::string& name, int buyScore, int winScore, bool isSelf) {
    if (!m_content5)
        return nullptr;
    const Layout& templ = *m_content5;
    Layout* row = emptyRowLike(templ);
    if (Node* tag = RowTemplate::cloneChild(*row, templ, "img_tag"))
        tag->setVisible(isSelf);
    copyText(*row, templ, "txt_value_1", name);
    copyText(*row, templ, "txt_value_2", std::to_string(buyScore));
    if (Text* won = copyText(*row, templ, "txt_value_3", signed_(winScore)))
        won->setTextColor(winScore >= 0 ? kPlayerWinColor : kLossColor);
    return row;
}

// Borrows the template of the player rows, so the insurance result lines up with their last
// column. The buy-in column, "txt_value_2", is not cloned and stays blank.
Layout* GameResultView::getInsureContent(int insureWinScore) {
    if (!m_content5)
        return nullptr;
    const Layout& templ = *m_content5;
    Layout* row = emptyRowLike(templ);
    // The tag that marks the user in a player row gets the insurance picture here and keeps the
    // visibility it was cloned with.
    if (auto* tag = dynamic_cast<ImageView*>(RowTemplate::cloneChild(*row, templ, "img_tag")))
        tag->setPicture(kInsurePicture);
    copyText(*row, templ, "txt_value_1", text("InsurePort"));
    // The insurance result has its own pair of colours, with 0 again counted as a win.
    if (Text* result = copyText(*row, templ, "txt_value_3", signed_(insureWinScore)))
        result->setTextColor(insureWinScore >= 0 ? kInsureWinColor : kInsureLossColor);
    return row;
}

}  // namespace zavolo
