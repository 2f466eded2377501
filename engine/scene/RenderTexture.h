#pragma once

#include <memory>
#include <string>

#include "engine/base/Ref.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

class RendererCanvas;

// A picture of a given size in pixels that nodes are drawn into, off screen: it can be saved as a PNG or JPEG file,
// and it shows itself as a sprite would, or lends texture() to one. It draws with a software renderer of its own, so
// it works with or without a window. Anchors at its centre. GL thread only.
class RenderTexture : public Node {
public:
    RenderTexture(int width, int height);
    RenderTexture(const RenderTexture& other);
    ~RenderTexture() override;
    Node* clone() const override { return cloneOf(*this); }

    // Fills the picture with one colour.
    void clear(Color color);
    // Draws `node` over what the picture holds, as though the picture were a scene: from its lower left, y up.
    void render(Node& node);
    Texture* texture() const { return m_texture.get(); }
    // Writes the picture as a PNG file, or as a JPEG when the name ends in ".jpg" or ".jpeg".
    bool save(const std::string& path) const { return m_texture->save(path); }

    void draw(Canvas& canvas, const Transform& toWorld, Paint paint) override;

private:
    RefPtr<Texture> m_texture;
    std::unique_ptr<RendererCanvas> m_canvas;
};

}  // namespace engine
