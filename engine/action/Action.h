#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/math/Geometry.h"

namespace engine {

class Node;

// Something a node does over time. A node runs its actions each frame while it is on stage, shown or not, in the
// order they were started; they end with the node without finishing. An action runs on one node; run a clone() to
// do the same on another. GL thread only.
class Action : public Ref {
public:
    static constexpr int kNoTag = -1;

    virtual void start(Node* target);
    // Moves on by `elapsed` seconds.
    virtual void step(float elapsed) = 0;
    virtual bool isDone() const = 0;
    // Called when the action ends, done or stopped.
    virtual void stop() { m_target = nullptr; }
    virtual Action* clone() const = 0;

    Node* target() const { return m_target; }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

private:
    Node* m_target = nullptr;
    int m_tag = kNoTag;
};

// An action of a set length that maps the time passed, from 0 to 1, onto its effect.
class TimedAction : public Action {
public:
    explicit TimedAction(float duration) : m_duration(duration) {}

    void start(Node* target) override;
    // The first step after start() already counts: an action of one second is over after a second of frames.
    void step(float elapsed) override;
    bool isDone() const override;
    float duration() const { return m_duration; }

    // `progress` runs from 0 to 1; eased actions hand on their curve's value, which may overshoot. Containers drive
    // their parts through it, each part from its start() to its stop().
    virtual void update(float progress) = 0;

private:
    float m_duration;
    float m_elapsed = 0;
};

// Steps the actions of every node on stage; the engine calls it once a frame, after the timers.
void stepActions(float elapsed);

// The actions, each new and autoreleased; a node keeps what it runs.
namespace actions {

TimedAction* sequence(std::initializer_list<TimedAction*> steps);
TimedAction* spawn(std::initializer_list<TimedAction*> together);
// Plays `action` `times` times over.
TimedAction* repeat(TimedAction* action, int times);
Action* repeatForever(TimedAction* action);
TimedAction* delay(float seconds);
// Runs once, at its place in a sequence. The node stays alive through the call, even when it removes itself.
TimedAction* call(std::function<void()> function);
TimedAction* place(Vec2 position);
TimedAction* moveTo(float seconds, Vec2 position);
TimedAction* moveBy(float seconds, Vec2 offset);
// A cubic path from where the node is, through two control points, to `end`.
TimedAction* bezierTo(float seconds, Vec2 control1, Vec2 control2, Vec2 end);
TimedAction* scaleTo(float seconds, float scale);
TimedAction* scaleTo(float seconds, float scaleX, float scaleY);
TimedAction* scaleBy(float seconds, float factor);
TimedAction* fadeTo(float seconds, std::uint8_t opacity);
TimedAction* fadeIn(float seconds);
TimedAction* fadeOut(float seconds);
TimedAction* rotateTo(float seconds, float degrees);
TimedAction* rotateBy(float seconds, float degrees);
// Turns the node about its vertical axis from `fromDegrees` by `byDegrees`; the node keeps the angle it ends at.
TimedAction* orbitCamera(float seconds, float fromDegrees, float byDegrees);
TimedAction* show();
TimedAction* hide();
TimedAction* removeSelf();

// Easing around a timed action.
TimedAction* sineIn(TimedAction* action);
TimedAction* sineOut(TimedAction* action);
TimedAction* sineInOut(TimedAction* action);
TimedAction* exponentialIn(TimedAction* action);
TimedAction* exponentialOut(TimedAction* action);
TimedAction* exponentialInOut(TimedAction* action);
TimedAction* backIn(TimedAction* action);
TimedAction* backOut(TimedAction* action);
TimedAction* backInOut(TimedAction* action);

}  // namespace actions

}  // namespace engine
