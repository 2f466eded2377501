#include "engine/input/Touch.h"

#include <algorithm>
#include <map>

#include "engine/base/Services.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

// A listener together with the node that it belongs to, which is not kept alive by it.
struct Hearer {
    OwnerHandle node;
    RefPtr<TouchListener> listener;
};

struct FixedHearer : Hearer {
    int priority = 0;
};

struct ActiveTouch {
    Touch touch;
    // In the order in which they claimed it.
    std::vector<Hearer> claims;
};

// Where touches, keys and typing go. Fixed-priority listeners are kept by priority, then in the order they came.
// GL thread only.
struct Dispatcher {
    std::vector<FixedHearer> fixed;
    std::map<int, ActiveTouch> touches;
    KeyboardTarget* keyboard = nullptr;
};

Dispatcher& dispatcher() {
    return Services::get<Dispatcher>();
}

bool isFixed(const Dispatcher& dispatch, const TouchListener* listener) {
    return std::ranges::any_of(dispatch.fixed,
                               [listener](const FixedHearer& hearer) { return hearer.listener == listener; });
}

bool belongsTo(const TouchListener* listener, const Node* node) {
    return std::ranges::any_of(node->touchListeners(),
                               [listener](const RefPtr<TouchListener>& own) { return own == listener; });
}

// Whoever may hear a new touch, in the order they are asked: negative fixed priorities, the scene topmost first,
// and the remaining fixed priorities.
std::vector<Hearer> hearersOfANewTouch() {
    Dispatcher& dispatch = dispatcher();
    std::erase_if(dispatch.fixed, [](const FixedHearer& hearer) { return !hearer.node.get(); });
    std::vector<Hearer> hearers;
    auto fixed = dispatch.fixed.begin();
    for (; fixed != dispatch.fixed.end() && fixed->priority < 0; ++fixed)
        hearers.push_back(*fixed);
    std::vector<Node*> shown;
    Node::collectShown(director().runningScene(), shown);
    for (auto node = shown.rbegin(); node != shown.rend(); ++node) {
        for (const RefPtr<TouchListener>& listener : (*node)->touchListeners()) {
            if (!isFixed(dispatch, listener.get()))
                hearers.push_back({*node, listener});
        }
    }
    for (; fixed != dispatch.fixed.end(); ++fixed)
        hearers.push_back(*fixed);
    return hearers;
}

// Whether a listener asked in turn still listens, after what those before it have done.
bool stillListens(const Hearer& hearer, const Dispatcher& dispatch) {
    const auto* node = static_cast<const Node*>(hearer.node.get());
    if (!node || !hearer.listener->enabled || !hearer.listener->onBegan || !belongsTo(hearer.listener.get(), node))
        return false;
    return isFixed(dispatch, hearer.listener.get()) || (node->isRunning() && node->isShown());
}

// Calls `handler` of a listener with the node alive through the call, and the handler too.
void deliver(const Hearer& hearer, std::function<void(const Touch&)> TouchListener::*handler, const Touch& touch) {
    hearer.node.call([&] {
        if (const auto call = (*hearer.listener).*handler)
            call(touch);
    });
}

void endTouch(int id, std::optional<Vec2> designPoint, std::function<void(const Touch&)> TouchListener::*handler) {
    Dispatcher& dispatch = dispatcher();
    const auto found = dispatch.touches.find(id);
    if (found == dispatch.touches.end())
        return;
    ActiveTouch active = std::move(found->second);
    dispatch.touches.erase(found);
    if (designPoint) {
        active.touch.previousLocation = active.touch.location;
        active.touch.location = *designPoint;
    }
    for (const Hearer& hearer : active.claims)
        deliver(hearer, handler, active.touch);
}

// Every node on stage below `root`, shown or not, in drawing order.
void collectOnStage(Node* root, std::vector<RefPtr<Node>>& into) {
    if (!root || !root->isRunning())
        return;
    const auto& ordered = root->children();
    std::size_t i = 0;
    for (; i < ordered.size() && ordered[i]->z() < 0; ++i)
        collectOnStage(ordered[i].get(), into);
    into.emplace_back(root);
    for (; i < ordered.size(); ++i)
        collectOnStage(ordered[i].get(), into);
}

bool isUnder(const Node& node, Vec2 point) {
    return Rect{{0, 0}, node.contentSize()}.contains(node.toLocal(point)) && node.isInsideClips(point);
}

}  // namespace

namespace input {

void touchBegan(int id, Vec2 designPoint) {
    if (!acceptsTouches())
        return;
    Dispatcher& dispatch = dispatcher();
    if (dispatch.touches.contains(id))
        touchCancelled(id);
    ActiveTouch active{.touch = {id, designPoint, designPoint, designPoint}};
    for (const Hearer& hearer : hearersOfANewTouch()) {
        if (!stillListens(hearer, dispatch))
            continue;
        bool claimed = false;
        hearer.node.call([&] {
            const auto began = hearer.listener->onBegan;
            claimed = began(active.touch);
        });
        if (!claimed)
            continue;
        active.claims.push_back(hearer);
        if (hearer.listener->swallows)
            break;
    }
    if (!active.claims.empty())
        dispatch.touches[id] = std::move(active);
}

// A touch once claimed is followed to its end even when a transition has begun since, or its node has left.
void touchMoved(int id, Vec2 designPoint) {
    Dispatcher& dispatch = dispatcher();
    const auto found = dispatch.touches.find(id);
    if (found == dispatch.touches.end())
        return;
    found->second.touch.previousLocation = found->second.touch.location;
    found->second.touch.location = designPoint;
    const ActiveTouch active = found->second;
    for (const Hearer& hearer : active.claims)
        deliver(hearer, &TouchListener::onMoved, active.touch);
}

void touchEnded(int id, Vec2 designPoint) {
    endTouch(id, designPoint, &TouchListener::onEnded);
}

void touchCancelled(int id) {
    endTouch(id, std::nullopt, &TouchListener::onCancelled);
}

void wheel(Vec2 designPoint, float amount) {
    if (!acceptsTouches())
        return;
    std::vector<Node*> shown;
    Node::collectShown(director().runningScene(), shown);
    for (auto node = shown.rbegin(); node != shown.rend(); ++node) {
        if (!(*node)->wheelHandler() || !isUnder(**node, designPoint))
            continue;
        OwnerHandle(*node).call([&] {
            const auto handler = (*node)->wheelHandler();
            handler(amount);
        });
        return;
    }
}

void key(Key key, KeyPhase phase) {
    std::vector<RefPtr<Node>> onStage;
    collectOnStage(director().runningScene(), onStage);
    for (const RefPtr<Node>& node : onStage) {
        if (!node->isRunning() || !node->keyHandler())
            continue;
        const auto handler = node->keyHandler();
        handler(key, phase);
    }
}

void text(std::string_view utf8) {
    if (KeyboardTarget* target = dispatcher().keyboard)
        target->insertText(utf8);
}

void backspace() {
    if (KeyboardTarget* target = dispatcher().keyboard)
        target->deleteBackward();
}

bool acceptsTouches() {
    const auto* director = Services::find<Director>();
    return !director || !director->isInTransition();
}

void addFixedListener(Node* node, TouchListener* listener, int priority) {
    if (!node || !listener)
        return;
    removeFixedListener(listener);
    auto& fixed = dispatcher().fixed;
    const auto after = std::ranges::upper_bound(fixed, priority, {}, &FixedHearer::priority);
    fixed.insert(after, FixedHearer{{node, listener}, priority});
}

void removeFixedListener(TouchListener* listener) {
    if (auto* dispatch = Services::find<Dispatcher>())
        std::erase_if(dispatch->fixed, [listener](const FixedHearer& hearer) { return hearer.listener == listener; });
}

void attachKeyboard(KeyboardTarget* target) {
    KeyboardTarget* previous = std::exchange(dispatcher().keyboard, target);
    if (previous && previous != target)
        previous->detachKeyboard();
}

void detachKeyboard(KeyboardTarget* target) {
    if (auto* dispatch = Services::find<Dispatcher>(); dispatch && dispatch->keyboard == target)
        dispatch->keyboard = nullptr;
}

KeyboardTarget* keyboardTarget() {
    const auto* dispatch = Services::find<Dispatcher>();
    return dispatch ? dispatch->keyboard : nullptr;
}

bool isKeyboardWanted() {
    return keyboardTarget() != nullptr;
}

}  // namespace input

}  // namespace engine
