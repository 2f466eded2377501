#pragma once

#include <vector>

#include "engine/render/Texture.h"

namespace engine {

class TextureUploader;

// The GPU copies of a texture, one for each renderer that has drawn it. Each copy is destroyed by the texture when
// it goes, or by its renderer when that goes first. GL thread only.
struct Texture::Native {
    struct Copy {
        TextureUploader* uploader;
        void* handle;
        unsigned revision;  // Of the pixels it holds.
    };
    std::vector<Copy> copies;

    Native() = default;
    Native(const Native&) = delete;
    Native& operator=(const Native&) = delete;
    ~Native();

    Copy* copyFor(const TextureUploader* uploader);
};

// A renderer that keeps GPU copies of textures.
class TextureUploader {
public:
    // Destroys a copy that this uploader made, as its texture goes.
    virtual void destroyCopy(Texture::Native& native, void* handle) = 0;

protected:
    ~TextureUploader() = default;
};

}  // namespace engine
