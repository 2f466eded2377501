#pragma once

#include <memory>

#include "engine/base/Ref.h"
#include "engine/render/Canvas.h"
#include "engine/render/NativeTexture.h"

namespace engine {

// A canvas that draws through an SDL renderer: the GL one of a window, or a software one on pixels in memory. Draws
// that follow one another with the same texture and blend go to the renderer as one. Layers are render-target
// textures of the output's size. The canvas keeps the GPU copies of the textures it has drawn and destroys them when
// it goes. GL thread only.
class RendererCanvas final : public Canvas, private TextureUploader {
public:
    // A window's renderer, or any other that outlives the canvas; it is passed as the SDL_Renderer it is.
    explicit RendererCanvas(void* sdlRenderer);
    // A software renderer of its own on `width` × `height` pixels in memory, with no window.
    RendererCanvas(int width, int height);
    ~RendererCanvas() override;
    RendererCanvas(const RendererCanvas&) = delete;
    RendererCanvas& operator=(const RendererCanvas&) = delete;

    // Whether the canvas could be made; a software one fails only for want of memory.
    bool isValid() const;
    int outputWidth() const;
    int outputHeight() const;

    // Starts a frame: the whole output takes `outside`, and `area` (in output pixels from the top left) takes
    // `background`; drawing stays within `area`. Design points map to output pixels by `designToPixels`.
    void beginFrame(const Transform& designToPixels, const Rect& area, Color background, Color outside);
    // Sends what is still held back to the renderer.
    void flush();
    // The output as drawn so far, straight RGBA from the top; null when it cannot be read.
    RefPtr<Texture> readPixels();
    // Shows the frame in the window.
    void present();

    void drawTriangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                       Blend blend = Blend::Normal) override;
    void pushClip(const Rect& world) override;
    void popClip() override;
    void beginLayer() override;
    void endLayer(Color paint, Blend blend = Blend::Normal) override;
    int drawCount() const override;
    // The output pixels to a design point of the frame begun last; 1 before the first.
    float pixelScale() const override;

private:
    void destroyCopy(Texture::Native& native, void* handle) override;

    struct State;
    std::unique_ptr<State> m;
};

}  // namespace engine
