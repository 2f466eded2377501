/*
 * Builds the actions that change a node over time. The seconds of each frame enter at step();
 * TimedAction turns them into progress for update(), and containers and easings translate that
 * progress and pass it down until a leaf writes to the node. Containers wrap their children in
 * Part, which puts start() before the first update() and lets stop() through only while the child
 * runs. Since running a part can stop the container itself, sequences, spawns and repeats look at
 * target() again before going on.
 */
#include "engine/action/Action.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/scene/Node.h"

namespace engine {
namespace {

// Sixty frames of 1/60 s make a second although the sum of floats falls just short of it.
constexpr float kTolerance = 1e-4F;

using Steps = std::vector<RefPtr<TimedAction>>;

// Null entries are left out, so {a, nullptr, b} gives the two steps a and b.
Steps stepsOf(std::initializer_list<TimedAction*> list) {
    Steps steps;
    for (TimedAction* action : list) {
        if (action)
            steps.emplace_back(action);
    }
    return steps;
}

// An action holds the state of its own run, so copies of a group must not share steps. The cast
// holds because the TimedAction classes here clone to their own type.
Steps clonesOf(const Steps& steps) {
    Steps copies;
    for (const RefPtr<TimedAction>& step : steps)
        copies.emplace_back(static_cast<TimedAction*>(step->clone()));
    return copies;
}

// Parts of a container run from their own start() to their own stop(), driven through update().
class Part {
public:
    explicit Part(RefPtr<TimedAction> action) : m_action(std::move(action)) {}

    TimedAction& action() const { return *m_action; }
    float duration() const { return m_action->duration(); }
    bool isFinished() const { return m_state == State::Finished; }

    // Starts the action only when its turn comes, so it reads the node as earlier parts left it: a
    // second move begins where the first one ended.
    void update(Node* target, float progress) {
        if (m_state == State::Waiting) {
            m_state = State::Running;
            m_action->start(target);
        }
        m_action->update(progress);
    }
    // Gives the part its end and stops it; it is not updated again until reset().
    void finish(Node* target) {
        // Starts a part that was never updated, so one that a long frame skips over still takes
        // its full effect.
        update(target, 1);
        stop();
    }
    // If the container is stopped from within the part's update(), the part is already Finished
    // when finish() gets here, and the action is not stopped twice.
    void stop() {
        if (m_state == State::Running)
            m_action->stop();
        m_state = State::Finished;
    }
    void reset() {
        stop();
        m_state = State::Waiting;
    }

private:
    enum class State { Waiting, Running, Finished };
    RefPtr<TimedAction> m_action;
    State m_state = State::Waiting;
};

std::vector<Part> partsOf(const Steps& steps) {
    return {steps.begin(), steps.end()};
}

// What sequences and spawns share: their steps, and a part for each step while they run.
class Group : public TimedAction {
public:
    void start(Node* target) override {
        TimedAction::start(target);
        // Fresh parts are Waiting, so a group started again by a repeat plays from its first step.
        // They share the actions in m_steps, which clone() still needs.
        m_parts = partsOf(m_steps);
    }

    void stop() override {
        for (Part& part : m_parts)
            part.stop();
        TimedAction::stop();
    }

protected:
    // `lengthOf` gives the group's duration from its steps, before they are moved in.
    Group(Steps steps, float (*lengthOf)(const Steps&)) : TimedAction(lengthOf(steps)), m_steps(std::move(steps)) {}

    const Steps& steps() const { return m_steps; }
    std::vector<Part>& parts() { return m_parts; }

private:
    Steps m_steps;
    std::vector<Part> m_parts;
};

// Plays its parts one after another; the last may overshoot with an easing around the whole.
class Sequence final : public Group {
public:
    explicit Sequence(Steps steps) : Group(std::move(steps), totalOf) {}

    void start(Node* target) override {
        Group::start(target);
        m_current = 0;
        m_begin = 0;
    }

    // Finishes the parts whose end has passed, then updates the one `now` falls in. With parts of
    // 1 s and 2 s, progress 0.5 gives now = 1.5: the first is finished, m_begin becomes 1, and the
    // second gets (1.5 - 1) / 2 = 0.25.
    void update(float progress) override {
        // A part may stop this action and drop the last other reference to it; this one lasts
        // until update() returns.
        const RefPtr<Action> keepAlive = this;
        const float now = progress * duration();
        while (m_current < parts().size() && target()) {
            Part& part = parts()[m_current];
            const bool isLast = m_current + 1 == parts().size();
            const float end = m_begin + part.duration();
            // The last part is not finished here but left for Group::stop() to end, so its
            // progress can pass 1 and come back. An earlier part of no length is finished when
            // reached, and the loop goes on within the same frame.
            if (isLast || now + kTolerance < end) {
                part.update(target(), part.duration() > 0 ? (now - m_begin) / part.duration() : 1);
                return;
            }
            part.finish(target());
            m_begin = end;
            ++m_current;
        }
    }

    Action* clone() const override { return make<Sequence>(clonesOf(steps())); }

private:
    static float totalOf(const Steps& steps) {
        float total = 0;
        for (const RefPtr<TimedAction>& step : steps)
            total += step->duration();
        return total;
    }

    std::size_t m_current = 0;
    float m_begin = 0;
};

// Plays its parts together; it lasts as long as the longest, which may overshoot with an easing around the whole.
class Spawn final : public Group {
public:
    explicit Spawn(Steps steps) : Group(std::move(steps), longestOf) {}

    // Gives each part its own progress from the shared time. With parts of 1 s and 2 s, progress
    // 0.75 gives now = 1.5: the short one is finished and the long one gets 0.75.
    void update(float progress) override {
        const RefPtr<Action> keepAlive = this;
        const float now = progress * duration();
        for (Part& part : parts()) {
            if (!target())
                return;
            if (part.isFinished())
                continue;
            // Parts that match the longest within the tolerance are not finished here, so they can
            // follow an easing past 1 and back.
            const bool isShorter = part.duration() + kTolerance < duration();
            if (isShorter && now + kTolerance >= part.duration())
                part.finish(target());
            else
                part.update(target(), part.duration() > 0 ? now / part.duration() : 1);
        }
    }

    Action* clone() const override { return make<Spawn>(clonesOf(steps())); }

private:
    static float longestOf(const Steps& steps) {
        float longest = 0;
        for (const RefPtr<TimedAction>& step : steps)
            longest = std::max(longest, step->duration());
        return longest;
    }
};

// Starts the same action anew for each cycle, so it reads the node afresh: a scaleBy of 2 played
// twice takes a scale of 1 to 4. Negative counts become 0, and then nothing is played.
class Repeat final : public TimedAction {
public:
    Repeat(TimedAction* action, int times)
        : TimedAction(action->duration() * static_cast<float>(std::max(times, 0))),
          m_action(action),
          m_part(m_action),
          m_times(std::max(times, 0)) {}

    void start(Node* target) override {
        TimedAction::start(target);
        m_part = Part(m_action);
        m_cycle = 0;
    }

    // Three cycles of 1 s at progress 0.5 give now = 1.5: cycle 0 is finished and cycle 1 gets
    // (1.5 - 1) / 1 = 0.5. The last cycle stays open until stop(). With an action of no length,
    // all cycles run in one update.
    void update(float progress) override {
        const RefPtr<Action> keepAlive = this;
        const float now = progress * duration();
        const float length = m_action->duration();
        while (m_cycle + 1 < m_times && now + kTolerance >= length * static_cast<float>(m_cycle + 1)) {
            m_part.finish(target());
            if (!target())
                return;
            m_part.reset();
            ++m_cycle;
        }
        if (m_cycle < m_times)
            m_part.update(target(), length > 0 ? (now - length * static_cast<float>(m_cycle)) / length : 1);
    }

    void stop() override {
        m_part.stop();
        TimedAction::stop();
    }

    Action* clone() const override { return make<Repeat>(static_cast<TimedAction*>(m_action->clone()), m_times); }

private:
    // Must stay declared before m_part, whose initialiser copies it.
    RefPtr<TimedAction> m_action;
    // Waiting until the first start(), and made afresh at each one.
    Part m_part;
    int m_times;
    int m_cycle = 0;
};

// Has no length, so it is an Action and not a TimedAction; the type keeps it out of sequences,
// spawns and easings, which need a duration.
class RepeatForever final : public Action {
public:
    explicit RepeatForever(TimedAction* action) : m_action(action), m_part(m_action) {}

    void start(Node* target) override {
        Action::start(target);
        m_part = Part(m_action);
        m_elapsed = 0;
    }

    // Finishes one cycle for each full length gathered and carries the rest over, so the rhythm
    // does not drift. With a length of 1 s, m_elapsed = 2.5 finishes two cycles and puts the next
    // at 0.5.
    void step(float elapsed) override {
        const RefPtr<Action> keepAlive = this;
        const float length = m_action->duration();
        m_elapsed += elapsed;
        // An instant action runs once a frame rather than without end.
        do {
            if (m_elapsed + kTolerance < length)
                break;
            m_part.finish(target());
            if (!target())
                return;
            m_part.reset();
            // The tolerance can end a cycle of 1 s at 0.99995 s, and the difference would then be
            // negative.
            m_elapsed = std::max(0.0F, m_elapsed - length);
        } while (length > 0);
        if (length > 0)
            m_part.update(target(), m_elapsed / length);
    }

    bool isDone() const override { return false; }

    void stop() override {
        m_part.stop();
        Action::stop();
    }

    Action* clone() const override { return make<RepeatForever>(static_cast<TimedAction*>(m_action->clone())); }

private:
    RefPtr<TimedAction> m_action;
    // Waiting until the first start(), and made afresh at each one.
    Part m_part;
    float m_elapsed = 0;
};

// An action of no length: it does its deed once, at the first update after start().
class Instant final : public TimedAction {
public:
    using Deed = std::function<void(Node&)>;
    explicit Instant(Deed deed) : TimedAction(0), m_deed(std::move(deed)) {}

    void start(Node* target) override {
        TimedAction::start(target);
        m_done = false;
    }

    void update(float /*progress*/) override {
        Node* node = target();
        if (m_done || !node)
            return;
        // Set before the deed runs, so a deed that leads back into update() is not run twice.
        m_done = true;
        const RefPtr<Action> keepAlive = this;
        const RefPtr<Node> keepNode = node;
        m_deed(*node);
    }

    Action* clone() const override { return make<Instant>(m_deed); }

private:
    Deed m_deed;
    bool m_done = false;
};

// An action that reads where the node stands at start() and moves it from there as progress goes.
template <class Value>
class Tween final : public TimedAction {
public:
    using Read = Value (*)(const Node&);
    using Write = std::function<void(Node&, const Value& from, float progress)>;

    Tween(float seconds, Read read, Write write) : TimedAction(seconds), m_read(read), m_write(std::move(write)) {}

    void start(Node* target) override {
        TimedAction::start(target);
        // Read once at each start; updates work from this value and not from the node's present
        // one, so two tweens of the same property overwrite each other.
        m_from = m_read(*target);
    }

    void update(float progress) override {
        if (Node* node = target())
            m_write(*node, m_from, progress);
    }

    Action* clone() const override { return make<Tween>(duration(), m_read, m_write); }

private:
    Read m_read;
    Write m_write;
    Value m_from{};
};

// Moves by an offset; moves that run together add up, because each carries on from where the node is now.
class MoveBy final : public TimedAction {
public:
    MoveBy(float seconds, Vec2 offset) : TimedAction(seconds), m_offset(offset) {}

    void start(Node* target) override {
        TimedAction::start(target);
        m_from = m_last = target->position();
    }

    void update(float progress) override {
        Node* node = target();
        if (!node)
            return;
        // Takes in whatever else moved the node since the last update. With an offset of 10 from
        // 0, half way sets 5; if another action adds 3, the node is at 8, m_from becomes 3 and the
        // move ends at 13.
        m_from += node->position() - m_last;
        m_last = m_from + m_offset * progress;
        node->setPosition(m_last);
    }

    Action* clone() const override { return make<MoveBy>(duration(), m_offset); }

private:
    Vec2 m_offset;
    Vec2 m_from;
    Vec2 m_last;
};

class Delay final : public TimedAction {
public:
    using TimedAction::TimedAction;
    void update(float /*progress*/) override {}
    Action* clone() const override { return make<Delay>(duration()); }
};

using Curve = float (*)(float);

class Eased final : public TimedAction {
public:
    Eased(TimedAction* action, Curve curve) : TimedAction(action->duration()), m_action(action), m_curve(curve) {}

    void start(Node* target) override {
        TimedAction::start(target);
        m_action->start(target);
    }

    void update(float progress) override {
        // An outer easing that overshoots to 1.1 reaches the curve as 1. The ends are passed on as
        // exactly 0 and 1, since a curve computed in floats can miss them slightly.
        const float at = std::clamp(progress, 0.0F, 1.0F);
        m_action->update(at <= 0 ? 0 : at >= 1 ? 1 : m_curve(at));
    }

    void stop() override {
        if (target())
            m_action->stop();
        TimedAction::stop();
    }

    Action* clone() const override { return make<Eased>(static_cast<TimedAction*>(m_action->clone()), m_curve); }

private:
    RefPtr<TimedAction> m_action;
    Curve m_curve;
};

Vec2 readPosition(const Node& node) {
    return node.position();
}

Vec2 readScale(const Node& node) {
    return {node.scaleX(), node.scaleY()};
}

float readOpacity(const Node& node) {
    return node.opacity();
}

float readRotation(const Node& node) {
    return node.rotation();
}

// Not clamped: from 0 to 100, progress 1.1 gives 110, which lets the back easings swing past the
// end.
float lerp(float from, float to, float progress) {
    return from + (to - from) * progress;
}

Vec2 lerp(Vec2 from, Vec2 to, float progress) {
    return from + (to - from) * progress;
}

constexpr float kPi = std::numbers::pi_v<float>;
// How far the back easings swing past their ends.
constexpr float kOvershoot = 1.70158F;
constexpr float kInOutOvershoot = kOvershoot * 1.525F;

// Exponential curves scaled so that they meet 0 and 1 exactly.
float exponentialInCurve(float t) {
    // 2^10 is 1024, so t = 1 gives 1023 / 1023, while t = 0.5 gives only 31 / 1023, about 0.03.
    return (std::exp2(10 * t) - 1) / 1023;
}

float exponentialOutCurve(float t) {
    return (1 - std::exp2(-10 * t)) * 1024 / 1023;
}

float backInCurve(float t) {
    // Negative until t is about 0.63, so the effect first runs backwards: t = 0.5 gives about
    // -0.09.
    return t * t * ((kOvershoot + 1) * t - kOvershoot);
}

float backOutCurve(float t) {
    const float u = t - 1;
    return u * u * ((kOvershoot + 1) * u + kOvershoot) + 1;
}

}  // namespace

void Action::start(Node* target) {
    m_target = target;
}

void TimedAction::start(Node* target) {
    Action::start(target);
    m_elapsed = 0;
}

// 0.25 s into an action of 0.5 s gives progress 0.5. Once the action is done it gets exactly 1,
// even when the frame ran past the end, so it lands on its final value. A length of 0 never
// reaches the division.
void TimedAction::step(float elapsed) {
    m_elapsed += elapsed;
    update(isDone() || m_duration <= 0 ? 1 : m_elapsed / m_duration);
}

bool TimedAction::isDone() const {
    return m_elapsed + kTolerance >= m_duration;
}

namespace actions {

TimedAction* sequence(std::initializer_list<TimedAction*> steps) {
    return make<Sequence>(stepsOf(steps));
}

TimedAction* spawn(std::initializer_list<TimedAction*> together) {
    return make<Spawn>(stepsOf(together));
}

TimedAction* repeat(TimedAction* action, int times) {
    return make<Repeat>(action ? action : delay(0), times);
}

Action* repeatForever(TimedAction* action) {
    return make<RepeatForever>(action ? action : delay(0));
}

TimedAction* delay(float seconds) {
    return make<Delay>(seconds);
}

TimedAction* call(std::function<void()> function) {
    return make<Instant>([function = std::move(function)](Node&) {
        // Calling an empty std::function throws, so an empty one is passed over.
        if (function)
            function();
    });
}

TimedAction* place(Vec2 position) {
    return make<Instant>([position](Node& node) { node.setPosition(position); });
}

TimedAction* moveTo(float seconds, Vec2 position) {
    return make<Tween<Vec2>>(seconds, readPosition, [position](Node& node, Vec2 from, float progress) {
        node.setPosition(lerp(from, position, progress));
    });
}

TimedAction* moveBy(float seconds, Vec2 offset) {
    return make<MoveBy>(seconds, offset);
}

TimedAction* bezierTo(float seconds, Vec2 control1, Vec2 control2, Vec2 end) {
    return make<Tween<Vec2>>(seconds, readPosition, [=](Node& node, Vec2 from, float t) {
        // The weights add up to 1: at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8. At t = 0 only the
        // start counts, at t = 1 only `end`.
        const float u = 1 - t;
        node.setPosition(from * (u * u * u) + control1 * (3 * u * u * t) + control2 * (3 * u * t * t) +
                         end * (t * t * t));
    });
}

TimedAction* scaleTo(float seconds, float scale) {
    return scaleTo(seconds, scale, scale);
}

TimedAction* scaleTo(float seconds, float scaleX, float scaleY) {
    return make<Tween<Vec2>>(seconds, readScale, [=](Node& node, Vec2 from, float progress) {
        node.setScale(lerp(from.x, scaleX, progress), lerp(from.y, scaleY, progress));
    });
}

TimedAction* scaleBy(float seconds, float factor) {
    return make<Tween<Vec2>>(seconds, readScale, [factor](Node& node, Vec2 from, float progress) {
        node.setScale(lerp(from.x, from.x * factor, progress), lerp(from.y, from.y * factor, progress));
    });
}

TimedAction* fadeTo(float seconds, std::uint8_t opacity) {
    return make<Tween<float>>(seconds, readOpacity, [opacity](Node& node, float from, float progress) {
        const float value = std::round(lerp(from, opacity, progress));
        // An overshoot can leave the range, as 0 to 255 at progress 1.1 does with about 280, and
        // converting such a float to uint8_t is undefined.
        node.setOpacity(static_cast<std::uint8_t>(std::clamp(value, 0.0F, 255.0F)));
    });
}

TimedAction* fadeIn(float seconds) {
    return fadeTo(seconds, 255);
}

TimedAction* fadeOut(float seconds) {
    return fadeTo(seconds, 0);
}

TimedAction* rotateTo(float seconds, float degrees) {
    return make<Tween<float>>(seconds, readRotation, [degrees](Node& node, float from, float progress) {
        // The short way round.
        const float turn = std::remainder(degrees - from, 360.0F);
        // remainder() gives -180 to 180: from 10 to 350 the turn is -20, not 340, and ends at -10,
        // the same direction. If the turn was not shortened, `degrees` itself is written at the
        // end, free of rounding.
        node.setRotation(progress >= 1 && turn == degrees - from ? degrees : from + turn * progress);
    });
}

TimedAction* rotateBy(float seconds, float degrees) {
    return make<Tween<float>>(seconds, readRotation, [degrees](Node& node, float from, float progress) {
        node.setRotation(from + degrees * progress);
    });
}

// Works from fromDegrees alone, so the node jumps there from whatever angle it had; the reader is
// passed because Tween needs one.
TimedAction* orbitCamera(float seconds, float fromDegrees, float byDegrees) {
    return make<Tween<float>>(
        seconds, [](const Node& node) { return node.rotationY(); },
        [=](Node& node, float, float progress) { node.setRotationY(fromDegrees + byDegrees * progress); });
}

TimedAction* show() {
    return make<Instant>([](Node& node) { node.setVisible(true); });
}

TimedAction* hide() {
    return make<Instant>([](Node& node) { node.setVisible(false); });
}

TimedAction* removeSelf() {
    return make<Instant>([](Node& node) { node.removeFromParent(); });
}

TimedAction* sineIn(TimedAction* action) {
    return make<Eased>(action, [](float t) { return 1 - std::cos(t * kPi / 2); });
}

TimedAction* sineOut(TimedAction* action) {
    return make<Eased>(action, [](float t) { return std::sin(t * kPi / 2); });
}

TimedAction* sineInOut(TimedAction* action) {
    return make<Eased>(action, [](float t) { return (1 - std::cos(t * kPi)) / 2; });
}

TimedAction* exponentialIn(TimedAction* action) {
    return make<Eased>(action, exponentialInCurve);
}

TimedAction* exponentialOut(TimedAction* action) {
    return make<Eased>(action, exponentialOutCurve);
}

TimedAction* exponentialInOut(TimedAction* action) {
    return make<Eased>(action, [](float t) {
        // Each half runs its curve at double speed over half the range: t = 0.25 gives about
        // 0.015, t = 0.75 about 0.985, and they meet at 0.5.
        return t < 0.5F ? exponentialInCurve(2 * t) / 2 : 0.5F + exponentialOutCurve(2 * t - 1) / 2;
    });
}

TimedAction* backIn(TimedAction* action) {
    return make<Eased>(action, backInCurve);
}

TimedAction* backOut(TimedAction* action) {
    return make<Eased>(action, backOutCurve);
}

TimedAction* backInOut(TimedAction* action) {
    return make<Eased>(action, [](float t) {
        // t = 0.25 dips to about -0.1 and t = 0.75 swings to about 1.1; the halves meet at 0.5,
        // where u = 1 and v = -1.
        const float u = 2 * t;
        if (u < 1)
            return u * u * ((kInOutOvershoot + 1) * u - kInOutOvershoot) / 2;
        const float v = u - 2;
        return (v * v * ((kInOutOvershoot + 1) * v + kInOutOvershoot) + 2) / 2;
    });
}

}  // namespace actions

}  // namespace engine
