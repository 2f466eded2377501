/*
 * Loads a texture by path through the shared cache and draws it stretched or nine-sliced into a
 * rectangle.
 */
#include "engine/ui/Picture.h"

#include "engine/render/Canvas.h"
#include "engine/render/Texture.h"
#include "engine/scene/NineSlice.h"

namespace engine {

void Picture::setPath(std::string_view path) {
    // The same path is looked up again while it has no texture.
    if (path == m_path && (m_texture || path.empty()))
        return;
    m_path = path;
    m_texture = path.empty() ? nullptr : textures().get(path);
}

Size Picture::size() const {
    return m_texture ? m_texture->size() : Size{};
}

Rect Picture::fitted(const Rect& box) const {
    const Size own = size();
    if (own.empty())
        return box;
    // The 1 forbids enlarging: a 100 x 100 picture in a 50 x 80 box gets min(1, 0.5, 0.8) and
    // shows at 50 x 50.
    const Size shown = own * std::min({1.0F, box.size.width / own.width, box.size.height / own.height});
    return {{box.centre().x - shown.width / 2, box.centre().y - shown.height / 2}, shown};
}

void Picture::draw(Canvas& canvas, const Transform& toWorld, const Rect& local, Color color) const {
    if (!m_texture || local.size.empty())
        return;
    if (m_nineSliced)
        drawNineSlice(canvas, *m_texture, m_insets, toWorld, local, color);
    else
        canvas.drawQuad(m_texture.get(), toWorld, local, {{0, 0}, {1, 1}}, color);
}

}  // namespace engine
