#include "engine/scene/Clipper.h"

#include <vector>

#include "engine/render/Canvas.h"

namespace engine {

// Passes the stencil's draws on with their alpha cut to all or nothing.
class Clipper::StencilCanvas final : public Canvas {
public:
    StencilCanvas(Clipper& clipper, Canvas& target) : m_clipper(clipper), m_target(target) {}

    void drawTriangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                       Blend /*blend*/) override {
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
    if (entry.cut && entry.source.get() == &texture && entry.revision == texture.revision())
        return entry.cut.get();
    const auto threshold = static_cast<int>(m_alphaThreshold * 255);
    std::vector<std::uint8_t> pixels(texture.pixels().begin(), texture.pixels().end());
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
        const bool counts = pixels[i + 3] > threshold;
        pixels[i] = pixels[i + 1] = pixels[i + 2] = 255;
        pixels[i + 3] = counts ? 255 : 0;
    }
    entry = {&texture, texture.revision(), makeRef<Texture>(texture.width(), texture.height(), pixels, texture.key())};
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
    canvas.beginLayer();
    Node::visit(canvas, parentToWorld, parentPaint);
    canvas.beginLayer();
    StencilCanvas stencilCanvas(*this, canvas);
    m_stencil->visit(stencilCanvas, parentToWorld * toParentTransform(), colors::kWhite);
    canvas.endLayer(colors::kWhite, m_inverted ? Blend::Cut : Blend::Mask);
    canvas.endLayer(colors::kWhite);
}

}  // namespace engine
