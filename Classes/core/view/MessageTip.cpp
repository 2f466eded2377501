#include "core/view/MessageTip.h"

#include <algorithm>

#include "core/util/Util.h"
#include "core/view/ViewManager.h"
#include "engine/action/Action.h"
#include "engine/input/Touch.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"

namespace zavolo {
namespace {

constexpr const char* kLayout = "res/MessageTip.csb";
// Above the top edge of the 1334-point canvas, where the panel comes from and goes to.
constexpr float kHiddenPosition = 1334;
constexpr float kSlideSeconds = 0.5F;
constexpr float kRollSeconds = 0.5F;
constexpr int kBytesPerSecond = 5;
constexpr int kLeastSeconds = 5;
constexpr std::uint8_t kIconDimmed = 125;
constexpr float kBlinkSeconds = 1;
// A drag that strays this far below the panel moves nothing.
constexpr float kDragReach = 20;
constexpr int kTouchPriority = -10;

ViewBase* currentView() {
    return ViewManager::getInstance()->GetCurrentView();
}

float displaySeconds(const std::string& text) {
    // NOLINTNEXTLINE(bugprone-integer-division): the tip waits whole seconds, one for every five bytes
    return static_cast<float>(static_cast<int>(text.size()) / kBytesPerSecond + kLeastSeconds);
}

}  // namespace

std::vector<std::string> MessageTip::m_txtTipList;

void MessageTip::Show(std::string text) {
    if (IsShow()) {
        m_txtTipList.push_back(std::move(text));
        return;
    }
    ViewBase* view = currentView();
    if (!view) {
        m_txtTipList.push_back(std::move(text));
        return;
    }
    RefPtr<MessageTip> tip = makeRef<MessageTip>();
    if (!tip->initWithNormal(std::move(text)))
        return;
    view->addChild(tip.get(), kZOrder, kKey);
}

bool MessageTip::IsShow() {
    const ViewBase* view = currentView();
    return view && view->childByName(kKey);
}

MessageTip::~MessageTip() {
    clean();
}

bool MessageTip::initWithNormal(std::string text) {
    if (!Layer::init())
        return false;
    Node* root = loadLayout(kLayout);
    if (!root)
        return false;
    setContentSize(root->contentSize());
    addChild(root);
    m_panel = child<Layout>(root, "ly_tip");
    if (!m_panel)
        return false;
    m_icon = child<ImageView>(m_panel, "img_icon");
    m_text = child<Text>(m_panel, "txt_tip");
    if (!child<ImageView>(m_panel, "img_bg") || !m_icon || !m_text)
        return false;
    m_text->setString("");

    m_topLimit = 1310;
    m_restPosition = 1224;
    m_panel->runAction(actions::exponentialOut(actions::moveTo(kSlideSeconds, {0, m_restPosition})));
    m_icon->runAction(actions::repeatForever(
        actions::sequence({actions::fadeTo(kBlinkSeconds, kIconDimmed), actions::fadeTo(kBlinkSeconds, 255)})));
    listenToTouches();

    m_txtTipList.push_back(std::move(text));
    updateMessageTip();
    return true;
}

void MessageTip::listenToTouches() {
    m_touchListener = makeRef<TouchListener>();
    m_touchListener->swallows = false;
    m_touchListener->onBegan = [this](const Touch& touch) {
        m_touchPoint = touch.location;
        return true;
    };
    m_touchListener->onMoved = [this](const Touch& touch) {
        if (!m_panel || touch.location.y < m_panel->position().y - kDragReach)
            return;
        const float dy = touch.location.y - m_touchPoint.y;
        m_touchPoint = touch.location;
        updateMoveTip(dy);
    };
    m_touchListener->onEnded = [this](const Touch&) {
        if (!m_panel)
            return;
        m_panel->stopAllActions();
        m_panel->setPosition(0, m_lastMoveDown ? m_restPosition : m_topLimit);
        m_icon->setRotation(m_lastMoveDown ? 0 : 180);
    };
    addTouchListener(m_touchListener.get(), kTouchPriority);
}

void MessageTip::updateMessageTip() {
    if (!m_text)
        return;
    while (!m_txtTipList.empty() && m_txtTipList.front().empty())
        m_txtTipList.erase(m_txtTipList.begin());
    if (m_txtTipList.empty()) {
        hide();
        return;
    }
    const std::string text = m_txtTipList.front();
    m_txtTipList.erase(m_txtTipList.begin());

    const Vec2 place = m_text->position();
    const float height = m_text->contentSize().height;
    Text* label = m_text;
    m_text->runAction(actions::sequence({
        actions::moveTo(kRollSeconds, place + Vec2{0, height}),
        actions::call([label, text] { label->setString(Util::getStrFittingBox(*label, text)); }),
        actions::moveTo(kRollSeconds, place),
        actions::delay(displaySeconds(text)),
        actions::call([this] { updateMessageTip(); }),
    }));
}

void MessageTip::updateMoveTip(float dy) {
    m_lastMoveDown = dy < 0;
    const float y = std::clamp(m_panel->position().y + dy, m_restPosition, m_topLimit);
    m_panel->setPosition(m_panel->position().x, y);
}

void MessageTip::hide() {
    if (!m_panel)
        return;
    m_panel->runAction(actions::sequence({
        actions::exponentialOut(actions::moveTo(kSlideSeconds, {0, kHiddenPosition})),
        actions::call([this] { removeFromParent(true); }),
    }));
    clean();
}

void MessageTip::clean() {
    m_panel = nullptr;
    m_text = nullptr;
    m_icon = nullptr;
    if (m_touchListener) {
        removeTouchListeners();
        m_touchListener = nullptr;
    }
}

}  // namespace zavolo
