#pragma once

#include <string_view>

#include "engine/scene/Node.h"

namespace engine {

// The root of what the window shows: as large as the design canvas, its lower left corner at the origin, turning
// and scaling about its centre.
class Scene : public Node {
public:
    Scene();
    Node* clone() const override { return cloneOf(*this); }
};

// A node whose lower left corner is its position, whatever its anchor, as large as the canvas; the base of screens.
// It turns and scales about its centre.
class Layer : public Node {
public:
    Layer();
    Node* clone() const override { return cloneOf(*this); }
};

// A layer filled with one colour, as large as the canvas unless given a size.
class ColorLayer : public Layer {
public:
    explicit ColorLayer(Color color = colors::kBlack, Size size = {});
    Node* clone() const override { return cloneOf(*this); }
    Color color() const { return m_color; }
    void setColor(Color color) { m_color = color; }
    void draw(Canvas& canvas, const Transform& toWorld, Paint paint) override;

private:
    Color m_color;
};

// The ways one scene gives way to the next.
enum class TransitionKind {
    JumpZoom,
    PageTurnBack,
    MoveInFromLeft,
    MoveInFromRight,
    MoveInFromTop,
    MoveInFromBottom,
    SlideInFromLeft,
    SlideInFromRight,
    SlideInFromTop,
    SlideInFromBottom,
    ShrinkGrow,
    FlipX,
    FlipY,
    FlipAngular,
    ZoomFlipX,
    ZoomFlipY,
    ZoomFlipAngular,
    FadeTopRight,
    FadeBottomLeft,
    FadeUp,
    FadeDown,
    SplitColumns,
    SplitRows,
    Fade,
    CrossFade,
    TurnOffTiles,
    RotoZoom,
};

// A scene that plays the change from the running scene to `incoming` over `seconds`, and then puts `incoming` in its
// own place. Hand it to the director as the scene to show.
Scene* makeTransition(TransitionKind kind, float seconds, Scene* incoming);

}  // namespace engine
