/*
 * Shows a modal loading box on the current view and closes it when its time runs out or Hide is
 * called. The Show overloads pack their arguments into a LoadingData and end in the one that takes
 * it, which builds the layer and attaches it under a fixed name; IsShow and Hide find it by that
 * name. A repeating timer drives tick, which updates the countdown label and finally runs the
 * timeout callback and removes the layer.
 */
#include "core/view/Loading.h"

#include <algorithm>

#include "core/view/BarrierLayer.h"
#include "core/view/ViewManager.h"
#include "engine/input/Touch.h"
#include "engine/scene/Armature.h"
#include "engine/scene/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace zavolo {
namespace {

constexpr const char* kArmatureFile = "res/ui/loading/HuxLoading.ExportJson";
constexpr const char* kAnimation = "loading";
constexpr const char* kCard = "res/ui/loading/loading_card.png";
constexpr const char* kTimerKey = "LOADING_TIMEOUT";
constexpr const char* kCountdownName = "word_timeout";
constexpr Color kBarrierColor{25, 25, 25, 100};
constexpr Color kTextColor{200, 200, 200, 240};
constexpr const char* kFont = "Arial";
constexpr float kFontSize = 20;
constexpr float kTitleRise = 50;
constexpr int kArmatureZ = 2;
// The ground reaches this far round the figure, and round the title when there is one.
constexpr float kCardSide = 136;
constexpr float kCardMargin = 24;

ViewBase* currentView() {
    return ViewManager::getInstance()->GetCurrentView();
}

Vec2 visibleCentre() {
    const Size visible = director().visibleSize();
    return {visible.width / 2, visible.height / 2};
}

Text* makeLabel(const std::string& text) {
    Text* label = Text::create(text, kFont, kFontSize);
    label->setTextColor(kTextColor);
    label->setPosition(visibleCentre());
    return label;
}

}  // namespace

void Loading::Show(LoadingData* data) {
    // A box already up wins: the new data is dropped, and its callback will not run.
    if (IsShow())
        return;
    ViewBase* view = currentView();
    if (!view)
        return;
    RefPtr<Loading> layer = makeRef<Loading>();
    if (!layer->initWithLoadingData(data))
        return;
    view->addChild(layer.get(), kZOrder, kKey);
}

void Loading::Show() {
    Show(make<LoadingData>());
}

void Loading::Show(int seconds) {
    auto* data = make<LoadingData>();
    data->setTimeout(seconds);
    Show(data);
}

void Loading::Show(int seconds, const std::function<void()>& onTimeout) {
    auto* data = make<LoadingData>();
    data->setTimeout(seconds);
    data->setCallback(onTimeout);
    Show(data);
}

void Loading::Show(int seconds, const std::string& title, const std::function<void()>& onTimeout) {
    auto* data = make<LoadingData>();
    data->setTimeout(seconds);
    data->setTitle(title);
    data->setCallback(onTimeout);
    Show(data);
}

void Loading::Hide() {
    if (ViewBase* view = currentView())
        view->removeChildByName(kKey);
}

bool Loading::IsShow() {
    const ViewBase* view = currentView();
    return view && view->childByName(kKey);
}

Loading::~Loading() {
    // The timer's lambda holds a bare pointer to this layer, so it must not outlive it.
    endTimer();
}

bool Loading::initWithLoadingData(LoadingData* data) {
    if (!data || !Layer::init())
        return false;
    // The delay before the first tick counts towards the timeout. With a delay of 3, a timeout of
    // 20 would leave 17 to count; a timeout shorter than the delay gives a negative number, and
    // the first tick then ends the box.
    m_timeLeft = data->getTimeout() - m_delay;
    m_callback = data->getCallback();
    m_isShowTimeout = data->getIsShowTimeout();

    initBarrier(kBarrierColor);
    addCard(data->getTitle());

    auto* armature = make<Armature>(kArmatureFile);
    armature->play(kAnimation, true);
    armature->setPosition(visibleCentre());
    addChild(armature, kArmatureZ);

    // The label is made even when the countdown is not to be shown, because tick takes a missing
    // label as a reason to close.
    Text* countdown = makeLabel(std::to_string(m_timeLeft));
    countdown->setName(kCountdownName);
    countdown->setVisible(false);
    addChild(countdown);

    startTimer();

    if (!data->getTitle().empty()) {
        Text* title = makeLabel(data->getTitle());
        title->setPosition(title->position() + Vec2{0, kTitleRise});
        addChild(title);
    }
    return true;
}

void Loading::initBarrier(Color colour) {
    shieldTouches(*this, colour);
}

void Loading::addCard(const std::string& title) {
    Rect card{visibleCentre() - Vec2{kCardSide / 2, kCardSide / 2}, {kCardSide, kCardSide}};
    if (!title.empty()) {
        // Made only to measure the title and never added to the layer; the visible title is a
        // separate label.
        RefPtr<Text> measure = Text::create(title, kFont, kFontSize);
        const Size text = measure->contentSize();
        const float width = std::max(kCardSide, text.width + 2 * kCardMargin);
        const float top = visibleCentre().y + kTitleRise + text.height / 2 + kCardMargin;
        // The bottom edge stays and the card grows upwards and sideways. For a title of 100 by 24,
        // the width is max(136, 100 + 48) = 148, and the top lies 50 + 12 + 24 = 86 above the
        // centre. With the bottom 68 below it, the height is 154.
        card = {{visibleCentre().x - width / 2, card.origin.y}, {width, top - card.origin.y}};
    }
    auto* ground = make<ImageView>(kCard);
    ground->setNineSliced(true);
    ground->setInsets({30, 30, 30, 30});
    ground->setContentSize(card.size);
    ground->setPosition(card.centre());
    addChild(ground);
}

void Loading::startTimer() {
    // A count of n needs n + 1 ticks: n to show the numbers down to 1, and one to finish. The
    // maximum keeps the repeat from going negative.
    const Timing timing{.interval = 1, .delay = static_cast<float>(m_delay), .repeat = std::max(0, m_timeLeft)};
    schedule(kTimerKey, timing, [this](float) { tick(); });
}

void Loading::endTimer() {
    unschedule(kTimerKey);
}

void Loading::tick() {
    auto* countdown = dynamic_cast<Text*>(childByName(kCountdownName));
    // Without its label the box goes quietly, and the timeout callback is not run.
    if (!countdown) {
        endTimer();
        removeFromParent(true);
        return;
    }
    if (m_isShowTimeout)
        countdown->setVisible(true);
    if (m_timeLeft > 0) {
        countdown->setString(std::to_string(m_timeLeft));
        --m_timeLeft;
        return;
    }
    // Stopped before the callback, so no further tick is due whatever the callback does.
    endTimer();
    if (m_callback) {
        // The local copy keeps the function alive while it runs, even if the member changes or
        // goes. The box is still attached at this point, so a Show from the callback on the same
        // view is ignored.
        const std::function<void()> callback = m_callback;
        callback();
    }
    removeFromParent(true);
}

}  // namespace zavolo
