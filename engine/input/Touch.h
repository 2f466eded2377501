#pragma once

#include <functional>
#include <string_view>

#include "engine/base/Ref.h"
#include "engine/math/Geometry.h"

namespace engine {

class Node;

// One finger (or the mouse) on the canvas, in design points with y up.
struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 previousLocation;
    Vec2 startLocation;
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// Hears one touch at a time. A listener claims a touch by answering true at Began; only a claimed touch goes on to
// Moved and Ended or Cancelled, and only a claimed touch is kept from the listeners after it, when `swallows` is set.
class TouchListener : public Ref {
public:
    std::function<bool(const Touch&)> onBegan;
    std::function<void(const Touch&)> onMoved;
    std::function<void(const Touch&)> onEnded;
    std::function<void(const Touch&)> onCancelled;
    bool swallows = true;
    bool enabled = true;
};

enum class Key { Enter, Back };
// A key goes down, and comes up again: a listener that acts on a whole keystroke waits for Released.
enum class KeyPhase { Pressed, Released };

// What the window (or a test) feeds in. Locations are in window pixels for the window's events and in design points
// for the rest. GL thread only.
namespace input {

void touchBegan(int id, Vec2 designPoint);
void touchMoved(int id, Vec2 designPoint);
void touchEnded(int id, Vec2 designPoint);
void touchCancelled(int id);
// The mouse wheel over a point; positive is away from the user, as content scrolls up.
void wheel(Vec2 designPoint, float amount);
void key(Key key, KeyPhase phase);
// Text typed or committed by an input method, in UTF-8; goes to the text field that has the keyboard.
void text(std::string_view utf8);
void backspace();

// Whether touches are taken at all; they are not during a scene transition.
bool acceptsTouches();

// The fixed-priority listeners, which Node keeps for its own: negative priorities hear a touch before the scene,
// the others after it, lower first.
void addFixedListener(Node* node, TouchListener* listener, int priority);
void removeFixedListener(TouchListener* listener);

}  // namespace input

// Who has the keyboard: the text field that gets typed text and backspace. Attaching another target calls the old
// one's detachKeyboard(); a target detaches itself before it goes. GL thread only.
class KeyboardTarget {
public:
    virtual ~KeyboardTarget() = default;
    virtual void insertText(std::string_view utf8) = 0;
    virtual void deleteBackward() = 0;
    virtual void detachKeyboard() = 0;
};

namespace input {
void attachKeyboard(KeyboardTarget* target);
void detachKeyboard(KeyboardTarget* target);
KeyboardTarget* keyboardTarget();
// Whether the window should show its input method (and, on a phone, the soft keyboard).
bool isKeyboardWanted();
}  // namespace input

}  // namespace engine
