/*
 * Turns a stored game notice into a row by cloning widgets from a hidden template and filling them
 * from the config text the notice carries. The row copies the text, code and key it needs later,
 * and works out its end time once. From then on its owner calls checkGameClose to refresh the
 * countdown, and a tap builds a config anew from the kept text.
 */
#include "hall/ui/lobby/games/UIGameItem.h"

#include "core/Languages.h"
#include "core/view/RowTemplate.h"
#include "core/view/RowTouchLayer.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "hall/data/message/GameMsgData.h"
#include "hall/ui/lobby/games/TimeLeft.h"
#include "net/pictures/IconView.h"
#include "protocol/TexasHoldemConfig.h"
#include "protocol/table/GameFactory.h"

namespace zavolo {
namespace {

// Cloned from the template in this order, above the highlight and the avatar.
constexpr const char* kClonedWidgets[] = {"txt_name", "img_blinds", "txt_blinds",    "img_time",
                                          "txt_time", "txt_from",   "txt_timeLimit", "img_split"};

void setText(Layout& row, const char* name, const std::string& value) {
    if (auto* label = dynamic_cast<Text*>(row.childByName(name)))
        label->setString(value);
}

}  // namespace

UIGameItem* UIGameItem::create(GameMsgData* game, Layout* templ) {
    RefPtr<UIGameItem> row = makeRef<UIGameItem>();
    if (!row->initWithData(game, templ))
        return nullptr;
    row->autorelease();
    return row.leak();
}

bool UIGameItem::initWithData(GameMsgData* game, Layout* templ) {
    if (!Layout::init() || !game || !templ)
        return false;
    m_configText = game->getGameConfig();
    m_gameCode = game->getGameCode();
    m_dataKey = game->getDataKey();
    setContentSize(templ->contentSize());
    setAnchor({0, 0});

    // Cloned first so that it lies beneath the avatar and the texts added after it; the touch
    // layer is made for this widget, so without it a tap does nothing.
    Node* highlight = RowTemplate::cloneChild(*this, *templ, "img_bg");
    if (highlight)
        RowTouchLayer::add(*this, *highlight, [this] { clickEnterGame(); });

    // Needed just while the row is filled.
    const RefPtr<TexasHoldemConfig> config(new TexasHoldemConfig(m_configText));
    if (auto* place = child<ImageView>(*templ, "img_gameico"))
        IconView::addInPlaceOf(*this, *place, {.id = config->getCreaterID(), .type = IconTypeUser});
    for (const char* name : kClonedWidgets)
        RowTemplate::cloneChild(*this, *templ, name);
    // Looked up among the row's own children, so it has to follow the cloning, as do the setText
    // calls.
    m_timeLeft = dynamic_cast<Text*>(childByName("txt_timeLimit"));

    setText(*this, "txt_name", config->getGameName());
    // A table made in the hall has no club or group to name, so it shows its creator instead.
    setText(*this, "txt_from",
            config->getCreateType() != GameConfig::CreateInHall ? config->getGameFromName()
                                                                : text("WordFrom") + config->getCreaterName());
    setText(*this, "txt_blinds", std::to_string(config->getSmallBlind()) + "/" + std::to_string(config->getBigBlind()));
    setText(*this, "txt_time", std::to_string(config->getGameTime()) + text("WordMinute"));
    // Blank until the first checkGameClose, so the template's sample text does not show.
    setText(*this, "txt_timeLimit", "");
    // Creation time plus length: a table of 90 minutes made at 10:00 ends at 11:30.
    m_endTime = config->getCreateTime();
    m_endTime.AddMinutes(config->getGameTime());
    return true;
}

// Keeps returning true after the end, so the caller has to take the row out to be told once. With
// 90 seconds left the label counts 2 minutes, with 45 it counts seconds.
bool UIGameItem::checkGameClose() {
    const TimeLeft left = TimeLeft::until(m_endTime);
    if (m_timeLeft)
        m_timeLeft->setString(left.text);
    return left.ended;
}

void UIGameItem::clickEnterGame() {
    if (m_configText.empty())
        return;
    if (TexasHoldemConfig* config = GameFactory::getInstance()->createGameConfig(m_configText))
        GameFactory::getInstance()->enterGame(config);
}

}  // namespace zavolo
