#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/action/Action.h"
#include "engine/base/Log.h"
#include "engine/base/Services.h"
#include "engine/input/Touch.h"
#include "engine/render/Canvas.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

constexpr float kDegrees = std::numbers::pi_v<float> / 180;

// The nodes that run actions, stepped once a frame in the order in which they started their first action.
struct ActionRunner {
    std::vector<OwnerHandle> nodes;
};

}  // namespace

struct Node::Actions {
    std::vector<RefPtr<Action>> running;
    bool isListed = false;  // With the runner.
};

Node::Node() = default;

Node::Node(const Node& other)
    : Ref(other),
      Owner(),
      m_name(other.m_name),
      m_tag(other.m_tag),
      m_sourceName(other.m_sourceName),
      m_position(other.m_position),
      m_anchor(other.m_anchor),
      m_ignoresAnchor(other.m_ignoresAnchor),
      m_contentSize(other.m_contentSize),
      m_scaleX(other.m_scaleX),
      m_scaleY(other.m_scaleY),
      m_rotation(other.m_rotation),
      m_rotationY(other.m_rotationY),
      m_z(other.m_z),
      m_visible(other.m_visible),
      m_opacity(other.m_opacity),
      m_tint(other.m_tint),
      m_clipsChildren(other.m_clipsChildren),
      m_internal(other.m_internal) {}

Node::~Node() {
    for (const RefPtr<Node>& child : m_children)
        child->m_parent = nullptr;
}

Node* Node::clone() const {
    return cloneOf(*this);
}

void Node::cloneChildrenFrom(const Node& original) {
    for (const RefPtr<Node>& child : original.children()) {
        if (!child->m_internal)
            addChild(child->clone(), child->m_z);
    }
}

void Node::markInternal(Node* child) {
    if (child)
        child->m_internal = true;
}

void Node::addChild(Node* child) {
    addChild(child, child ? child->m_z : 0);
}

void Node::addChild(Node* child, int z, int tag) {
    if (child)
        child->setTag(tag);
    addChild(child, z);
}

void Node::addChild(Node* child, int z, std::string_view name) {
    if (child)
        child->setName(name);
    addChild(child, z);
}

void Node::addChild(Node* child, int z) {
    if (!child || child == this)
        return;
    if (child->m_parent) {
        logError("Node::addChild \"{}\" already has a parent", child->m_name);
        return;
    }
    insertChild(child, z);
    // The parent's own walk, if one is under way, passes over a child that has entered already.
    if (m_running) {
        child->onEnter();
        if (m_transitionDone)
            child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int z) {
    child->m_parent = this;
    child->m_z = z;
    child->m_arrival = m_nextArrival++;
    m_children.emplace_back(child);
    m_orderDirty = true;
}

void Node::removeChild(Node* child, bool cleanup) {
    const auto found = std::ranges::find(m_children, child, &RefPtr<Node>::get);
    if (found == m_children.end())
        return;
    const RefPtr<Node> keep = child;
    if (child->m_running)
        child->onExit();
    if (cleanup)
        child->cleanup();
    // Its exit may have taken it out already.
    if (const auto still = std::ranges::find(m_children, child, &RefPtr<Node>::get); still != m_children.end()) {
        child->m_parent = nullptr;
        m_children.erase(still);
    }
}

void Node::removeChildByName(std::string_view name, bool cleanup) {
    if (Node* found = childByName(name))
        removeChild(found, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* found = childByTag(tag))
        removeChild(found, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    while (!m_children.empty())
        removeChild(m_children.back().get(), cleanup);
}

void Node::removeFromParent(bool cleanup) {
    if (m_parent)
        m_parent->removeChild(this, cleanup);
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAll();
    const auto children = m_children;
    for (const RefPtr<Node>& child : children)
        child->cleanup();
}

const std::vector<RefPtr<Node>>& Node::children() const {
    sortChildren();
    return m_children;
}

void Node::sortChildren() const {
    if (!m_orderDirty)
        return;
    std::ranges::stable_sort(m_children, [](const RefPtr<Node>& a, const RefPtr<Node>& b) {
        return a->m_z != b->m_z ? a->m_z < b->m_z : a->m_arrival < b->m_arrival;
    });
    m_orderDirty = false;
}

Node* Node::childByName(std::string_view name) const {
    for (const RefPtr<Node>& child : children()) {
        if (child->m_name == name)
            return child.get();
    }
    return nullptr;
}

Node* Node::childByTag(int tag) const {
    for (const RefPtr<Node>& child : children()) {
        if (child->m_tag == tag)
            return child.get();
    }
    return nullptr;
}

Node* Node::descendantByName(std::string_view name) const {
    for (const RefPtr<Node>& child : children()) {
        if (child->m_name == name)
            return child.get();
        if (Node* found = child->descendantByName(name))
            return found;
    }
    return nullptr;
}

Scene* Node::scene() const {
    const Node* node = this;
    while (node->m_parent)
        node = node->m_parent;
    return dynamic_cast<Scene*>(const_cast<Node*>(node));
}

void Node::setPosition(Vec2 position) {
    m_position = position;
}

void Node::setAnchor(Vec2 anchor) {
    m_anchor = anchor;
}

void Node::setIgnoresAnchor(bool ignores) {
    m_ignoresAnchor = ignores;
}

void Node::setContentSize(Size size) {
    m_contentSize = size;
}

void Node::setScale(float x, float y) {
    m_scaleX = x;
    m_scaleY = y;
}

void Node::setRotation(float degrees) {
    m_rotation = degrees;
}

void Node::setRotationY(float degrees) {
    m_rotationY = degrees;
}

void Node::setZ(int z) {
    if (z == m_z)
        return;
    m_z = z;
    if (m_parent)
        m_parent->m_orderDirty = true;
}

Transform Node::toParentTransform() const {
    // Scale and turn about the anchor, then put the anchor at the position.
    const Vec2 anchorPoint{m_anchor.x * m_contentSize.width, m_anchor.y * m_contentSize.height};
    const Vec2 origin = m_ignoresAnchor ? m_position + anchorPoint : m_position;
    const float turnY = std::cos(m_rotationY * kDegrees);
    const float radians = -m_rotation * kDegrees;
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    const float sx = m_scaleX * turnY;
    const float sy = m_scaleY;
    Transform transform{cosine * sx, sine * sx, -sine * sy, cosine * sy, origin.x, origin.y};
    return transform * Transform::translation({-anchorPoint.x, -anchorPoint.y});
}

Transform Node::toWorldTransform() const {
    Transform transform = toParentTransform();
    for (const Node* node = m_parent; node; node = node->m_parent)
        transform = node->toParentTransform() * transform;
    return transform;
}

Rect Node::boundingBox() const {
    return toParentTransform().apply(Rect{{0, 0}, m_contentSize});
}

Rect Node::worldBox() const {
    return toWorldTransform().apply(Rect{{0, 0}, m_contentSize});
}

bool Node::isShown() const {
    for (const Node* node = this; node; node = node->m_parent) {
        if (!node->m_visible)
            return false;
    }
    return true;
}

bool Node::isInsideClips(Vec2 world) const {
    for (const Node* node = m_parent; node; node = node->m_parent) {
        if (node->m_clipsChildren && !Rect{{0, 0}, node->m_contentSize}.contains(node->toLocal(world)))
            return false;
    }
    return true;
}

Action* Node::runAction(Action* action) {
    if (!action)
        return nullptr;
    if (!m_actions)
        m_actions = std::make_unique<Actions>();
    if (!m_actions->isListed) {
        m_actions->isListed = true;
        Services::get<ActionRunner>().nodes.emplace_back(this);
    }
    m_actions->running.emplace_back(action);
    action->start(this);
    return action;
}

void Node::stopAction(Action* action) {
    if (!m_actions)
        return;
    const auto found = std::ranges::find(m_actions->running, action, &RefPtr<Action>::get);
    if (found == m_actions->running.end())
        return;
    const RefPtr<Action> keep = action;
    m_actions->running.erase(found);
    action->stop();
}

void Node::stopActionByTag(int tag) {
    if (Action* found = actionByTag(tag))
        stopAction(found);
}

void Node::stopAllActions() {
    while (m_actions && !m_actions->running.empty())
        stopAction(m_actions->running.back().get());
}

Action* Node::actionByTag(int tag) const {
    if (!m_actions)
        return nullptr;
    for (const RefPtr<Action>& action : m_actions->running) {
        if (action->tag() == tag)
            return action.get();
    }
    return nullptr;
}

int Node::runningActionCount() const {
    return m_actions ? static_cast<int>(m_actions->running.size()) : 0;
}

// Each frame, after the timers: every running action of every node on stage, in the order they were started. An
// action started during the step begins with the next frame.
void stepActions(float elapsed) {
    auto* runner = Services::find<ActionRunner>();
    if (!runner)
        return;
    const std::size_t nodeCount = runner->nodes.size();
    for (std::size_t i = 0; i < nodeCount; ++i) {
        auto* node = static_cast<Node*>(runner->nodes[i].get());
        if (!node)
            continue;
        runner->nodes[i].call([&] {
            if (!node->isRunning() || !node->m_actions)
                return;
            const auto running = node->m_actions->running;
            for (const RefPtr<Action>& action : running) {
                // An action stopped by an earlier one in this frame is skipped.
                auto& list = node->m_actions->running;
                if (std::ranges::find(list, action.get(), &RefPtr<Action>::get) == list.end() || !node->isRunning())
                    continue;
                action->step(elapsed);
                if (action->isDone())
                    node->stopAction(action.get());
            }
        });
    }
    std::erase_if(runner->nodes, [](const OwnerHandle& handle) {
        auto* node = static_cast<Node*>(handle.get());
        if (node && !node->m_actions->running.empty())
            return false;
        if (node)
            node->m_actions->isListed = false;
        return true;
    });
}

void Node::addTouchListener(TouchListener* listener) {
    if (listener)
        m_touchListeners.emplace_back(listener);
}

void Node::addTouchListener(TouchListener* listener, int fixedPriority) {
    addTouchListener(listener);
    input::addFixedListener(this, listener, fixedPriority);
}

void Node::removeTouchListeners() {
    for (const RefPtr<TouchListener>& listener : m_touchListeners)
        input::removeFixedListener(listener.get());
    m_touchListeners.clear();
}

void Node::onEnter() {
    m_running = true;
    // A copy: a child may add or remove siblings from its own enter.
    const auto children = this->children();
    for (const RefPtr<Node>& child : children) {
        if (child->m_parent == this && !child->m_running)
            child->onEnter();
    }
}

void Node::onEnterTransitionDidFinish() {
    m_transitionDone = true;
    const auto children = this->children();
    for (const RefPtr<Node>& child : children) {
        if (child->m_parent == this && child->m_running && !child->m_transitionDone)
            child->onEnterTransitionDidFinish();
    }
}

void Node::onExit() {
    const auto children = this->children();
    for (const RefPtr<Node>& child : children) {
        if (child->m_parent == this && child->m_running)
            child->onExit();
    }
    m_running = false;
    m_transitionDone = false;
}

void Node::visit(Canvas& canvas, const Transform& parentToWorld, Paint parentPaint) {
    if (!m_visible)
        return;
    const Transform toWorld = parentToWorld * toParentTransform();
    const Paint paint = parentPaint * Color{m_tint.r, m_tint.g, m_tint.b, m_opacity};
    if (m_clipsChildren)
        canvas.pushClip(toWorld.apply(Rect{{0, 0}, m_contentSize}));
    const auto& ordered = children();
    std::size_t i = 0;
    for (; i < ordered.size() && ordered[i]->m_z < 0; ++i)
        ordered[i]->visit(canvas, toWorld, paint);
    draw(canvas, toWorld, paint);
    for (; i < ordered.size(); ++i)
        ordered[i]->visit(canvas, toWorld, paint);
    if (m_clipsChildren)
        canvas.popClip();
}

void Node::draw(Canvas& /*canvas*/, const Transform& /*toWorld*/, Paint /*paint*/) {}

void Node::collectShown(Node* root, std::vector<Node*>& into) {
    if (!root || !root->m_visible || !root->m_running)
        return;
    const auto& ordered = root->children();
    std::size_t i = 0;
    for (; i < ordered.size() && ordered[i]->m_z < 0; ++i)
        collectShown(ordered[i].get(), into);
    into.push_back(root);
    for (; i < ordered.size(); ++i)
        collectShown(ordered[i].get(), into);
}

}  // namespace engine
