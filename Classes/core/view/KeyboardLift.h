#pragma once

#include "core/Zavolo.h"

namespace engine {
class Node;
}

namespace zavolo {

// Keeps a text field in sight above the soft keyboard. When the field gets the keyboard its screen calls follow():
// while the keyboard shows, the content that holds the field moves so that the field stands `margin` points above
// the keyboard's top, and when the keyboard hides the content goes back to where it rests. Each move takes 0.3 s and
// eases out. The device's one-shot keyboard callback carries the reports until the keyboard hides, so a screen calls
// this at every attach, and a later field takes the callback over. The callback ends with `screen`. GL thread only.
struct KeyboardLift {
    static constexpr float kSeconds = 0.3F;

    static void follow(Owner& screen, Node& content, Node& field, float margin);
    // Forgets the screen's callback; its destructor calls this.
    static void stop();
};

}  // namespace zavolo
