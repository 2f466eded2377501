#pragma once

#include <unordered_map>

#include "engine/base/Ref.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

// Draws its children only where its stencil is opaque, or, inverted, only where it is not. The stencil is a node of
// its own, placed in the clipper's coordinates and never shown itself; its pixels count where their alpha is above
// the threshold (0 to 1), and a plain-colour stencil counts by its colour's alpha. Without a stencil nothing is
// drawn, or everything when inverted. The children go into a layer that the stencil then cuts. Touches are not
// clipped.
class Clipper : public Node {
public:
    explicit Clipper(Node* stencil = nullptr);
    Clipper(const Clipper& other);
    Node* clone() const override;

    Node* stencil() const { return m_stencil.get(); }
    void setStencil(Node* stencil);
    float alphaThreshold() const { return m_alphaThreshold; }
    void setAlphaThreshold(float threshold);
    bool isInverted() const { return m_inverted; }
    void setInverted(bool inverted) { m_inverted = inverted; }

    void visit(Canvas& canvas, const Transform& parentToWorld, Paint parentPaint) override;
    void onEnter() override;
    void onExit() override;

private:
    class StencilCanvas;
    // The stencil's pictures with alpha cut to all or nothing at the threshold, but where what counts meets what
    // does not: there the picture's own alpha stands, so that a round stencil has a smooth edge and not a jagged one.
    Texture* thresholded(const Texture& texture);

    RefPtr<Node> m_stencil;
    float m_alphaThreshold = 0;
    bool m_inverted = false;
    struct Cut {
        RefPtr<const Texture> source;
        unsigned revision;
        RefPtr<Texture> cut;
    };
    std::unordered_map<const Texture*, Cut> m_cuts;
};

}  // namespace engine
