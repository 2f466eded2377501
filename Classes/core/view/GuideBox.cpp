/*
 * Puts modal boxes on the current view: a loading box that a repeating timer counts down, and a
 * dialog built from a layout file. The static calls create a box, run its init method and attach
 * it only if that succeeds, so a failed set-up leaves the view as it was. The loading box is found
 * again by its name on the view, while the dialog stays until one of its buttons removes it. Both
 * lay their shade through initBarrier, whose touch blocking follows m_isBlocking.
 */
#include "core/view/GuideBox.h"

#include <stdexcept>

#include "core/Languages.h"
#include "core/view/BarrierLayer.h"
#include "core/view/ViewManager.h"
#include "engine/input/Touch.h"
#include "engine/scene/Armature.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"

namespace zavolo {
namespace {

constexpr const char* kLayout = "res/GuideBox.csb";
constexpr const char* kArmatureFile = "res/ui/loading/HuxLoading.ExportJson";
constexpr const char* kCard = "res/ui/loading/loading_card.png";
constexpr const char* kTimerKey = "LOADING_TIMEOUT";
constexpr const char* kCountdownName = "word_timeout";
constexpr Color kLoadingShade{25, 25, 25, 100};
constexpr Color kDialogShade{25, 25, 25, 200};
constexpr Color kTextColor{200, 200, 200, 240};
constexpr float kCardSide = 136;
constexpr float kDefaultTimeout = 15;
constexpr float kCountdownDelay = 3;

// Tags that the nodes in kLayout must carry. initGuide gives up if one of them is not found with
// the type it expects.
enum DialogPart : int {
    kCenterButton = 13,
    kCancelButton = 14,
    kOkButton = 15,
    kRuleAboveButtons = 16,
    kRuleBetweenButtons = 17,
    kCaption = 18,
    kMessage = 19,
};

ViewBase* currentView() {
    return ViewManager::getInstance()->GetCurrentView();
}

Vec2 visibleCentre() {
    const Size visible = director().visibleSize();
    return {visible.width / 2, visible.height / 2};
}

// The part of the dialog with that tag, anywhere below `root`.
template <class T>
T* part(Node& root, int tag) {
    // The search goes depth first, trying the direct children of each node before what lies
    // deeper. A node that has the tag but another type does not end it; the descent goes on.
    if (auto* found = dynamic_cast<T*>(root.childByTag(tag)))
        return found;
    for (const RefPtr<Node>& node : root.children()) {
        if (T* found = part<T>(*node, tag))
            return found;
    }
    return nullptr;
}

}  // namespace

void GuideBox::Loading() {
    Loading(kDefaultTimeout);
}

void GuideBox::Loading(float seconds) {
    ViewBase* view = currentView();
    // While a loading box is up, a second call changes nothing: the first countdown runs on with
    // its own seconds.
    if (!view || IsLoading())
        return;
    // This reference owns the box until the view has it as a child; on the early return below it
    // lets the box go.
    RefPtr<GuideBox> box = makeRef<GuideBox>();
    if (!box->initLoading(seconds))
        return;
    // IsLoading and CloseLoading look this name up on whichever view is current when they are
    // called, so a box left on another view is not seen by them.
    view->addChild(box.get(), kZOrder, kLoadingKey);
}

bool GuideBox::IsLoading() {
    const ViewBase* view = currentView();
    return view && view->childByName(kLoadingKey);
}

void GuideBox::CloseLoading() {
    if (ViewBase* view = currentView())
        view->removeChildByName(kLoadingKey);
}

void GuideBox::Show(const std::string& message, const std::string& caption, const std::function<void()>& onOk,
                    const std::function<void()>& onCancel) {
    ViewBase* view = currentView();
    if (!view)
        return;
    RefPtr<GuideBox> box = makeRef<GuideBox>();
    if (!box->initGuide(message, caption, onOk, onCancel))
        return;
    // Added without a name, so neither IsLoading nor CloseLoading finds a dialog, and a second one
    // is not held back by the first.
    view->addChild(box.get(), kZOrder);
}

void GuideBox::ShwoNotice(const std::string& /*text*/) {
    make<GuideBox>()->initNotice();
}

void GuideBox::ShowHelper() {
    make<GuideBox>()->initHelper();
}

GuideBox* GuideBox::ShowCustom(Layer* /*layer*/) {
    GuideBox* box = make<GuideBox>();
    return box->initCustom() ? box : nullptr;
}

GuideBox::~GuideBox() = default;

bool GuideBox::initLoading(float seconds) {
    if (!Layer::init())
        return false;
    initBarrier(kLoadingShade);

    auto* armature = make<Armature>(kArmatureFile);
    if (!armature->play("loading", true))
        return false;
    auto* ground = make<ImageView>(kCard);
    ground->setNineSliced(true);
    ground->setInsets({30, 30, 30, 30});
    ground->setContentSize({kCardSide, kCardSide});
    ground->setPosition(visibleCentre());
    addChild(ground);
    armature->setPosition(visibleCentre());
    addChild(armature, 2);

    // The fraction is dropped: 2.9 seconds count down from 2.
    m_timeLeft = static_cast<int>(seconds);
    Text* countdown = Text::create(std::to_string(m_timeLeft), "Arial", 20);
    countdown->setName(kCountdownName);
    countdown->setTextColor(kTextColor);
    countdown->setPosition(visibleCentre());
    countdown->setVisible(false);
    addChild(countdown);

    // Closing takes one tick more than the count: from 15, fifteen ticks show 15 down to 1 and the
    // sixteenth removes the box. The label stays hidden through the delay, until the first tick. A
    // negative count is raised to 0 for the repeat, and the first tick then closes the box.
    const Timing timing{.interval = 1, .delay = kCountdownDelay, .repeat = std::max(0, m_timeLeft)};
    schedule(kTimerKey, timing, [this](float) { tick(); });
    return true;
}

void GuideBox::tick() {
    auto* countdown = dynamic_cast<Text*>(childByName(kCountdownName));
    if (countdown)
        countdown->setVisible(true);
    // The number is shown before it is lowered, so the label starts at the full count and never
    // reads 0. A box whose label cannot be found closes at once instead of counting.
    if (countdown && m_timeLeft > 0) {
        countdown->setString(std::to_string(m_timeLeft));
        --m_timeLeft;
        return;
    }
    unschedule(kTimerKey);
    // Keep this last: leaving the parent may destroy the box, so no member may be used after it.
    removeFromParent(true);
}

bool GuideBox::initGuide(const std::string& message, const std::string& caption, const std::function<void()>& onOk,
                         const std::function<void()>& onCancel) {
    if (!Layer::init())
        return false;
    initBarrier(kDialogShade);
    Node* dialog = loadLayout(kLayout);
    if (!dialog)
        return false;
    auto* center = part<Button>(*dialog, kCenterButton);
    auto* cancel = part<Button>(*dialog, kCancelButton);
    auto* ok = part<Button>(*dialog, kOkButton);
    auto* ruleAbove = part<ImageView>(*dialog, kRuleAboveButtons);
    auto* ruleBetween = part<ImageView>(*dialog, kRuleBetweenButtons);
    auto* captionText = part<Text>(*dialog, kCaption);
    auto* messageText = part<Text>(*dialog, kMessage);
    // All seven parts are checked before the dialog is attached or a pointer is used, so the code
    // below needs no null checks.
    if (!center || !cancel || !ok || !ruleAbove || !ruleBetween || !captionText || !messageText) {
        logError("GuideBox: \"{}\" lacks a part of the dialog", kLayout);
        return false;
    }
    const Size visible = director().visibleSize();
    const Size size = dialog->contentSize();
    dialog->setTag(kDialogTag);
    // Half of the space left over goes on each side: a dialog 600 wide on a screen 720 wide gets x
    // = 60.
    dialog->setPosition((visible.width - size.width) / 2, (visible.height - size.height) / 2);
    addChild(dialog);

    center->setTitleText(Languages::getInstance()->getStringForKey("WordOK"));
    ok->setTitleText(Languages::getInstance()->getStringForKey("WordOK"));
    cancel->setTitleText(Languages::getInstance()->getStringForKey("Cancel"));
    const auto closeAfter = [this](const std::function<void()>& callback) {
        // The callback is captured by value because the caller's reference need not last until the
        // click. It runs while the box is still on its view, and an empty one just closes the box.
        return [this, callback] {
            if (callback)
                callback();
            removeFromParent(true);
        };
    };
    // Only onCancel decides the form. With it, Cancel and OK show with the rule between them;
    // without it, the centre button stands alone and takes onOk.
    const bool pair = static_cast<bool>(onCancel);
    center->setVisible(!pair);
    cancel->setVisible(pair);
    ok->setVisible(pair);
    ruleAbove->setVisible(true);
    ruleBetween->setVisible(pair);
    if (pair) {
        cancel->onClick(closeAfter(onCancel));
        ok->onClick(closeAfter(onOk));
    } else {
        center->onClick(closeAfter(onOk));
    }

    captionText->setString(caption.empty() ? Languages::getInstance()->getStringForKey("MessageBoxDefaultCaption2")
                                           : caption);
    messageText->setString(message);
    return true;
}

void GuideBox::initBarrier(Color colour) {
    // The lambda reads the flag at each touch, so SetBarrier can switch the blocking without
    // registering a new listener.
    shieldTouches(*this, colour, kBarrierTag, [this] { return m_isBlocking; });
}

bool GuideBox::initNotice() {
    return Layer::init();
}

bool GuideBox::initHelper() {
    return Layer::init();
}

bool GuideBox::initCustom() {
    return Layer::init();
}

void GuideBox::SetBarrier(bool shaded) {
    if (Node* barrier = childByTag(kBarrierTag))
        barrier->setVisible(shaded);
    m_isBlocking = !shaded;
}

void GuideBox::setPosition(Vec2 /*point*/) {
    throw std::logic_error("The method or operation is not implemented.");
}

}  // namespace zavolo
