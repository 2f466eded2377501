#include "engine/scene/RenderTexture.h"

#include <vector>

#include "engine/render/RendererCanvas.h"

namespace engine {

RenderTexture::RenderTexture(int width, int height)
    : m_texture(makeRef<Texture>(std::max(width, 1), std::max(height, 1), std::span<const std::uint8_t>{},
                                 "render texture")) {
    setAnchor({0.5F, 0.5F});
    setContentSize(m_texture->size());
}

RenderTexture::RenderTexture(const RenderTexture& other)
    : Node(other),
      m_texture(makeRef<Texture>(other.m_texture->width(), other.m_texture->height(), other.m_texture->pixels(),
                                 other.m_texture->key())) {}

RenderTexture::~RenderTexture() = default;

void RenderTexture::clear(Color color) {
    std::vector<std::uint8_t> pixels;
    pixels.reserve(m_texture->pixels().size());
    for (std::size_t i = 0; i < m_texture->pixels().size(); i += 4)
        pixels.insert(pixels.end(), {color.r, color.g, color.b, color.a});
    m_texture->update(m_texture->width(), m_texture->height(), pixels);
}

void RenderTexture::render(Node& node) {
    const int width = m_texture->width();
    const int height = m_texture->height();
    if (!m_canvas)
        m_canvas = std::make_unique<RendererCanvas>(width, height);
    if (!m_canvas->isValid())
        return;
    const auto h = static_cast<float>(height);
    const Transform flipToPixels{1, 0, 0, -1, 0, h};
    const Rect whole{{0, 0}, m_texture->size()};
    m_canvas->beginFrame(flipToPixels, whole, colors::kClear, colors::kClear);
    m_canvas->drawQuad(m_texture.get(), {}, whole, {{0, 0}, {1, 1}}, colors::kWhite);
    node.visit(*m_canvas, {}, colors::kWhite);
    if (const RefPtr<Texture> drawn = m_canvas->readPixels())
        m_texture->update(width, height, drawn->pixels());
}

void RenderTexture::draw(Canvas& canvas, const Transform& toWorld, Paint paint) {
    if (paint.a == 0)
        return;
    canvas.drawQuad(m_texture.get(), toWorld, {{0, 0}, contentSize()}, {{0, 0}, {1, 1}}, paint);
}

}  // namespace engine
