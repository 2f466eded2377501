#pragma once

#include <string>
#include <string_view>

#include "engine/base/Ref.h"
#include "engine/math/Geometry.h"
#include "engine/render/Texture.h"

namespace engine {

class Canvas;

// A picture that a widget shows in a rectangle: stretched, or nine-sliced so that its corners keep their size and
// its edges and middle stretch. It keeps its texture from the cache; a missing one draws nothing (the cache has
// reported it). A pixel is a point. GL thread only.
class Picture {
public:
    Picture() = default;
    explicit Picture(std::string_view path) { setPath(path); }

    // An empty path shows nothing.
    void setPath(std::string_view path);
    const std::string& path() const { return m_path; }
    bool isEmpty() const { return !m_texture; }
    // The picture's own size, or zero when there is none.
    Size size() const;
    Texture* texture() const { return m_texture.get(); }

    bool isNineSliced() const { return m_nineSliced; }
    void setNineSliced(bool nineSliced) { m_nineSliced = nineSliced; }
    const Insets& insets() const { return m_insets; }
    // With all insets 0, a nine-slice takes a third of the picture on each side.
    void setInsets(const Insets& insets) { m_insets = insets; }

    // The picture's own rectangle centred in `box`, shrunk to fit it with its shape kept; never enlarged, which
    // would blur it.
    Rect fitted(const Rect& box) const;

    void draw(Canvas& canvas, const Transform& toWorld, const Rect& local, Color color) const;

private:
    std::string m_path;
    RefPtr<Texture> m_texture;
    bool m_nineSliced = false;
    Insets m_insets;
};

}  // namespace engine
