/*
 * Keeps the list of buy-in requests, with a title row at index 0 and the requests below it in
 * order of arrival. noticeApply adds a row; an answer or the row's own timer takes it away. After
 * each such change checkNotice counts the rows again, sets the apply button and closes an open
 * panel that has run empty. Because the count comes from the list itself, a row must be added or
 * removed before checkNotice is called.
 */
#include "table/panels/UIBuyScoreApply.h"

#include <algorithm>

#include "core/Languages.h"
#include "core/util/Format.h"
#include "core/view/PanelAnimations.h"
#include "core/view/RowTemplate.h"
#include "engine/action/Action.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "net/pictures/IconView.h"
#include "protocol/table/TexasHoldemSender.h"
#include "table/panels/PanelText.h"

namespace zavolo {
namespace {

// Between the table's name and the picture of its kind.
constexpr float kTypeIconGap = 50;
// Between a name and what stands right of it.
constexpr float kNameGap = 16;

std::string text(const char* key) {
    // Accepts the null that originTypeKey gives for an unknown type, which leaves the type's label
    // empty.
    return key ? Languages::getInstance()->getStringForKey(key) : std::string();
}

}  // namespace

UIBuyScoreApply* UIBuyScoreApply::create(Layout* layout) {
    if (!layout)
        return nullptr;
    auto* panel = make<UIBuyScoreApply>();
    if (!panel)
        return nullptr;
    panel->initRootNode(layout);
    return panel;
}

UIBuyScoreApply::~UIBuyScoreApply() = default;

const char* UIBuyScoreApply::originTypeKey(int originType) {
    switch (originType) {
        case GameConfig::CreateInHall:
            return "TypeNamePersonal";
        case GameConfig::CreateInGroup:
            return "Group";
        case GameConfig::CreateInClub:
            return "Club";
        default:
            return nullptr;
    }
}

void UIBuyScoreApply::setBuyScoreApplyData(int gameCode, std::string gameName, std::string originName,
                                           GameConfig::CreateType originType, Button* applyButton) {
    m_gameCode = gameCode;
    m_gameName = std::move(gameName);
    m_originName = std::move(originName);
    m_originType = originType;
    m_applyButton = applyButton;
    // Comes last, because building the panel runs delayInit, which reads the names and the type
    // stored above for the title row.
    ownInit();
}

void UIBuyScoreApply::delayInit() {
    Layout* root = getRootLayout();
    if (!root)
        return;
    root->setPosition(0, root->contentSize().height);
    if (auto* ground = child<ImageView>(root, "img_bg"))
        ground->setOpacity(255);
    if (auto* title = child<Text>(root, "txt_word_title"))
        title->setString(text("TitleBuyApply"));
    // Going back answers nothing: the waiting rows stay in the list and the apply button stays as
    // it is.
    if (auto* back = child<Button>(root, "btn_back"))
        back->onClick([this] { hidden(); });
    m_titleTemplate = child<Layout>(root, "ly_content_1");
    m_applyTemplate = child<Layout>(root, "ly_content_2");
    // The templates only lend their children to the rows and are not shown themselves.
    if (m_titleTemplate)
        m_titleTemplate->setVisible(false);
    if (m_applyTemplate)
        m_applyTemplate->setVisible(false);
    m_list = child<ListView>(root, "lv_content");
    if (m_list) {
        m_list->setBounces(true);
    }
    // Needs the list and both templates found above; without one of them addTitle adds nothing.
    addTitle(m_gameName, m_originName, m_originType);
}

void UIBuyScoreApply::addTitle(const std::string& gameName, const std::string& originName,
                               GameConfig::CreateType originType) {
    if (!m_list || !m_titleTemplate || !m_applyTemplate)
        return;
    // The row is shaped after the request template, though its parts come from the title template.
    Layout* row = RowTemplate::emptyLike(*m_applyTemplate);
    RowTemplate::clone<ImageView>(*row, *m_titleTemplate, "img_bg");
    auto* name = RowTemplate::clone<Text>(*row, *m_titleTemplate, "txt_word_game_name");
    auto* typeIcon = RowTemplate::clone<ImageView>(*row, *m_titleTemplate, "img_ico_game_type");
    auto* origin = RowTemplate::clone<Text>(*row, *m_titleTemplate, "txt_from_value");
    RowTemplate::clone<ImageView>(*row, *m_titleTemplate, "img_ico_from");
    auto* typeName = RowTemplate::clone<Text>(*row, *m_titleTemplate, "txt_from_type_name");
    if (name) {
        // A long table name leaves room for the table's mark after it.
        const float iconWidth = typeIcon ? typeIcon->boundingBox().size.width : 0;
        // In a row 1000 wide, with the name starting at 100 and an icon 40 wide, the name may take
        // 1000 - 100 - 50 - 40 - 16 = 794.
        const float room =
            row->contentSize().width - name->boundingBox().origin.x - kTypeIconGap - iconWidth - kNameGap;
        panel_text::showWithin(*name, gameName, room);
    }
    if (origin)
        origin->setString(originName);
    if (typeName)
        typeName->setString(text(originTypeKey(originType)));
    // Done after the name is set and cut, since its final width decides the place: a name at x 100
    // that is 300 wide puts the icon at x 450.
    if (name && typeIcon)
        typeIcon->setPosition(name->position().x + name->contentSize().width + kTypeIconGap, typeIcon->position().y);
    // The title must hold index 0, as getApplyCount takes one row off for it.
    m_list->insertItem(row, 0);
}

void UIBuyScoreApply::noticeApply(int playerID, const std::string& name, int score, int secondsLeft) {
    addContent(playerID, name, score, secondsLeft);
    checkNotice();
}

// Builds one request row and starts its timer. It leaves the apply button alone; noticeApply
// follows it with checkNotice for that.
void UIBuyScoreApply::addContent(int playerID, const std::string& name, int score, int secondsLeft) {
    if (!m_list || !m_applyTemplate)
        return;
    const Layout& shape = *m_applyTemplate;
    Layout* row = RowTemplate::emptyLike(shape);
    if (IconView* avatar = IconView::create({.id = playerID, .type = IconTypeUser, .path = ""})) {
        // The placeholder picture is not copied; it only gives the avatar its position and scale.
        if (auto* place = child<ImageView>(shape, "img_ico_player")) {
            avatar->setPosition(place->position());
            avatar->setScale(place->scaleX(), place->scaleY());
        }
        row->addChild(avatar);
    }
    auto* nameText = RowTemplate::clone<Text>(*row, shape, "txt_player_name");
    auto* message = RowTemplate::clone<Text>(*row, shape, "txt_apply_message");
    auto* agree = RowTemplate::clone<Button>(*row, shape, "btn_ok");
    auto* reject = RowTemplate::clone<Button>(*row, shape, "btn_cancel");
    RowTemplate::clone<ImageView>(*row, shape, "img_bg_split");
    if (agree) {
        agree->setTitleText(text("WordAgree"));
        // The handler keeps its own row, player and amount, so requests can be answered in
        // whatever order the creator likes, even two from the same player.
        agree->onClick([this, row, playerID, score] { answer(row, true, playerID, score); });
    }
    if (reject) {
        reject->setTitleText(text("WordReject"));
        reject->onClick([this, row, playerID, score] { answer(row, false, playerID, score); });
    }
    m_list->insertItem(row, m_list->itemCount());
    if (nameText) {
        // A long name stops short of the answer buttons.
        const float room = agree ? agree->boundingBox().origin.x - nameText->boundingBox().origin.x - kNameGap
                                 : nameText->contentSize().width;
        panel_text::showWithin(*nameText, name, room);
    }
    if (message)
        message->setString(text("ToApplyForToBuy") + formatText("%d", score) + text("WordChip"));
    // The timer runs on the row, so it can be stopped together with it. A request that runs out is
    // dropped from the list and nothing is sent to the server.
    row->runAction(actions::sequence({actions::delay(static_cast<float>(secondsLeft)), actions::call([this, row] {
                                          removeRow(row);
                                          checkNotice();
                                      })}));
}

// The row goes at once, without waiting for the server's reply. The player and the amount are
// passed by value, so they remain usable for the message after the row and its buttons are
// removed.
void UIBuyScoreApply::answer(Node* row, bool agree, int playerID, int score) {
    removeRow(row);
    checkNotice();
    TexasHoldemSender::sendAgreeBuyScore(agree, m_gameCode, playerID, score);
}

void UIBuyScoreApply::removeRow(Node* row) {
    if (!m_list)
        return;
    // A row that is no longer listed gives a negative index, and the call then does nothing.
    const int index = m_list->indexOf(row);
    if (index < 0)
        return;
    // An answered request does not expire later.
    row->stopAllActions();
    // Kept as the last step, since the list may hold the last reference to the row.
    m_list->removeItem(index);
}

void UIBuyScoreApply::checkNotice() {
    const bool waiting = getApplyCount() > 0;
    if (m_applyButton)
        m_applyButton->setVisible(waiting);
    // A panel that is not open has nothing to slide away.
    if (!waiting && m_open)
        hidden();
}

// Leaves out the title row: three rows mean two requests, the title alone means none, and the
// lower bound keeps an empty list from giving -1.
int UIBuyScoreApply::getApplyCount() const {
    return m_list ? std::max(0, m_list->itemCount() - 1) : 0;
}

void UIBuyScoreApply::actionShow(void* /*data*/) {
    Layout* root = getRootLayout();
    if (!root) {
        actionFinished();
        return;
    }
    // Set when the slide starts, not when it ends, and only if there is a root to slide.
    m_open = true;
    SlideAnimation::open(*root, SlideAnimation::Edge::Right, [this] { actionFinished(); });
}

void UIBuyScoreApply::actionHidden() {
    Layout* root = getRootLayout();
    if (!root) {
        actionFinished();
        return;
    }
    // Cleared before the animation, so a request that runs out while the panel slides away does
    // not make checkNotice call hidden() again.
    m_open = false;
    SlideAnimation::close(*root, SlideAnimation::Edge::Right, [this] { actionFinished(); });
}

}  // namespace zavolo
