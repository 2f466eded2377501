/*
 * Builds one notice row by cloning the widgets of a host's template and filling them from the
 * table configuration stored in the notice. The closing time is worked out once, in
 * initWithData(); after that the owner calls checkGameClose() repeatedly, which refreshes the
 * label and reports the end. The row never removes itself: it hands out its data key so that the
 * owner can remove row and stored notice together.
 */
#include "hall/ui/lobby/notices/UIGameNoticeItem.h"

#include "core/Languages.h"
#include "core/view/RowTemplate.h"
#include "engine/ui/Text.h"
#include "hall/data/message/GameMsgData.h"
#include "hall/ui/lobby/games/TimeLeft.h"
#include "protocol/TexasHoldemConfig.h"

namespace zavolo {
namespace {

// Cloned from the template in this order, above the highlight.
constexpr const char* kClonedWidgets[] = {"img_gameico",     "txt_name", "img_blinds", "txt_blinds",  "img_playercount",
                                          "txt_playercount", "img_time", "txt_time",   "txt_content", "txt_timeLimit"};

// A template without this widget, or with another type under the name, just leaves the text out.
void setText(Layout& row, const char* name, const std::string& value) {
    if (auto* label = dynamic_cast<Text*>(row.childByName(name)))
        label->setString(value);
}

}  // namespace

UIGameNoticeItem* UIGameNoticeItem::create(GameMsgData* game, Layout* templ) {
    RefPtr<UIGameNoticeItem> row = makeRef<UIGameNoticeItem>();
    if (!row->initWithData(game, templ))
        return nullptr;
    row->autorelease();
    return row.leak();
}

UIGameNoticeItem::~UIGameNoticeItem() = default;

bool UIGameNoticeItem::initWithData(GameMsgData* game, Layout* templ) {
    if (!Layout::init() || !game || !templ)
        return false;
    setContentSize(templ->contentSize());
    setAnchor({0, 0});

    // Cloned before everything else, so that it lies beneath the touch panel and the texts.
    Node* highlight = RowTemplate::cloneChild(*this, *templ, "img_bg");
    if (highlight)
        highlight->setOpacity(kRestOpacity);
    // A transparent panel of the row's full size takes the touches. The handler holds a plain
    // pointer to the highlight, which is a child of the same row.
    auto* touch = make<Layout>();
    touch->setAnchor({0, 0});
    touch->setPosition(0, 0);
    touch->setContentSize(templ->contentSize());
    touch->setTouchEnabled(true);
    touch->onTouch([highlight](TouchPhase phase) {
        if (!highlight)
            return;
        if (phase == TouchPhase::Began)
            highlight->setOpacity(kPressedOpacity);
        else if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled)
            highlight->setOpacity(kRestOpacity);
    });
    addChild(touch);
    for (const char* name : kClonedWidgets)
        RowTemplate::cloneChild(*this, *templ, name);
    // Looked up only after the cloning, as the label does not exist before; kept because each
    // check writes to it.
    m_timeLeft = dynamic_cast<Text*>(childByName("txt_timeLimit"));

    m_dataKey = game->getDataKey();
    const RefPtr<TexasHoldemConfig> config(new TexasHoldemConfig(game->getGameConfig()));
    setText(*this, "txt_name", config->getGameName());
    setText(*this, "txt_blinds", std::to_string(config->getSmallBlind()) + "/" + std::to_string(config->getBigBlind()));
    setText(*this, "txt_time", std::to_string(config->getGameTime()) + text("WordMinute"));
    // A table made in the hall has no club or group to name, so its creator is shown instead.
    setText(*this, "txt_content",
            config->getCreateType() != GameConfig::CreateInHall ? config->getGameFromName()
                                                                : text("WordFrom") + config->getCreaterName());
    // A table made at 20:00 for 90 minutes closes at 21:30. With a length of 0 the default set at
    // construction stays.
    if (config->getGameTime() > 0) {
        m_closeTime = config->getCreateTime();
        m_closeTime.AddMinutes(config->getGameTime());
    }
    // Fills the time label at once, so that the row does not show the template's text until the
    // owner's first check. The result is not used here.
    checkGameClose();
    return true;
}

bool UIGameNoticeItem::checkGameClose() {
    const TimeLeft left = TimeLeft::until(m_closeTime);
    if (m_timeLeft)
        m_timeLeft->setString(left.text);
    return left.ended;
}

}  // namespace zavolo
