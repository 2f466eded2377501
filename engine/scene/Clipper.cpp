/*
 * Cuts what the children draw by the picture of a second node, which is not added as a child.
 * visit() draws the children into one layer and the stencil into another, through a canvas that
 * rewrites the colours and textures of triangles on their way to the real one. That canvas takes
 * its textures from thresholded(), which keeps the cut copies in m_cuts. The copies depend on the
 * threshold, so a new threshold empties the map, as does a new stencil.
 */
#include "engine/scene/Clipper.h"

#include <vector>

#include "engine/render/Canvas.h"

namespace engine {

// Passes the stencil's draws on with their alpha cut to all or nothing, at the scale of the canvas below.
class Clipper::StencilCanvas final : public Canvas {
public:
    StencilCanvas(Clipper& clipper, Canvas& target) : m_clipper(clipper), m_target(target) {}

    void drawTriangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                       Blend /*blend*/) override {
        // A textured vertex counts whatever its colour, since the cut texture decides there. An
        // untextured one is measured against the threshold: at 0.5 the limit is 127, so alpha 127
        // becomes 0 and 128 becomes 255.
        m_vertices.assign(vertices.begin(), vertices.end());
        const auto threshold = static_cast<int>(m_clipper.m_alphaThreshold * 255);
        for (Vertex& vertex : m_vertices) {
            const bool counts = texture || vertex.color.a > threshold;
            vertex.color = {255, 255, 255, static_cast<std::uint8_t>(counts ? 255 : 0)};
        }
        m_target.drawTriangles(texture ? m_clipper.thresholded(*texture) : nullptr, m_vertices, indices);
    }
    void pushClip(const Rect& world) override { m_target.pushClip(world); }
    void popClip() override { m_target.popClip(); }
    void beginLayer() override { m_target.beginLayer(); }
    void endLayer(Color paint, Blend blend) override { m_target.endLayer(paint, blend); }
    int drawCount() const override { return m_target.drawCount(); }
    float pixelScale() const override { return m_target.pixelScale(); }

private:
    Clipper& m_clipper;
    Canvas& m_target;
    std::vector<Vertex> m_vertices;
};

Clipper::Clipper(Node* stencil) {
    setStencil(stencil);
}

Clipper::Clipper(const Clipper& other)
    : Node(other), m_alphaThreshold(other.m_alphaThreshold), m_inverted(other.m_inverted) {
    if (other.m_stencil)
        setStencil(other.m_stencil->clone());
}

Node* Clipper::clone() const {
    return cloneOf(*this);
}

// The old stencil exits before the assignment, which may drop the last reference to it. The new
// one enters here only if the clipper is already running; otherwise that is left to onEnter().
void Clipper::setStencil(Node* stencil) {
    if (m_stencil && isRunning())
        m_stencil->onExit();
    m_stencil = stencil;
    m_cuts.clear();
    if (m_stencil && isRunning())
        m_stencil->onEnter();
}

void Clipper::setAlphaThreshold(float threshold) {
    m_alphaThreshold = std::clamp(threshold, 0.0F, 1.0F);
    m_cuts.clear();
}

void Clipper::onEnter() {
    Node::onEnter();
    // The stencil may run actions of its own, such as a spotlight that moves.
    if (m_stencil && !m_stencil->isRunning())
        m_stencil->onEnter();
}

void Clipper::onExit() {
    if (m_stencil && m_stencil->isRunning())
        m_stencil->onExit();
    Node::onExit();
}

Texture* Clipper::thresholded(const Texture& texture) {
    Cut& entry = m_cuts[&texture];
    // A fresh entry has no cut yet and falls through, as does one whose texture has a new
    // revision. The entry holds a reference to its source, so the address used as key cannot pass
    // to another texture meanwhile.
    if (entry.cut && entry.source.get() == &texture && entry.revision == texture.revision())
        return entry.cut.get();
    const int threshold = static_cast<int>(m_alphaThreshold * 255);
    const std::span<const std::uint8_t> source = texture.pixels();
    const int width = texture.width();
    const int height = texture.height();
    const auto alphaAt = [&](int x, int y) { return source[(static_cast<std::size_t>(y) * width + x) * 4 + 3]; };
    const auto counts = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < width && y < height && alphaAt(x, y) > threshold;
    };
    std::vector<std::uint8_t> pixels(source.size(), 255);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool inside = counts(x, y);
            // At a threshold of 0.5, alphas of 50, 100, 200 and 230 inside a wide ramp become 0,
            // 100, 200 and 255. Beyond the border nothing counts, so counting pixels along it keep
            // their own alpha too.
            const bool edge = counts(x - 1, y) != inside || counts(x + 1, y) != inside || counts(x, y - 1) != inside ||
                              counts(x, y + 1) != inside;
            pixels[(static_cast<std::size_t>(y) * width + x) * 4 + 3] = edge ? alphaAt(x, y) : inside ? 255 : 0;
        }
    }
    entry = {&texture, texture.revision(), makeRef<Texture>(width, height, pixels, texture.key(), texture.density())};
    return entry.cut.get();
}

void Clipper::visit(Canvas& canvas, const Transform& parentToWorld, Paint parentPaint) {
    if (!isVisible())
        return;
    if (!m_stencil || !m_stencil->isVisible()) {
        if (m_inverted)
            Node::visit(canvas, parentToWorld, parentPaint);
        return;
    }
    // The outer layer confines the cut to the children; without it the stencil would also cut what
    // the canvas already holds.
    canvas.beginLayer();
    Node::visit(canvas, parentToWorld, parentPaint);
    canvas.beginLayer();
    StencilCanvas stencilCanvas(*this, canvas);
    m_stencil->visit(stencilCanvas, parentToWorld * toParentTransform(), colors::kWhite);
    canvas.endLayer(colors::kWhite, m_inverted ? Blend::Cut : Blend::Mask);
    canvas.endLayer(colors::kWhite);
}

}  // namespace engine
