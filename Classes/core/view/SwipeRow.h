#pragma once

#include "core/Zavolo.h"
#include "engine/math/Geometry.h"

namespace engine {
class Node;
}  // namespace engine

namespace zavolo {

// The swipe of the lists whose rows slide left to uncover a button, in design points. The list follows one finger
// with a SwipeGesture and moves the row it began on, whose content a SwipeRow slides. GL thread only.
//
// Once a row is touched, a vertical move of more than 30 from the start closes it, and a horizontal move of 80 or
// more drags it by one fifth of each step. At the end a leftward last step opens the row and any other closes it; a
// touch that ends less than 10 from its start on both axes is a tap.
class SwipeGesture {
public:
    static constexpr float kCloseDistance = 30;
    static constexpr float kSwipeDistance = 80;
    static constexpr float kDragShare = 0.2F;
    static constexpr float kTapDistance = 10;

    enum class Move { Nothing, Close, Drag };
    enum class Release { Close, Open, Stay };

    void begin(Vec2 point);
    // What a move to `point` asks of the row; for Drag, `step` is how far the row goes.
    Move move(Vec2 point, float& step);
    // What the end of the touch asks of the row.
    Release release() const;
    bool isTap(Vec2 end) const;

    // The same, done to the touched row, whose moveRight() closes it, moveLeft() opens it and move(step) drags it.
    template <class Row>
    void follow(Row& row, Vec2 point);
    // Closes or opens the row as the end of the touch at `end` asks; true when the touch was a tap.
    template <class Row>
    bool finish(Row& row, Vec2 end);

private:
    Vec2 m_start;
    // Kept across touches, as the direction of the last horizontal step is.
    Vec2 m_previous;
    bool m_swiped = false;
    bool m_leftStep = false;
};

template <class Row>
void SwipeGesture::follow(Row& row, Vec2 point) {
    float step = 0;
    switch (move(point, step)) {
        case Move::Close:
            row.moveRight();
            break;
        case Move::Drag:
            row.move(step);
            break;
        case Move::Nothing:
            break;
    }
}

template <class Row>
bool SwipeGesture::finish(Row& row, Vec2 end) {
    switch (release()) {
        case Release::Close:
            row.moveRight();
            break;
        case Release::Open:
            row.moveLeft();
            break;
        case Release::Stay:
            break;
    }
    return isTap(end);
}

// A row's sliding content: at 0 closed, at minus the uncovered button's width open, and anywhere between while a
// finger drags it. The row owns the content node.
class SwipeRow {
public:
    static constexpr float kSlideSeconds = 0.35F;
    static constexpr float kRecoverSeconds = 0.45F;

    void bind(Node& content, float openOffset);

    // Follows the finger, within the open offset and 0, at once.
    void move(float step);
    // Slides open, or closed.
    void open();
    void close();
    // Springs back closed, when another row is touched or an open row is tapped.
    void recover();

    float offset() const { return m_offset; }
    bool isOpen() const { return m_content && m_offset == m_openOffset; }

private:
    void slideTo(float offset, float seconds, bool springs);

    Node* m_content = nullptr;
    float m_openOffset = 0;
    float m_offset = 0;
};

}  // namespace zavolo
