#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

// A figure of bones, each a picture, played by named animations of key frames. The file is JSON of our own:
//
//   { "bones": [ { "name": "ring", "picture": "ring.png", "parent": "", "x": 0, "y": 0, "rotation": 0,
//                  "scaleX": 1, "scaleY": 1, "opacity": 255, "z": 0 } ],
//     "animations": [ { "name": "loading", "duration": 1.2,
//                       "keys": { "ring": [ { "time": 0, "rotation": 0 }, { "time": 1.2, "rotation": 360 } ] } } ] }
//
// Pictures are found beside the file. Positions are in points from the armature's origin, or from the centre of the
// parent bone; rotation is in degrees clockwise. A key gives any of x, y, rotation, scaleX, scaleY (or scale for both)
// and opacity. Each value moves in a straight line between the keys that give it, holds before the first and after
// the last, and is the bone's own where no key gives it. A file is read once. GL thread only.
class Armature : public Node {
public:
    struct Definition;

    explicit Armature(std::string_view path);
    Armature(const Armature& other);
    ~Armature() override;
    bool init() override;
    Node* clone() const override { return cloneOf(*this); }

    // Starts `animation` from its beginning; looping, it plays until another is asked for, otherwise it stops on its
    // last frame and calls onFinished. False for a name the file does not hold.
    bool play(std::string_view animation, bool loop = true);
    void stop();
    const std::string& playing() const { return m_playing; }
    bool isPlaying() const { return m_animation != nullptr; }
    void onFinished(std::function<void(const std::string& animation)> handler) { m_finished = std::move(handler); }
    std::vector<std::string> animationNames() const;

    // The node that shows a bone, to read or to hang things on; null for a name the file does not hold.
    Node* bone(std::string_view name) const;

    void onEnter() override;

private:
    struct Animation;
    void buildBones();
    void advance(float elapsed);
    void pose(float time);

    std::string m_path;
    std::shared_ptr<const Definition> m_definition;
    std::vector<Node*> m_bones;  // Held by the tree, in the order of the file.
    const Animation* m_animation = nullptr;
    std::string m_playing;
    bool m_loop = true;
    float m_time = 0;
    std::function<void(const std::string&)> m_finished;
};

}  // namespace engine
