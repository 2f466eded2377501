#pragma once

#include <string_view>

#include "engine/base/Ref.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

// Radial progress over a picture: shows the part of it that a hand sweeps from twelve o'clock, clockwise (or
// anticlockwise when reversed), as far as the percentage says, drawn as a fan of triangles. It anchors at its centre
// and takes the picture's size; the node's tint colours it.
class ProgressRing : public Node {
public:
    ProgressRing();
    explicit ProgressRing(std::string_view path);
    explicit ProgressRing(Texture* texture);
    Node* clone() const override { return cloneOf(*this); }

    void setTexture(Texture* texture);
    Texture* texture() const { return m_texture.get(); }
    // 0 to 100; values outside are held at the ends.
    float percentage() const { return m_percentage; }
    void setPercentage(float percentage);
    bool isReversed() const { return m_reversed; }
    void setReversed(bool reversed) { m_reversed = reversed; }

    void draw(Canvas& canvas, const Transform& toWorld, Paint paint) override;

private:
    RefPtr<Texture> m_texture;
    float m_percentage = 0;
    bool m_reversed = false;
};

}  // namespace engine
