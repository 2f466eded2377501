#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Owner.h"
#include "engine/base/Ref.h"
#include "engine/math/Geometry.h"

namespace engine {

class Action;
class Canvas;
class Scene;
class TouchListener;
enum class Key;
enum class KeyPhase;

// What a node draws with, after its ancestors' opacity and tint: the tint's channels and the opacity as alpha.
using Paint = Color;

// An element of the scene tree. y points up; a position is the anchor's place, measured from the parent's lower left
// corner. A node keeps its children by counting; the tree holds the only lasting references to most nodes. Its
// timers, actions and listeners run while it is on stage (entered and not covered) and die with it. GL thread only.
class Node : public Ref, public Owner {
public:
    static constexpr int kNoTag = -1;

    Node();
    // A copy of the looks and the place, without parent, children, actions or listeners. clone() builds on it.
    Node(const Node& other);
    Node& operator=(const Node&) = delete;
    ~Node() override;

    // Runs once after construction through make(); subclasses call their base first.
    virtual bool init() { return true; }

    // A deep copy that keeps name, tag, place, visibility and looks, for templates that a screen repeats.
    virtual Node* clone() const;

    // The tree.
    void addChild(Node* child);
    void addChild(Node* child, int z);
    void addChild(Node* child, int z, int tag);
    void addChild(Node* child, int z, std::string_view name);
    // Removing a child ends its actions and timers, and those of its subtree, unless `cleanup` is false, as for a
    // node that moves elsewhere.
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByName(std::string_view name, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    // Ends the actions and timers of this node and of every node below it, without calling back.
    void cleanup();
    Node* parent() const { return m_parent; }
    // In drawing order once sorted: z first, then insertion.
    const std::vector<RefPtr<Node>>& children() const;
    // The direct child of that name or tag, the first in drawing order; null when there is none.
    Node* childByName(std::string_view name) const;
    Node* childByTag(int tag) const;
    // The first node of that name below this one, depth first; null when there is none.
    Node* descendantByName(std::string_view name) const;
    // The scene this node is in, or null.
    Scene* scene() const;

    const std::string& name() const { return m_name; }
    void setName(std::string_view name) { m_name = name; }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    // The layout file this node was loaded from, for messages about it; empty for nodes made in code.
    const std::string& sourceName() const { return m_sourceName; }
    void setSourceName(std::string_view name) { m_sourceName = name; }

    // Place and shape.
    Vec2 position() const { return m_position; }
    void setPosition(Vec2 position);
    void setPosition(float x, float y) { setPosition({x, y}); }
    Vec2 anchor() const { return m_anchor; }
    void setAnchor(Vec2 anchor);
    // Layers and menus place their lower left corner whatever their anchor.
    bool ignoresAnchor() const { return m_ignoresAnchor; }
    void setIgnoresAnchor(bool ignores);
    Size contentSize() const { return m_contentSize; }
    virtual void setContentSize(Size size);
    float scaleX() const { return m_scaleX; }
    float scaleY() const { return m_scaleY; }
    void setScale(float scale) { setScale(scale, scale); }
    void setScale(float x, float y);
    // Degrees, clockwise as on a clock face.
    float rotation() const { return m_rotation; }
    void setRotation(float degrees);
    // Degrees of a turn about the vertical axis, as a card turning over; 90 shows it edge on.
    float rotationY() const { return m_rotationY; }
    void setRotationY(float degrees);
    int z() const { return m_z; }
    void setZ(int z);

    // Looks; opacity and tint pass down to the children.
    bool isVisible() const { return m_visible; }
    virtual void setVisible(bool visible) { m_visible = visible; }
    std::uint8_t opacity() const { return m_opacity; }
    void setOpacity(std::uint8_t opacity) { m_opacity = opacity; }
    Color tint() const { return m_tint; }
    void setTint(Color tint) { m_tint = {tint.r, tint.g, tint.b, 255}; }
    // When set, children are drawn and touched only inside this node's rectangle.
    bool clipsChildren() const { return m_clipsChildren; }
    void setClipsChildren(bool clips) { m_clipsChildren = clips; }

    // Geometry. The local rectangle runs from (0, 0) to the content size.
    Transform toParentTransform() const;
    Transform toWorldTransform() const;
    Vec2 toWorld(Vec2 local) const { return toWorldTransform().apply(local); }
    Vec2 toLocal(Vec2 world) const { return toWorldTransform().inverse().apply(world); }
    // The content rectangle in the parent's coordinates.
    Rect boundingBox() const;
    // The content rectangle in world coordinates.
    Rect worldBox() const;
    // Whether the node and all its ancestors are visible.
    bool isShown() const;
    // Whether a point of the world lies inside every clipping ancestor.
    bool isInsideClips(Vec2 world) const;

    // An untyped slot for whoever opens a view; the node neither owns nor reads it.
    void* userData() const { return m_userData; }
    void setUserData(void* data) { m_userData = data; }

    // Actions.
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActions();
    Action* actionByTag(int tag) const;
    int runningActionCount() const;

    // Touches. A listener on a node hears touches in the order of the scene, topmost first, while the node is on
    // stage and shown. With a fixed priority it is heard before all of those, whatever is visible, for as long as
    // the node lives; negative priorities come first.
    void addTouchListener(TouchListener* listener);
    void addTouchListener(TouchListener* listener, int fixedPriority);
    void removeTouchListeners();
    const std::vector<RefPtr<TouchListener>>& touchListeners() const { return m_touchListeners; }
    // Enter and Back reach every on-stage node that listens, in the order of the scene, as they go down and again as
    // they come up.
    void onKey(std::function<void(Key, KeyPhase)> handler) { m_keyHandler = std::move(handler); }
    const std::function<void(Key, KeyPhase)>& keyHandler() const { return m_keyHandler; }
    // The mouse wheel reaches the topmost on-stage, shown node under the pointer that listens.
    void onWheel(std::function<void(float amount)> handler) { m_wheelHandler = std::move(handler); }
    const std::function<void(float)>& wheelHandler() const { return m_wheelHandler; }

    // The life on stage. Each showing of a scene calls onEnter and then, once its transition has finished,
    // onEnterTransitionDidFinish on the whole tree; covering or leaving it calls onExit. Overrides call the base.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    bool isRunning() const { return m_running; }
    bool isTicking() const override { return m_running; }

    // Drawing. visit() places the node, draws what is behind, itself and the rest of its children. Nodes that draw
    // their children in a way of their own (a clipper, a list that passes over rows out of sight) override it.
    virtual void visit(Canvas& canvas, const Transform& parentToWorld, Paint parentPaint);
    // Draws the node's own looks in its local coordinates.
    virtual void draw(Canvas& canvas, const Transform& toWorld, Paint paint);

    // Every node below `root` that is on stage and shown, in drawing order, for the touch and key dispatch.
    static void collectShown(Node* root, std::vector<Node*>& into);

protected:
    // Copies the children of `original` into this node, each by clone(); nodes that build children of their own
    // in init() skip those.
    void cloneChildrenFrom(const Node& original);
    // A new node of the same class as `self`, made by its copy constructor, with copies of its children.
    template <class T>
    static T* cloneOf(const T& self) {
        RefPtr<T> copy = makeRef<T>(self);
        copy->cloneChildrenFrom(self);
        copy->autorelease();
        return copy.leak();
    }
    // Children that a node builds for itself are not cloned; their copies come from the copy's own set-up.
    void markInternal(Node* child);
    bool isInternal() const { return m_internal; }
    // The place of a child changed: drawing order must be sorted again.
    void markOrderDirty() { m_orderDirty = true; }

private:
    void insertChild(Node* child, int z);
    void sortChildren() const;
    friend void stepActions(float elapsed);

    Node* m_parent = nullptr;
    mutable std::vector<RefPtr<Node>> m_children;
    mutable bool m_orderDirty = false;
    unsigned m_arrival = 0;
    unsigned m_nextArrival = 0;

    std::string m_name;
    int m_tag = kNoTag;
    std::string m_sourceName;

    Vec2 m_position;
    Vec2 m_anchor;
    bool m_ignoresAnchor = false;
    Size m_contentSize;
    float m_scaleX = 1;
    float m_scaleY = 1;
    float m_rotation = 0;
    float m_rotationY = 0;
    int m_z = 0;

    bool m_visible = true;
    std::uint8_t m_opacity = 255;
    Color m_tint = colors::kWhite;
    bool m_clipsChildren = false;
    bool m_internal = false;
    bool m_running = false;
    bool m_transitionDone = false;

    void* m_userData = nullptr;
    struct Actions;
    std::unique_ptr<Actions> m_actions;
    std::vector<RefPtr<TouchListener>> m_touchListeners;
    std::function<void(Key, KeyPhase)> m_keyHandler;
    std::function<void(float)> m_wheelHandler;
};

}  // namespace engine
