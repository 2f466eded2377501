/*
 * Builds the form from its layout, turns the two sliders into a blind level and a play time, and
 * carries the checked form to the server and the answer on to the next screen. The chip slider
 * picks its level on release and then glides to it; the time slider's choice changes when its
 * thumb stands exactly on a stop. Figures, colours and checks measure against m_score, read once
 * while the form is set up. Starting waits until the time glide has ended. The answer comes back
 * as a notification, and m_createType decides whether a conversation is told or the table is
 * opened.
 */
#include "hall/ui/lobby/create/UITexasHoldemConfig.h"

#include <algorithm>
#include <cstdlib>

#include "core/Languages.h"
#include "core/Notifications.h"
#include "core/view/Loading.h"
#include "core/view/MessageBox.h"
#include "core/view/OnOffSwitch.h"
#include "core/view/ViewData.h"
#include "core/view/ViewManager.h"
#include "engine/action/Action.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Switch.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "hall/data/UserData.h"
#include "hall/data/message/ChatMsgGameStart.h"
#include "hall/data/message/ChatMsgTitle.h"
#include "hall/data/message/MsgDataManager.h"
#include "hall/data/message/NoticeGameChatData.h"
#include "protocol/TexasHoldemConfig.h"
#include "protocol/hall/SendHallMsg.h"
#include "protocol/table/TexasHoldemSender.h"

namespace zavolo {
namespace {

namespace note = notification;

constexpr Color kNormalColor = Color::rgb(254, 245, 160);
constexpr Color kWarningColor = Color::rgb(255, 0, 0);
constexpr float kSeconds = 0.35F;
constexpr float kLabelSeconds = 0.2F;
constexpr int kTimeGlideMaxStep = 3;
// The percent between neighbouring entries of kPlayTimes, which timeStopPercentFor relies on to
// turn a percent into an index; respacing the table means changing this too. The glide also uses
// it as the distance that earns one more percent of speed.
constexpr int kTimeGlideSpan = 15;
constexpr const char* kChipGlideKey = "SLIDE_CHIP";
constexpr const char* kTimeGlideKey = "SLIDE_TIMER";

// Taken from the ends of the table (5 and 95 now), so the range the thumb may stand in follows any
// change to the table.
constexpr int kFirstTimePercent = UITexasHoldemConfig::kPlayTimes.front().percent;
constexpr int kLastTimePercent = UITexasHoldemConfig::kPlayTimes.back().percent;

UserData& me() {
    return *UserData::getInstance();
}

std::string figure(int value) {
    return std::to_string(value);
}

std::string blinds(int small, int big) {
    return figure(small) + "/" + figure(big);
}

// The level a released chip slider stands nearest to: past the middle of a step it goes up.
int chipLevelAt(int percent) {
    // With a step of 16, a release at 24 leaves a remainder of 8, not past the middle, and stays
    // on level 1; 25 leaves 9 and goes to level 2. At 100 the result is level 6, whose resting
    // place is 96.
    const int step = UITexasHoldemConfig::kChipStep;
    const int level = percent / step + (percent % step > step / 2 ? 1 : 0);
    return std::clamp(level, 0, UITexasHoldemConfig::kStopCount - 1);
}

// The stop a released time slider glides to.
int timeStopPercentFor(int target) {
    if (target < kFirstTimePercent)
        return kFirstTimePercent;
    if (target > kLastTimePercent)
        return kLastTimePercent;
    // Stops stand at 5, 20, 35 and so on, so adding 3 before the division gives each a band of 15:
    // 27 to 41 become 30 to 44, index 2, and glide to 35, while 42 gives index 3 and glides to 50.
    const int stop = std::min((target + 3) / kTimeGlideSpan, UITexasHoldemConfig::kStopCount - 1);
    return UITexasHoldemConfig::kPlayTimes[stop].percent;
}

void goBack() {
    ViewManager::getInstance()->Back(ViewManager::Default, kSeconds);
}

}  // namespace

// When setup fails, the local reference lets go of the half-built form and the caller gets null.
// On success that reference is handed to the autorelease pool, so the caller has to add the form
// to a parent or retain it to keep it.
UITexasHoldemConfig* UITexasHoldemConfig::create(GameConfig::CreateType type, int fromID, std::string fromName) {
    RefPtr<UITexasHoldemConfig> form = makeRef<UITexasHoldemConfig>();
    if (!form->initWithNormal(type, fromID, std::move(fromName)))
        return nullptr;
    form->autorelease();
    return form.leak();
}

UITexasHoldemConfig::UITexasHoldemConfig() {
    observe(note::kCreateTableSuccess, [this](const Payload& payload) { onCreateGameSuccess(payload); });
    observe(note::kCreateTableFailed, [this](const Payload& payload) { onCreateGameFail(payload); });
}

UITexasHoldemConfig::~UITexasHoldemConfig() = default;

// Returns false when the base fails or the layout does not load as a Layout. A single widget
// missing from the layout is tolerated: its pointer stays null and the code that uses it checks
// for that.
bool UITexasHoldemConfig::initWithNormal(GameConfig::CreateType type, int fromID, std::string fromName) {
    if (!UIBase::init())
        return false;
    m_createType = type;
    m_fromID = fromID;
    m_fromName = std::move(fromName);

    auto* root = dynamic_cast<Layout*>(loadLayout(kLayout));
    if (!root)
        return false;
    initRootNode(root);
    addChild(root);
    setContentSize(root->contentSize());
    ownInit();

    if (auto* background = child<ImageView>(root, "img_background"))
        background->setVisible(false);
    m_gameName = child<TextField>(root, "txf_gamename");
    if (m_gameName)
        m_gameName->setPlaceholder(text("PlaceHolderGameName"));
    bindTexts(*root);

    m_chipSlider = child<Slider>(root, "sld_chip");
    if (m_chipSlider) {
        m_chipSlider->setPercent(0);
        m_chipSlider->onTouch([this](TouchPhase phase) {
            if (phase == TouchPhase::Ended)
                onChipSldeballUp();
        });
    }
    if (auto* insure = child<Button>(root, "btn_insure")) {
        insure->setTitleText(text("IsInsure"));
        insure->onClick([] { MessageBox::Show(text("InsureWordAbout"), text("InsureWordAboutTitle")); });
    }

    m_timeSlider = child<Slider>(root, "sld_time");
    if (m_timeSlider) {
        // Placed before the handlers are attached, so that putting the thumb on the first stop
        // cannot be taken for a drag.
        m_timeSlider->setPercent(m_timePercent);
        // The slider tells where a press landed as its first change after the press, before any move: that is
        // where the thumb glides to, rather than a change to follow.
        m_timeSlider->onPercentChanged([this](int percent) {
            if (m_awaitingPressPercent) {
                m_awaitingPressPercent = false;
                onSlideballDown(percent);
            } else {
                onPercentgeChanged();
            }
        });
        m_timeSlider->onTouch([this](TouchPhase phase) {
            // Phases other than a press clear the flag. A press exactly on the thumb may report no
            // change, and without this the first change of the following drag would be taken for
            // the landing place.
            m_awaitingPressPercent = phase == TouchPhase::Began;
            // The target starts as the percent the slider has now; if the slider then reports
            // another landing place, the change handler above calls onSlideballDown again with it.
            if (phase == TouchPhase::Began)
                onSlideballDown(m_timeSlider->percent());
            else if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled)
                onSldeballUp();
        });
    }
    for (int stop = 0; stop < kStopCount; ++stop)
        m_timeLabels[stop] = child<Text>(root, "txt_time_" + std::to_string(stop));
    // The layout draws the first label raised and the second lowered, and these two heights serve
    // all seven labels. They have to be read here, before an animation moves either label.
    if (m_timeLabels[0] && m_timeLabels[1]) {
        m_timeLabelUpY = m_timeLabels[0]->position().y;
        m_timeLabelDownY = m_timeLabels[1]->position().y;
    }

    if (auto* start = child<Button>(root, "btn_start")) {
        start->setTitleText(text("StartRightNow"));
        start->onClick([this] { onStart(); });
    }
    bindSwitches(*root);

    m_score = me().getScore();
    if (m_totalChips)
        m_totalChips->setString(figure(m_score));
    // The figures are written at once for the lowest level. The slider already stands at 0, so the
    // glide started after them ends on its first frame.
    m_chipIndex = 0;
    updateChipArray();
    updateChipSlideball(0);
    return true;
}

// Captions are written once and let go; the labels whose figures change with the level or the
// score are kept in members. This has to run before the first updateChipArray, or those labels
// would stay as the layout drew them.
void UITexasHoldemConfig::bindTexts(Node& root) {
    const auto setText = [&root](const char* name, const std::string& value) {
        auto* label = child<Text>(root, name);
        if (label)
            label->setString(value);
        return label;
    };
    setText("txt_blindsw", text("SmallBlind") + "/" + text("BigBlind"));
    setText("txt_chipw", text("BringScore"));
    setText("txt_chipw2", text("LimitPlayerBring"));
    setText("txt_totalchipw", text("TotalScore") + ":");
    setText("txt_serverchipw", text("ServiceCharge") + ":");
    m_blinds = child<Text>(root, "txt_blinds");
    m_bringIn = child<Text>(root, "txt_chip");
    m_totalChips = child<Text>(root, "txt_totalchip");
    m_serviceCharge = child<Text>(root, "txt_serverchip");
}

// Each switch stands where the layout drew its placeholder, which stays hidden; both start off.
void UITexasHoldemConfig::bindSwitches(Node& root) {
    m_controlBuyIn = makeSwitch(root, "img_enter_chip");
    m_insurance = makeSwitch(root, "img_insure");
}

// Gives null when the layout lacks the placeholder, which sendCreatetGame reads as switched off.
// The added suffix keeps the switch's name apart from that of the hidden image beside it.
Switch* UITexasHoldemConfig::makeSwitch(Node& root, const char* placeName) {
    auto* place = child<ImageView>(root, placeName);
    if (!place)
        return nullptr;
    place->setVisible(false);
    auto* control = makeOnOffSwitch();
    control->setName(std::string(placeName) + "_switch");
    control->setPosition(place->position());
    root.addChild(control, place->z());
    control->setOn(false);
    return control;
}

// The blind level

void UITexasHoldemConfig::onChipSldeballUp() {
    if (!m_chipSlider)
        return;
    // The level changes here, before the thumb moves, so level() is already the new one while the
    // glide runs. A release at 60 gives 3 with remainder 12, so level 4, and the thumb glides to
    // 64.
    m_chipIndex = chipLevelAt(m_chipSlider->percent());
    updateChipSlideball(kChipStep * m_chipIndex);
}

// The thumb glides one percent a frame to its stop; the figures change when it gets there.
void UITexasHoldemConfig::updateChipSlideball(int target) {
    // The running glide holds its own copy of the old target, so it is dropped before one with the
    // new target is scheduled.
    unschedule(kChipGlideKey);
    if (!m_chipSlider)
        return;
    scheduleEveryFrame(kChipGlideKey, [this, target](float) {
        const int at = m_chipSlider->percent();
        if (at == target) {
            updateChipArray();
            unschedule(kChipGlideKey);
            return;
        }
        m_chipSlider->setPercent(at < target ? at + 1 : at - 1);
    });
}

void UITexasHoldemConfig::updateChipArray() {
    const BlindLevel& chosen = level();
    if (m_blinds)
        m_blinds->setString(blinds(chosen.smallBlind, chosen.bigBlind));
    if (m_bringIn)
        m_bringIn->setString(figure(chosen.bringIn));
    if (m_serviceCharge) {
        m_serviceCharge->setString(figure(chosen.serviceCharge));
        // The charge turns red when the score cannot cover buy-in and charge together, the total
        // when it cannot cover even the buy-in. At the lowest level (200 and 20) a score of 210
        // reddens the charge alone, 150 both. checkImputData draws the same two limits.
        m_serviceCharge->setTextColor(m_score < chosen.bringIn + chosen.serviceCharge ? kWarningColor : kNormalColor);
    }
    if (m_totalChips)
        m_totalChips->setTextColor(m_score < chosen.bringIn ? kWarningColor : kNormalColor);
}

// The play time

void UITexasHoldemConfig::onPercentgeChanged() {
    // During a glide the thumb belongs to the glide: a change made by the finger is undone by
    // putting back the last glided percent, and the target stays as it was.
    if (m_isTimeSliding) {
        m_timeSlider->setPercent(m_timePercent);
        return;
    }
    const int percent = std::clamp(m_timeSlider->percent(), kFirstTimePercent, kLastTimePercent);
    m_timeSlider->setPercent(percent);
    m_timePercent = percent;
    // The target follows the finger too, because onSldeballUp picks the stop from the target and
    // not from the slider.
    m_timeTarget = percent;
    updateTxtTime();
}

// The slider has already jumped to the finger, so the thumb is first put back where it stood; the
// glide then covers the way to the pressed percent.
void UITexasHoldemConfig::onSlideballDown(int percent) {
    m_timeSlider->setPercent(m_timePercent);
    m_timeTarget = percent;
    updateSlideball();
}

// Replaces the raw target with the percent of a stop, so that the glide ends on an entry of
// kPlayTimes. If the press glide is still running, it just bends towards the stop.
void UITexasHoldemConfig::onSldeballUp() {
    m_timeTarget = timeStopPercentFor(m_timeTarget);
    updateSlideball();
}

// A running glide takes up the new target by itself.
void UITexasHoldemConfig::updateSlideball() {
    if (m_isTimeSliding)
        return;
    m_isTimeSliding = true;
    scheduleEveryFrame(kTimeGlideKey, [this](float) { stepTimeGlide(); });
}

// Fast while far from the target, three percent a frame at most, and one at the end.
void UITexasHoldemConfig::stepTimeGlide() {
    int at = m_timeSlider->percent();
    const int distance = std::abs(m_timeTarget - at);
    if (distance == 0) {
        m_timePercent = at;
        m_isTimeSliding = false;
        unschedule(kTimeGlideKey);
        return;
    }
    // From a distance of 30 up the step is 3, from 15 to 29 it is 2, below 15 it is 1. The step is
    // at no point larger than the distance, so the thumb cannot overshoot and the test for zero is
    // sure to be met.
    const int step = std::min(kTimeGlideMaxStep, distance / kTimeGlideSpan + 1);
    at += m_timeTarget > at ? step : -step;
    m_timePercent = at;
    m_timeSlider->setPercent(at);
    updateTxtTime();
}

// The label of the stop the thumb stands on rises and takes the chosen look; the one before sinks back.
void UITexasHoldemConfig::updateTxtTime() {
    const auto stop = std::find_if(kPlayTimes.begin(), kPlayTimes.end(),
                                   [this](const PlayTime& time) { return time.percent == m_timePercent; });
    // Between stops the last chosen index stays. The percent must match exactly, so a fast drag
    // can jump over a stop without choosing it; the glide after release ends on one.
    if (stop == kPlayTimes.end())
        return;
    const int index = static_cast<int>(stop - kPlayTimes.begin());
    if (index == m_timeIndex)
        return;
    Text* before = m_timeLabels[m_timeIndex];
    Text* now = m_timeLabels[index];
    m_timeIndex = index;
    if (!before || !now)
        return;

    // The two labels swap colour and size, so the chosen look is passed along from the label that
    // has it in the layout and is not written down in code. This works as long as m_timeIndex
    // names the label that wears it.
    const Color chosenColor = before->textColor();
    const float chosenSize = before->fontSize();
    before->setTextColor(now->textColor());
    before->setFontSize(now->fontSize());
    now->setTextColor(chosenColor);
    now->setFontSize(chosenSize);

    // A label may still be moving from an earlier change. Its old action is stopped so that two
    // moves do not pull at it, and since the new move goes to a fixed height, it ends right from
    // wherever it was caught.
    before->stopAllActions();
    now->stopAllActions();
    before->runAction(actions::backIn(actions::moveTo(kLabelSeconds, {before->position().x, m_timeLabelDownY})));
    now->runAction(actions::backOut(actions::moveTo(kLabelSeconds, {now->position().x, m_timeLabelUpY})));
}

// Starting

void UITexasHoldemConfig::onStart() {
    // While the thumb glides, m_timeIndex may still name the stop it left, so the press is ignored
    // and has to be repeated.
    if (m_isTimeSliding)
        return;
    if (checkImputData())
        sendCreatetGame();
}

bool UITexasHoldemConfig::checkImputData() {
    const std::string name = m_gameName ? m_gameName->string() : std::string();
    const char* refusal = nullptr;
    // The first reason that applies is the one shown. The limit counts bytes: seven characters of
    // three bytes each in UTF-8 make 21 and are refused. The buy-in is tested before the sum with
    // the charge, since a score below the first is below the second as well.
    if (name.empty())
        refusal = "TexasHoldemConfigMessage1";
    else if (name.size() > kNameLimitBytes)
        refusal = "TexasHoldemConfigMessage2";
    else if (m_score < level().bringIn)
        refusal = "TexasHoldemConfigMessage3";
    else if (m_score < level().bringIn + level().serviceCharge)
        refusal = "TexasHoldemConfigMessage4";
    if (refusal)
        MessageBox::Show(text(refusal));
    return refusal == nullptr;
}

// The service charge is only shown and checked here: the server sets the table's fee itself.
void UITexasHoldemConfig::sendCreatetGame() {
    Loading::Show();
    const std::string name = m_gameName ? m_gameName->string() : std::string();
    auto* config = new TexasHoldemConfig();
    config->setCreateType(m_createType);
    config->setCreaterID(me().getUserID());
    config->setCreaterName(me().getUserName());
    config->setGameName(name);
    config->setGameFromID(m_fromID);
    // A table without a club or group behind it, where the ID is not positive, carries its own
    // name as the place it comes from.
    config->setGameFromName(m_fromID > 0 ? m_fromName : name);
    config->setEnterScore(level().bringIn);
    config->setIsControlBuyScore(m_controlBuyIn && m_controlBuyIn->isOn());
    config->setIsInsurance(m_insurance && m_insurance->isOn());
    config->setGameTime(kPlayTimes[m_timeIndex].minutes);
    config->setSmallBlind(level().smallBlind);
    config->setBigBlind(level().bigBlind);
    config->setMaxEnterRate(kMaxEnterRate);
    config->setMinEnterRate(kMinEnterRate);
    TexasHoldemSender::sendCreateTexasHoldemGameReq(config);
}

void UITexasHoldemConfig::onCreateGameSuccess(const Payload& payload) {
    // Taken away before the payload is looked at, so that an answer without a config does not
    // leave the loading cover up.
    Loading::Hide();
    auto* config = payload.object<TexasHoldemConfig>();
    if (!config)
        return;
    if (m_createType != GameConfig::CreateInHall)
        announceInConversation(*config);
    else
        openCreatedTable(*config);
}

// The conversation's room, beneath this screen, marks what it shows as read; the others must get the message
// unread, so the copy that goes out is made before the message is stored.
void UITexasHoldemConfig::announceInConversation(TexasHoldemConfig& config) {
    auto* message = make<ChatMsgGameStart>();
    message->setSenderID(me().getUserID());
    message->setSenderName(me().getUserName());
    message->setSenderIcon(me().getUserIcon());
    message->setReceiverID(m_fromID);
    message->setGameID(config.getGameID());
    message->setGameCode(config.getGameCode());
    message->setGameType(config.getGameType());
    message->setGameConfig(config.getStringData());
    // Cloned after all the fields are set, so that the copy sent out carries them.
    const RefPtr<ChatMsgData> sent(message->clone());

    // The cast keeps the number as it is, so the values of CreateType and ChatMsgFrom have to
    // agree for conversations.
    const auto from = static_cast<ChatMsgData::ChatMsgFrom>(m_createType);
    MsgDataManager::getInstance()->updateChatMsg(from, message);
    SendHallMsg::sendChatData(me().getUserID(), m_fromID, m_createType, sent->getChatMsgType(), sent.get());
    goBack();
}

void UITexasHoldemConfig::openCreatedTable(TexasHoldemConfig& config) {
    switch (config.getGameState()) {
        case GameConfig::WaitingRoom: {
            auto* message = make<ChatMsgTitle>();
            // Marked as read from the start, since it tells the user of a table they have just
            // made themselves. The message is addressed by the game code, not by a user or club
            // ID.
            message->setIsRead(true);
            message->setSenderID(me().getUserID());
            message->setSenderName(me().getUserName());
            message->setReceiverID(config.getGameCode());
            message->setContent(text("CreateGameSuccess"));
            auto* notice = make<NoticeGameChatData>(message, &config);
            MsgDataManager::getInstance()->updateGameChatMsg(message, &config);
            ViewManager::getInstance()->GotoView("PrepareGameView", ViewManager::Replace, notice, ViewManager::Default,
                                                 kSeconds);
            break;
        }
        case GameConfig::Started:
            ViewManager::getInstance()->GotoView("GameView", &config, ViewManager::Default, kSeconds);
            break;
        case GameConfig::NoState:
            break;
    }
}

void UITexasHoldemConfig::onCreateGameFail(const Payload& payload) {
    Loading::Hide();
    const auto* answer = payload.object<ViewData>();
    if (!answer)
        return;
    // Codes 1 and 2 have a text of their own. After any other code the loading cover is gone and
    // the form stays as it was filled in.
    switch (answer->getInt("ErrorCode")) {
        case 1:
            MessageBox::Show(text("TexasHoldemConfigMessage5"));
            break;
        case 2:
            MessageBox::Show(text("TexasHoldemConfigMessage6"));
            break;
        default:
            break;
    }
}

}  // namespace zavolo
