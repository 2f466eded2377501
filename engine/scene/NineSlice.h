#pragma once

#include <string_view>

#include "engine/base/Ref.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

// A picture stretched to any content size while its four corners keep their size: the edges stretch along, the
// middle both ways. It anchors at its centre and starts at the picture's own size. With no insets given, the corners
// are a third of the picture each way. When the size is smaller than two corners, the corners shrink to fit.
class NineSlice : public Node {
public:
    NineSlice();
    explicit NineSlice(std::string_view path, const Insets& insets = {});
    explicit NineSlice(Texture* texture, const Insets& insets = {});
    Node* clone() const override { return cloneOf(*this); }

    void setTexture(std::string_view path);
    void setTexture(Texture* texture);
    Texture* texture() const { return m_texture.get(); }
    const Insets& insets() const { return m_insets; }
    void setInsets(const Insets& insets) { m_insets = insets; }

    void draw(Canvas& canvas, const Transform& toWorld, Paint paint) override;

private:
    RefPtr<Texture> m_texture;
    Insets m_insets;
};

// Draws `texture` over the rectangle `local` as a nine-slice, for widgets that show their pictures that way.
void drawNineSlice(Canvas& canvas, const Texture& texture, Insets insets, const Transform& toWorld, const Rect& local,
                   Color color);

}  // namespace engine
