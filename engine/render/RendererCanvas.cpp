/*
 * Draws triangles through an SDL renderer, turning design points into output pixels and gathering
 * consecutive draws of one texture and blend into a batch. Whatever changes the target or the clip
 * flushes the batch first, since waiting triangles belong to the old state. Layers are target
 * textures of the output's size, stacked while open and reused through a spare list; a layer that
 * ends is blended onto the target beneath it. Where the renderer lacks custom blends, masks and
 * layers are worked out on pixels read back into memory. A frame runs from beginFrame() through
 * the draws to present() or readPixels().
 */
#include "engine/render/RendererCanvas.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

constexpr int kChannels = 4;
// RGBA32 names the byte order in memory on either endianness, so texture bytes go up and come back
// unconverted.
constexpr std::uint32_t kFormat = SDL_PIXELFORMAT_RGBA32;

// Colour and alpha get the same factors, so pixels whose colours are multiplied by their alpha
// stay consistent with it.
SDL_BlendMode customBlend(SDL_BlendFactor source, SDL_BlendFactor destination) {
    return SDL_ComposeCustomBlendMode(source, destination, SDL_BLENDOPERATION_ADD, source, destination,
                                      SDL_BLENDOPERATION_ADD);
}

SDL_BlendMode modeOf(Blend blend) {
    switch (blend) {
        case Blend::Normal:
            return SDL_BLENDMODE_BLEND;
        case Blend::Additive:
            return SDL_BLENDMODE_ADD;
        // The source's colour counts for nothing: what is below is scaled by the source's alpha,
        // so 200 under alpha 128 becomes about 100.
        case Blend::Mask:
            return customBlend(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA);
        case Blend::Cut:
            return customBlend(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA);
    }
    return SDL_BLENDMODE_BLEND;
}

// What a layer holds: drawn with source-over onto clear pixels, its colours come out multiplied by their alpha.
SDL_BlendMode premultipliedOver() {
    return customBlend(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA);
}

// Rounds outward so that partly covered pixels are kept: an extent from 10.2 to 19.5 becomes left
// 10, width 10. The box must be in pixels already, with rows running down, as its least y is taken
// for the top.
SDL_Rect pixelBounds(const Rect& box) {
    const int left = static_cast<int>(std::floor(box.minX()));
    const int top = static_cast<int>(std::floor(box.minY()));
    return {left, top, static_cast<int>(std::ceil(box.maxX())) - left, static_cast<int>(std::ceil(box.maxY())) - top};
}

SDL_Rect intersection(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect both{0, 0, 0, 0};
    // Rectangles that do not meet give one plain empty box, which clippedOut() and isEmpty()
    // recognise.
    if (!SDL_IntersectRect(&a, &b, &both))
        return {0, 0, 0, 0};
    return both;
}

SDL_Color sdlColor(Color color) {
    return {color.r, color.g, color.b, color.a};
}

void unpremultiply(std::vector<std::uint8_t>& rgba) {
    for (std::size_t i = 0; i + 3 < rgba.size(); i += kChannels) {
        const int alpha = rgba[i + 3];
        // A clear pixel has no colour to recover, and an opaque one needs no change.
        if (alpha == 0 || alpha == 255)
            continue;
        for (std::size_t c = 0; c < 3; ++c)
            rgba[i + c] = static_cast<std::uint8_t>(std::min(255, (rgba[i + c] * 255 + alpha / 2) / alpha));
    }
}

}  // namespace

// Without a renderer `clips` stays empty, so `renderer` must be checked before anything that reads
// clips.back().
struct RendererCanvas::State {
    SDL_Renderer* renderer = nullptr;
    // The pixels that the canvas's own software renderer draws into; null when the renderer was
    // handed in.
    SDL_Surface* ownSurface = nullptr;
    bool ownsRenderer = false;
    // Software renderers know only the standard blends; masks and layers are then finished in memory.
    bool customBlends = false;
    int width = 0;
    int height = 0;

    Transform toPixels;
    // The first entry is the frame's area and each later one lies within the one before, so the
    // last alone is the clip in force.
    std::vector<SDL_Rect> clips;
    std::vector<SDL_Texture*> layers;
    // For each open layer, the output pixels drawn into it so far; the rest of it is clear.
    std::vector<SDL_Rect> layerBoxes;
    // For each layer texture, the pixels that may not be clear: a layer is cleared, and laid over what is below it,
    // only there, so that a small clipped widget does not cost a pass over the whole output.
    std::unordered_map<SDL_Texture*, SDL_Rect> stale;
    // Closed layers kept for reuse; `stale` tells what must be wiped before the next use.
    std::vector<SDL_Texture*> spareLayers;

    // The draws not yet handed to SDL, their vertices already in output pixels. flushBatch()
    // leaves the texture and blend standing, so a matching draw can carry on with them.
    SDL_Texture* batchTexture = nullptr;
    Blend batchBlend = Blend::Normal;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    int draws = 0;

    // Textures holding a copy made here. The pointers are not owned: forget() takes one out as its
    // copy is destroyed, so the destructor can follow those that remain.
    std::unordered_set<Texture::Native*> uploaded;

    void start() {
        if (!renderer)
            return;
        SDL_GetRendererOutputSize(renderer, &width, &height);
        // A texture of one pixel finds out what the renderer can do, since SDL reports an error
        // for a blend mode it does not support. Masks and layers both need theirs, so one refusal
        // sends both to memory.
        SDL_Texture* probe = SDL_CreateTexture(renderer, kFormat, SDL_TEXTUREACCESS_STATIC, 1, 1);
        customBlends = probe && SDL_SetTextureBlendMode(probe, modeOf(Blend::Mask)) == 0 &&
                       SDL_SetTextureBlendMode(probe, premultipliedOver()) == 0;
        if (probe)
            SDL_DestroyTexture(probe);
        clips = {{0, 0, width, height}};
    }

    bool clippedOut() const { return clips.back().w <= 0 || clips.back().h <= 0; }

    // An empty clip is not passed on to SDL; drawTriangles() and endLayer() skip their drawing
    // instead while clippedOut() holds.
    void applyClip() {
        const SDL_Rect& clip = clips.back();
        if (!clippedOut())
            SDL_RenderSetClipRect(renderer, &clip);
    }

    // The GL renderer keeps the scissor box it worked out for the last target while the clip rectangle stays the
    // same, although a layer and the window count their rows from opposite ends; clearing the clip first makes it
    // work the box out afresh.
    void setTarget(SDL_Texture* target) {
        SDL_SetRenderTarget(renderer, target);
        SDL_RenderSetClipRect(renderer, nullptr);
        applyClip();
    }

    void flushBatch() {
        // Vertices can wait without indices when every triangle of a draw was refused.
        if (indices.empty()) {
            vertices.clear();
            return;
        }
        const SDL_BlendMode mode = modeOf(batchBlend);
        // SDL takes the blend from the texture for textured geometry, and from the renderer for
        // plain colour.
        if (batchTexture)
            SDL_SetTextureBlendMode(batchTexture, mode);
        else
            SDL_SetRenderDrawBlendMode(renderer, mode);
        SDL_RenderGeometry(renderer, batchTexture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
        vertices.clear();
        indices.clear();
    }

    // Finds, refreshes or makes this canvas's copy of the texture. The result is null for a
    // texture without area or when SDL cannot make one, and the draw is then skipped.
    SDL_Texture* upload(const Texture& texture, TextureUploader* self) {
        if (texture.width() == 0 || texture.height() == 0)
            return nullptr;
        Texture::Native& native = texture.native();
        Texture::Native::Copy* copy = native.copyFor(self);
        if (copy && copy->revision == texture.revision())
            return static_cast<SDL_Texture*>(copy->handle);
        if (copy) {
            auto* handle = static_cast<SDL_Texture*>(copy->handle);
            int w = 0;
            int h = 0;
            SDL_QueryTexture(handle, nullptr, nullptr, &w, &h);
            // A copy of the right size is overwritten in place; any other is destroyed and made
            // anew, as an SDL texture cannot change size.
            if (w == texture.width() && h == texture.height()) {
                SDL_UpdateTexture(handle, nullptr, texture.pixels().data(), texture.width() * kChannels);
                copy->revision = texture.revision();
                return handle;
            }
            forget(native, handle);
            // forget() leaves the entry in `copies`, where it would go on naming a destroyed
            // texture. `copy` points into this vector, so it must not be used from here on.
            std::erase_if(native.copies, [&](const auto& c) { return c.handle == handle; });
        }
        SDL_Texture* handle =
            SDL_CreateTexture(renderer, kFormat, SDL_TEXTUREACCESS_STATIC, texture.width(), texture.height());
        if (!handle) {
            logError("cannot make a texture of {}x{} for \"{}\": {}", texture.width(), texture.height(), texture.key(),
                     SDL_GetError());
            return nullptr;
        }
        SDL_UpdateTexture(handle, nullptr, texture.pixels().data(), texture.width() * kChannels);
        SDL_SetTextureScaleMode(handle, SDL_ScaleModeLinear);
        native.copies.push_back({self, handle, texture.revision()});
        uploaded.insert(&native);
        return handle;
    }

    void forget(Texture::Native& native, SDL_Texture* handle) {
        // The waiting triangles still need this texture, so they are drawn before it goes.
        if (batchTexture == handle) {
            flushBatch();
            batchTexture = nullptr;
        }
        SDL_DestroyTexture(handle);
        uploaded.erase(&native);
    }

    SDL_Texture* takeLayer() {
        SDL_Texture* layer = nullptr;
        if (!spareLayers.empty()) {
            layer = spareLayers.back();
            spareLayers.pop_back();
        } else {
            layer = SDL_CreateTexture(renderer, kFormat, SDL_TEXTUREACCESS_TARGET, width, height);
            // A new target texture has undefined contents, so all of it needs clearing.
            if (layer)
                stale[layer] = whole();
        }
        return layer;
    }

    SDL_Rect whole() const { return {0, 0, width, height}; }

    static bool isEmpty(const SDL_Rect& box) { return box.w <= 0 || box.h <= 0; }

    static SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
        if (isEmpty(a))
            return b;
        if (isEmpty(b))
            return a;
        SDL_Rect both{0, 0, 0, 0};
        SDL_UnionRect(&a, &b, &both);
        return both;
    }

    // Marks `box` of the open layer on top as drawn, within the clip.
    void drawnOnTop(const SDL_Rect& box) {
        // The clip in force now is also the one the batch will be drawn under, as pushClip() and
        // popClip() flush before changing it.
        if (!layerBoxes.empty())
            layerBoxes.back() = unite(layerBoxes.back(), intersection(box, clips.back()));
    }

    void clearTarget(SDL_Texture* target) {
        SDL_SetRenderTarget(renderer, target);
        // The clip comes off first, since stale pixels may lie outside it and the fill would miss
        // them.
        SDL_RenderSetClipRect(renderer, nullptr);
        const auto found = stale.find(target);
        const SDL_Rect box = found == stale.end() ? whole() : found->second;
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        if (box.x <= 0 && box.y <= 0 && box.w >= width && box.h >= height) {
            SDL_RenderClear(renderer);
        } else if (!isEmpty(box)) {
            // Unblended, the fill writes its zeros; blended, a colour of alpha 0 would change
            // nothing.
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
            SDL_RenderFillRect(renderer, &box);
        }
        // From here `layerBoxes` follows what is drawn, and endLayer() writes that back as stale.
        stale[target] = {0, 0, 0, 0};
        applyClip();
    }

    // Reads whatever target is set, so the batch must be flushed and the target chosen beforehand.
    // An empty result means that the read failed.
    std::vector<std::uint8_t> readTarget() {
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * kChannels);
        if (SDL_RenderReadPixels(renderer, nullptr, kFormat, pixels.data(), width * kChannels) != 0)
            pixels.clear();
        return pixels;
    }

    // Draws `box` of a texture of the output's size at the same place.
    void drawOutputPart(SDL_Texture* texture, Color color, const SDL_Rect& box) {
        if (isEmpty(box))
            return;
        const auto w = static_cast<float>(width);
        const auto h = static_cast<float>(height);
        const auto left = static_cast<float>(box.x);
        const auto top = static_cast<float>(box.y);
        const auto right = static_cast<float>(box.x + box.w);
        const auto bottom = static_cast<float>(box.y + box.h);
        const SDL_Color c = sdlColor(color);
        // The texture is as large as the output, so positions divide straight into texture
        // coordinates: x 200 of a width of 800 samples at 0.25.
        const SDL_Vertex corners[] = {{{left, top}, c, {left / w, top / h}},
                                      {{right, top}, c, {right / w, top / h}},
                                      {{right, bottom}, c, {right / w, bottom / h}},
                                      {{left, bottom}, c, {left / w, bottom / h}}};
        static constexpr int kIndices[] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(renderer, texture, corners, 4, kIndices, 6);
    }

    void drawWholeOutput(SDL_Texture* texture, Color color) { drawOutputPart(texture, color, whole()); }

    // Draws the batch apart onto clear pixels and reads what it covered.
    std::vector<std::uint8_t> drawApart(SDL_Texture* texture) {
        // Uses up the waiting vertices and indices and leaves the scratch layer as the target;
        // multiplyTopLayer() sets the target back.
        SDL_Texture* scratch = takeLayer();
        clearTarget(scratch);
        batchBlend = Blend::Normal;
        batchTexture = texture;
        flushBatch();
        std::vector<std::uint8_t> coverage = readTarget();
        spareLayers.push_back(scratch);
        stale[scratch] = whole();
        return coverage;
    }

    // Multiplies the top layer by a stencil's alpha (Mask) or by what it leaves clear (Cut), where `reach` has
    // alpha; with no reach, everywhere.
    void multiplyTopLayer(const std::vector<std::uint8_t>& stencil, const std::vector<std::uint8_t>* reach,
                          Blend blend) {
        setTarget(layers.back());
        std::vector<std::uint8_t> below = readTarget();
        if (stencil.size() != below.size() || below.empty() || (reach && reach->size() != below.size()))
            return;
        for (std::size_t i = 0; i < below.size(); i += kChannels) {
            if (reach && (*reach)[i + 3] == 0)
                continue;
            // All four channels are scaled, since the layer's colours are already multiplied by
            // alpha. Under Cut a stencil of 64 leaves 191, so 200 becomes (38200 + 127) / 255 =
            // 150.
            const int alpha = blend == Blend::Cut ? 255 - stencil[i + 3] : stencil[i + 3];
            for (std::size_t c = 0; c < kChannels; ++c)
                below[i + c] = static_cast<std::uint8_t>((below[i + c] * alpha + 127) / 255);
        }
        SDL_UpdateTexture(layers.back(), nullptr, below.data(), width * kChannels);
    }

    // A masking draw on a renderer without custom blends: the stencil and its reach are drawn apart, and the layer
    // is multiplied by them here. Outside a layer there is nothing to cut.
    void maskInMemory(SDL_Texture* texture, Blend blend) {
        if (!layers.empty()) {
            // drawApart() empties the batch, so the shape is saved for a second pass.
            std::vector<SDL_Vertex> shape = vertices;
            const std::vector<int> shapeIndices = indices;
            const std::vector<std::uint8_t> stencil = drawApart(texture);
            // Opaque and untextured, the second pass marks the pixels that the triangles cover. It
            // tells a clear spot inside the picture, which Mask cuts to 0, from a pixel outside
            // the shape, which must stay as it was.
            for (SDL_Vertex& vertex : shape)
                vertex.color = {255, 255, 255, 255};
            vertices = std::move(shape);
            indices = shapeIndices;
            const std::vector<std::uint8_t> reach = drawApart(nullptr);
            multiplyTopLayer(stencil, &reach, blend);
        }
        vertices.clear();
        indices.clear();
    }
};

// The renderer remains its giver's: the destructor does not destroy it but still frees textures
// made with it, so it must outlive the canvas.
RendererCanvas::RendererCanvas(void* sdlRenderer) : m(std::make_unique<State>()) {
    m->renderer = static_cast<SDL_Renderer*>(sdlRenderer);
    m->start();
}

// Sizes below 1 are raised to 1. When SDL fails, the renderer stays null, isValid() is false and
// drawing does nothing.
RendererCanvas::RendererCanvas(int width, int height) : m(std::make_unique<State>()) {
    m->ownSurface = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32, kFormat);
    if (m->ownSurface) {
        m->renderer = SDL_CreateSoftwareRenderer(m->ownSurface);
        m->ownsRenderer = true;
    }
    if (!m->renderer)
        logError("cannot make a software renderer of {}x{}: {}", width, height, SDL_GetError());
    m->start();
}

RendererCanvas::~RendererCanvas() {
    // Entries of other renderers stay. Removing this canvas's own keeps a texture that outlives it
    // from calling back into it.
    for (Texture::Native* native : m->uploaded) {
        std::erase_if(native->copies, [&](const Texture::Native::Copy& copy) {
            if (copy.uploader != this)
                return false;
            SDL_DestroyTexture(static_cast<SDL_Texture*>(copy.handle));
            return true;
        });
    }
    for (SDL_Texture* layer : m->layers)
        SDL_DestroyTexture(layer);
    for (SDL_Texture* layer : m->spareLayers)
        SDL_DestroyTexture(layer);
    // The order matters: textures go before their renderer, and the renderer before the surface it
    // draws into.
    if (m->ownsRenderer && m->renderer)
        SDL_DestroyRenderer(m->renderer);
    if (m->ownSurface)
        SDL_FreeSurface(m->ownSurface);
}

bool RendererCanvas::isValid() const {
    return m->renderer != nullptr;
}

int RendererCanvas::outputWidth() const {
    return m->width;
}

int RendererCanvas::outputHeight() const {
    return m->height;
}

void RendererCanvas::beginFrame(const Transform& designToPixels, const Rect& area, Color background, Color outside) {
    if (!m->renderer)
        return;
    // Draws still waiting are dropped here, not drawn, so a frame has to end in present(), flush()
    // or readPixels().
    m->vertices.clear();
    m->indices.clear();
    m->batchTexture = nullptr;
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(m->renderer, &width, &height);
    // Layers are made at the output's size, so the spares are of no use after a resize.
    if (width != m->width || height != m->height) {
        for (SDL_Texture* layer : m->spareLayers)
            SDL_DestroyTexture(layer);
        m->spareLayers.clear();
        m->stale.clear();
        m->width = width;
        m->height = height;
    }
    // Layers left open by the last frame are taken back and count as wholly stale, as endLayer()
    // never recorded what they hold.
    for (SDL_Texture* layer : m->layers) {
        m->spareLayers.push_back(layer);
        m->stale[layer] = {0, 0, m->width, m->height};
    }
    m->layers.clear();
    m->layerBoxes.clear();
    m->toPixels = designToPixels;
    m->draws = 0;
    const SDL_Rect whole{0, 0, m->width, m->height};
    const SDL_Rect inside = intersection(whole, pixelBounds(area));
    m->clips = {inside};
    SDL_SetRenderTarget(m->renderer, nullptr);
    SDL_RenderSetClipRect(m->renderer, nullptr);
    // Without blending, both colours replace what was there: `outside` over the whole output, then
    // `background` over the area alone.
    SDL_SetRenderDrawBlendMode(m->renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m->renderer, outside.r, outside.g, outside.b, outside.a);
    SDL_RenderClear(m->renderer);
    SDL_SetRenderDrawColor(m->renderer, background.r, background.g, background.b, background.a);
    SDL_RenderFillRect(m->renderer, &inside);
    m->applyClip();
}

void RendererCanvas::flush() {
    if (m->renderer)
        m->flushBatch();
}

RefPtr<Texture> RendererCanvas::readPixels() {
    // With a layer open, the layer would be read instead of the frame.
    if (!m->renderer || !m->layers.empty())
        return nullptr;
    m->flushBatch();
    std::vector<std::uint8_t> pixels = m->readTarget();
    if (pixels.empty())
        return nullptr;
    // What was drawn onto clear pixels holds colours multiplied by their alpha.
    unpremultiply(pixels);
    return makeRef<Texture>(m->width, m->height, pixels, "frame");
}

void RendererCanvas::present() {
    if (!m->renderer)
        return;
    m->flushBatch();
    SDL_RenderPresent(m->renderer);
}

void RendererCanvas::drawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                                   std::span<const int> indices, Blend blend) {
    // Counts each call, including those clipped away or merged into a batch.
    ++m->draws;
    if (!m->renderer || m->clippedOut() || vertices.empty())
        return;
    SDL_Texture* handle = nullptr;
    if (texture) {
        handle = m->upload(*texture, this);
        if (!handle)
            return;
    }
    const bool inMemory = !m->customBlends && (blend == Blend::Mask || blend == Blend::Cut);
    // A mask finished in memory needs the batch to itself, and the earlier draws must have reached
    // the layer before it is read.
    if (handle != m->batchTexture || blend != m->batchBlend || inMemory) {
        m->flushBatch();
        m->batchTexture = handle;
        m->batchBlend = blend;
    }
    // Indices count from this draw's first vertex, so they are shifted: with 4 vertices waiting,
    // 0, 1, 2 become 4, 5, 6.
    const int base = static_cast<int>(m->vertices.size());
    float left = std::numeric_limits<float>::max();
    float top = left;
    float right = std::numeric_limits<float>::lowest();
    float bottom = right;
    for (const Vertex& vertex : vertices) {
        const Vec2 pixel = m->toPixels.apply(vertex.position);
        left = std::min(left, pixel.x);
        top = std::min(top, pixel.y);
        right = std::max(right, pixel.x);
        bottom = std::max(bottom, pixel.y);
        // The renderer refuses a whole batch for one coordinate a rounding error outside the texture.
        const SDL_FPoint uv{std::clamp(vertex.uv.x, 0.0F, 1.0F), std::clamp(vertex.uv.y, 0.0F, 1.0F)};
        m->vertices.push_back({{pixel.x, pixel.y}, sdlColor(vertex.color), uv});
    }
    const int count = static_cast<int>(vertices.size());
    // A triangle with an index outside this draw's vertices is dropped whole, and one or two
    // indices left over at the end are ignored.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const bool inRange = std::all_of(indices.begin() + static_cast<std::ptrdiff_t>(i),
                                         indices.begin() + static_cast<std::ptrdiff_t>(i) + 3,
                                         [&](int index) { return index >= 0 && index < count; });
        if (inRange) {
            for (std::size_t k = i; k < i + 3; ++k)
                m->indices.push_back(base + indices[k]);
        }
    }
    // An extent from 10.2 to 19.5 is marked as left 9, width 12. A box too large only costs time;
    // one too small would leave old pixels in the layer when it is reused.
    if (!m->layerBoxes.empty()) {
        // A pixel that a triangle only touches counts too.
        const auto l = static_cast<int>(std::floor(left)) - 1;
        const auto t = static_cast<int>(std::floor(top)) - 1;
        m->drawnOnTop({l, t, static_cast<int>(std::ceil(right)) + 1 - l, static_cast<int>(std::ceil(bottom)) + 1 - t});
    }
    if (inMemory)
        m->maskInMemory(handle, blend);
}

void RendererCanvas::pushClip(const Rect& world) {
    if (!m->renderer)
        return;
    m->flushBatch();
    m->clips.push_back(intersection(m->clips.back(), pixelBounds(m->toPixels.apply(world))));
    m->applyClip();
}

void RendererCanvas::popClip() {
    // The first clip, the frame's area, stays, so a popClip() too many changes nothing.
    if (!m->renderer || m->clips.size() <= 1)
        return;
    m->flushBatch();
    m->clips.pop_back();
    m->applyClip();
}

void RendererCanvas::beginLayer() {
    if (!m->renderer)
        return;
    m->flushBatch();
    SDL_Texture* layer = m->takeLayer();
    if (!layer) {
        logError("cannot make a layer: {}", SDL_GetError());
        return;
    }
    m->layers.push_back(layer);
    // In memory, masks and layers are finished over the whole output.
    m->layerBoxes.push_back(m->customBlends ? SDL_Rect{0, 0, 0, 0} : m->whole());
    // This also makes the layer the target, with the current clip still in force inside it.
    m->clearTarget(layer);
}

void RendererCanvas::endLayer(Color paint, Blend blend) {
    if (!m->renderer || m->layers.empty())
        return;
    m->flushBatch();
    SDL_Texture* layer = m->layers.back();
    const bool masks = blend == Blend::Mask || blend == Blend::Cut;
    SDL_Rect box = m->layerBoxes.back();
    m->layerBoxes.pop_back();
    // The drawn part is what the next user of this texture must clear.
    m->stale[layer] = box;
    if (masks && !m->customBlends) {
        // The layer is still the target here, so its alpha can be read as the stencil; it is then
        // popped so that multiplyTopLayer() works on the layer below.
        const std::vector<std::uint8_t> stencil = m->readTarget();
        m->layers.pop_back();
        m->spareLayers.push_back(layer);
        m->stale[layer] = m->whole();
        if (!m->layers.empty())
            m->multiplyTopLayer(stencil, nullptr, blend);
        m->setTarget(m->layers.empty() ? nullptr : m->layers.back());
        return;
    }
    Color color = paint;
    if (masks) {
        SDL_SetTextureBlendMode(layer, modeOf(blend));
    } else if (m->customBlends) {
        // This blend adds the source's colour unscaled, so the paint must carry its own alpha: 200
        // at alpha 128 becomes 100.
        SDL_SetTextureBlendMode(layer, premultipliedOver());
        color = {static_cast<std::uint8_t>(paint.r * paint.a / 255), static_cast<std::uint8_t>(paint.g * paint.a / 255),
                 static_cast<std::uint8_t>(paint.b * paint.a / 255), paint.a};
    } else {
        // The standard blend multiplies by alpha again, so the layer is divided by it first;
        // otherwise half-clear white, held as 128, would land as about 64. The read has to come
        // before setTarget() below.
        std::vector<std::uint8_t> pixels = m->readTarget();
        unpremultiply(pixels);
        if (!pixels.empty())
            SDL_UpdateTexture(layer, nullptr, pixels.data(), m->width * kChannels);
        SDL_SetTextureBlendMode(layer, SDL_BLENDMODE_BLEND);
        box = m->whole();
        m->stale[layer] = box;
    }
    m->layers.pop_back();
    m->setTarget(m->layers.empty() ? nullptr : m->layers.back());
    // Outside this box the target is still clear, and masking clear pixels changes nothing.
    const SDL_Rect below = m->layerBoxes.empty() ? m->whole() : m->layerBoxes.back();
    if (blend == Blend::Mask) {
        // What the stencil left clear is cut away below it too.
        box = below;
    } else if (blend == Blend::Cut) {
        // Where the stencil is clear, Cut keeps what is below, so only the stencil's own box needs
        // drawing.
        box = intersection(box, below);
    } else {
        // The enclosing layer now holds these pixels too, so its box grows.
        m->drawnOnTop(box);
    }
    if (!m->clippedOut())
        m->drawOutputPart(layer, color, intersection(box, m->clips.back()));
    m->spareLayers.push_back(layer);
}

int RendererCanvas::drawCount() const {
    return m->draws;
}

// The mapping keeps shapes, so a point is a square of output pixels whose side is the root of the area's scale.
float RendererCanvas::pixelScale() const {
    const Transform& map = m->toPixels;
    // A map that doubles and flips y has a = 2, d = -2, so the root of 4 gives 2. A map without
    // area falls back to 1.
    const float scale = std::sqrt(std::abs(map.a * map.d - map.b * map.c));
    return scale > 0 ? scale : 1;
}

// Reached as a texture goes; forget() also drops it from `uploaded`, or the destructor would
// follow a dead pointer.
void RendererCanvas::destroyCopy(Texture::Native& native, void* handle) {
    m->forget(native, static_cast<SDL_Texture*>(handle));
}

}  // namespace engine
