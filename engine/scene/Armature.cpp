/*
 * Plays skeletal animations: it reads bones and keyed animations from a JSON file, builds one node
 * per bone, and moves those nodes each frame. A parsed file becomes a constant definition, shared
 * by the armatures of the same path, while each armature has its own nodes, time and current
 * animation. Bones, nodes and tracks correspond by index, which the parser and the node builder
 * must both keep. Control runs from init(), which loads and builds, to play(), which starts a
 * frame timer; each tick advances the time and poses all bones from it.
 */
#include "engine/scene/Armature.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <array>
#include <map>

#include "engine/base/Log.h"
#include "engine/base/Services.h"
#include "engine/io/Files.h"
#include "engine/scene/Sprite.h"

namespace engine {
namespace {

// Shared by play(), stop() and onEnter(), so that they all speak of the same timer.
constexpr std::string_view kTimerKey = "armature";

// The defaults are what a bone has when its file entry leaves a value out: unmoved, unscaled and
// opaque, with opacity running from 0 to 255.
struct Pose {
    float x = 0;
    float y = 0;
    float rotation = 0;
    float scaleX = 1;
    float scaleY = 1;
    float opacity = 255;
};

// The values a bone's pose is made of, in the order of Pose.
constexpr std::array<const char*, 6> kProperties = {"x", "y", "rotation", "scaleX", "scaleY", "opacity"};

// One value of a bone over time, as its keys give it.
using Track = std::vector<std::pair<float, float>>;

// Interpolates linearly between the keys around `time`, holds the first or last value outside
// them, and gives `otherwise` for a track with no keys. The track must be sorted by time. With
// keys (0, 10) and (1, 20), time 0.25 gives 12.5. Rotation gets no special care: 350 to 10 turns
// back through 180.
float valueAt(const Track& track, float time, float otherwise) {
    if (track.empty())
        return otherwise;
    // Finds the first key strictly later than `time`. The division below therefore never has a
    // zero span, and of several keys at one time the last one counts, which makes a sudden jump
    // possible.
    const auto next = std::ranges::upper_bound(track, time, {}, &std::pair<float, float>::first);
    if (next == track.begin())
        return track.front().second;
    if (next == track.end())
        return track.back().second;
    const auto& [beforeTime, beforeValue] = *(next - 1);
    return beforeValue + (next->second - beforeValue) * (time - beforeTime) / (next->first - beforeTime);
}

struct BoneDefinition {
    std::string name;
    std::string picture;
    int parent = -1;
    int z = 0;
    Pose rest;
};

// A member of the wrong type counts as absent, so "x": "5" gives `otherwise`.
float number(const rapidjson::Value& object, const char* name, float otherwise) {
    const auto found = object.FindMember(name);
    return found != object.MemberEnd() && found->value.IsNumber() ? found->value.GetFloat() : otherwise;
}

std::string text(const rapidjson::Value& object, const char* name) {
    const auto found = object.FindMember(name);
    return found != object.MemberEnd() && found->value.IsString() ? found->value.GetString() : std::string{};
}

Pose readPose(const rapidjson::Value& object, const Pose& base) {
    Pose pose = base;
    pose.x = number(object, "x", base.x);
    pose.y = number(object, "y", base.y);
    pose.rotation = number(object, "rotation", base.rotation);
    // NAN marks an absent "scale". It is the shorthand for both axes, and an axis named on its own
    // wins: "scale" 2 with "scaleX" 3 gives 3 and 2.
    const float scale = number(object, "scale", NAN);
    pose.scaleX = number(object, "scaleX", std::isnan(scale) ? base.scaleX : scale);
    pose.scaleY = number(object, "scaleY", std::isnan(scale) ? base.scaleY : scale);
    pose.opacity = std::clamp(number(object, "opacity", base.opacity), 0.0F, 255.0F);
    return pose;
}

// Lets loops reach a pose's fields by number. The order must match kProperties, and `property`
// must be below 6, as it is not checked.
float& part(Pose& pose, std::size_t property) {
    std::array<float*, 6> parts = {&pose.x, &pose.y, &pose.rotation, &pose.scaleX, &pose.scaleY, &pose.opacity};
    return *parts[property];
}

// Lines count from 1. The offset is capped so that an error reported at the very end stays within
// the text.
int lineOf(std::string_view content, std::size_t offset) {
    return 1 + static_cast<int>(std::count(content.begin(), content.begin() + std::min(offset, content.size()), '\n'));
}

}  // namespace

// `tracks` has an entry for each bone of the definition, at the same index. A property without
// keys has an empty track and keeps its rest value.
struct Armature::Animation {
    std::string name;
    float duration = 0;
    std::vector<std::array<Track, kProperties.size()>> tracks;  // For each bone, in time order.
};

// Constant once parsed, because armatures share it and point into its `animations`.
struct Armature::Definition {
    std::string folder;
    std::vector<BoneDefinition> bones;
    std::vector<Animation> animations;

    // The first bone of that name wins, so later ones with the same name cannot be reached by it.
    // Gives -1 for none.
    int boneIndex(std::string_view name) const {
        const auto found = std::ranges::find(bones, name, &BoneDefinition::name);
        return found == bones.end() ? -1 : static_cast<int>(found - bones.begin());
    }

    static std::shared_ptr<const Definition> parse(std::string_view path, std::string_view content);
};

namespace {

// The armature files read so far, by path; a file that could not be read is remembered as null.
struct ArmatureFiles {
    std::map<std::string, std::shared_ptr<const Armature::Definition>, std::less<>> byPath;
};

}  // namespace

// Gives null only when the text is not JSON or has no array of bones. Smaller mistakes are skipped
// or logged, and the rest of the file still loads.
std::shared_ptr<const Armature::Definition> Armature::Definition::parse(std::string_view path,
                                                                        std::string_view content) {
    rapidjson::Document document;
    document.Parse(content.data(), content.size());
    if (document.HasParseError()) {
        logError("armature \"{}\" line {}: {}", path, lineOf(content, document.GetErrorOffset()),
                 rapidjson::GetParseError_En(document.GetParseError()));
        return nullptr;
    }
    if (!document.IsObject() || !document.HasMember("bones") || !document["bones"].IsArray()) {
        logError("armature \"{}\": no list of bones", path);
        return nullptr;
    }
    auto definition = std::make_shared<Definition>();
    const auto slash = path.rfind('/');
    // The slash is kept so that a picture's name can be appended directly: "heroes/knight.json"
    // gives "heroes/".
    definition->folder = slash == std::string_view::npos ? "" : std::string(path.substr(0, slash + 1));
    for (const rapidjson::Value& entry : document["bones"].GetArray()) {
        if (!entry.IsObject())
            continue;
        BoneDefinition bone{text(entry, "name"), text(entry, "picture")};
        const std::string parent = text(entry, "parent");
        // The bone itself is not in the list yet, so a parent can only be an earlier one. This
        // rules out cycles and lets buildBones() find each parent's node already made. A bone
        // whose parent is not found hangs on the armature itself.
        bone.parent = parent.empty() ? -1 : definition->boneIndex(parent);
        if (!parent.empty() && bone.parent < 0)
            logError("armature \"{}\": bone \"{}\" names \"{}\", which is not an earlier bone", path, bone.name,
                     parent);
        bone.z = static_cast<int>(number(entry, "z", 0));
        bone.rest = readPose(entry, {});
        definition->bones.push_back(std::move(bone));
    }
    const auto animations = document.FindMember("animations");
    if (animations == document.MemberEnd() || !animations->value.IsArray())
        return definition;
    for (const rapidjson::Value& entry : animations->value.GetArray()) {
        if (!entry.IsObject())
            continue;
        Animation animation{text(entry, "name"), number(entry, "duration", 0)};
        // Sized for all bones, even those that this animation leaves alone, because pose() indexes
        // it by bone without a check.
        animation.tracks.resize(definition->bones.size());
        const auto keys = entry.FindMember("keys");
        if (keys != entry.MemberEnd() && keys->value.IsObject()) {
            for (const auto& track : keys->value.GetObject()) {
                const int bone = definition->boneIndex(track.name.GetString());
                if (bone < 0 || !track.value.IsArray()) {
                    logError("armature \"{}\": animation \"{}\" moves an unknown bone \"{}\"", path, animation.name,
                             track.name.GetString());
                    continue;
                }
                for (const rapidjson::Value& key : track.value.GetArray()) {
                    if (!key.IsObject())
                        continue;
                    const float time = number(key, "time", 0);
                    // Keys past the stated duration lengthen it: a duration of 1 with a key at 1.5
                    // becomes 1.5. A longer stated duration stays, and the last values are held
                    // until it ends.
                    animation.duration = std::max(animation.duration, time);
                    const float scale = number(key, "scale", NAN);
                    for (std::size_t property = 0; property < kProperties.size(); ++property) {
                        // Indices 3 and 4 are scaleX and scaleY in kProperties; only these fall
                        // back to the key's "scale".
                        const bool isScale = property == 3 || property == 4;
                        const float value = number(key, kProperties[property], isScale ? scale : NAN);
                        // A key adds only the values it names, so one with just "x" leaves the
                        // other tracks to run on between their own keys.
                        if (!std::isnan(value))
                            animation.tracks[bone][property].emplace_back(time, value);
                    }
                }
                // Keys may stand in any order in the file, but valueAt() needs them sorted. The
                // stable sort keeps the file's order among keys of equal time, so the later one
                // wins.
                for (Track& values : animation.tracks[bone])
                    std::ranges::stable_sort(values, {}, &std::pair<float, float>::first);
            }
        }
        definition->animations.push_back(std::move(animation));
    }
    return definition;
}

Armature::Armature(std::string_view path) : m_path(path) {
    setAnchor({0.5F, 0.5F});
}

// The definition is shared, but the bone nodes are built anew. play() resets the time to 0, so the
// original's time is set after it and the bones posed again. The handler for the end of an
// animation is not taken over.
Armature::Armature(const Armature& other)
    : Node(other), m_path(other.m_path), m_definition(other.m_definition), m_loop(other.m_loop) {
    buildBones();
    if (other.m_animation) {
        play(other.m_playing, other.m_loop);
        m_time = other.m_time;
        pose(m_time);
    }
}

Armature::~Armature() = default;

// Reads and parses a path once for all armatures. It succeeds even without a definition: the
// armature then has no bones, and play() returns false.
bool Armature::init() {
    auto& files = Services::get<ArmatureFiles>().byPath;
    const auto found = files.find(m_path);
    if (found != files.end()) {
        m_definition = found->second;
    } else {
        if (const auto content = engine::files().read(m_path))
            m_definition = Definition::parse(m_path, *content);
        else
            reportMissing("picture", m_path);
        // A null definition is stored too, so a missing or broken file is neither read nor
        // reported again.
        files.emplace(m_path, m_definition);
    }
    buildBones();
    return true;
}

// Appends to m_bones in the definition's order, which keeps the indices of both lists equal. It
// must run only once for an armature, or the second set of nodes would break that match.
void Armature::buildBones() {
    if (!m_definition)
        return;
    for (const BoneDefinition& bone : m_definition->bones) {
        Node* node = nullptr;
        if (bone.picture.empty()) {
            node = make<Node>();
            node->setAnchor({0.5F, 0.5F});
        } else {
            node = make<Sprite>(m_definition->folder + bone.picture);
        }
        node->setName(bone.name);
        markInternal(node);
        // The parent's index is always lower than this bone's, so its node is already in the list.
        Node* parent = bone.parent >= 0 ? m_bones[static_cast<std::size_t>(bone.parent)] : this;
        parent->addChild(node, bone.z);
        m_bones.push_back(node);
    }
    pose(0);
}

std::vector<std::string> Armature::animationNames() const {
    std::vector<std::string> names;
    if (m_definition) {
        for (const Animation& animation : m_definition->animations)
            names.push_back(animation.name);
    }
    return names;
}

// Null for an unknown name, and also while there is no definition.
Node* Armature::bone(std::string_view name) const {
    const int index = m_definition ? m_definition->boneIndex(name) : -1;
    return index < 0 ? nullptr : m_bones[static_cast<std::size_t>(index)];
}

// Starts from the beginning even when the same animation is already running. An unknown name is
// logged and leaves the current animation as it was.
bool Armature::play(std::string_view animation, bool loop) {
    if (!m_definition)
        return false;
    const auto found = std::ranges::find(m_definition->animations, animation, &Animation::name);
    if (found == m_definition->animations.end()) {
        logError("armature \"{}\" has no animation \"{}\"", m_path, animation);
        return false;
    }
    // Points into the shared definition, which m_definition keeps alive and nothing alters.
    m_animation = &*found;
    m_playing = found->name;
    m_loop = loop;
    m_time = 0;
    pose(0);
    scheduleEveryFrame(kTimerKey, [this](float elapsed) { advance(elapsed); });
    return true;
}

// The bones stay in the pose they had, since nothing returns them to rest.
void Armature::stop() {
    m_animation = nullptr;
    unschedule(kTimerKey);
}

void Armature::onEnter() {
    Node::onEnter();
    // Taking the node off stage ends its timers; the animation goes on where it was.
    if (m_animation && !isScheduled(kTimerKey))
        scheduleEveryFrame(kTimerKey, [this](float elapsed) { advance(elapsed); });
}

void Armature::advance(float elapsed) {
    if (!m_animation)
        return;
    m_time += elapsed;
    const float duration = m_animation->duration;
    if (m_loop) {
        // Keeps the part of the frame that ran past the end, so loops do not drift: with a
        // duration of 2, a time of 2.2 becomes 0.2. A duration of 0 is handled apart, as fmod by
        // zero gives NaN.
        m_time = duration > 0 ? std::fmod(m_time, duration) : 0;
        pose(m_time);
        return;
    }
    if (m_time < duration) {
        pose(m_time);
        return;
    }
    // Shows the exact end, however far the frame overshot it.
    pose(duration);
    // The name is copied and the animation stopped before the handler runs, so the handler can
    // play() another one without having it stopped again.
    const std::string finished = m_playing;
    stop();
    if (m_finished) {
        // The handler may release the last reference to this armature or set another handler. The
        // extra reference and the copy keep both alive until the call returns.
        const RefPtr<Armature> keep = this;
        const auto handler = m_finished;
        handler(finished);
    }
}

// Works out each bone from its rest pose and the time alone, so poses do not build on one another
// and any time can be set directly.
void Armature::pose(float time) {
    if (!m_definition)
        return;
    for (std::size_t i = 0; i < m_bones.size(); ++i) {
        const BoneDefinition& bone = m_definition->bones[i];
        Pose now = bone.rest;
        if (m_animation) {
            for (std::size_t property = 0; property < kProperties.size(); ++property)
                part(now, property) = valueAt(m_animation->tracks[i][property], time, part(now, property));
        }
        Node* node = m_bones[i];
        // A child bone's position counts from the centre of its parent's content: in a parent of
        // 100 × 60, a bone at (10, 5) is placed at (60, 35). A bone without a parent takes its
        // position as it is.
        const Vec2 origin =
            bone.parent >= 0 ? Vec2{node->parent()->contentSize().width / 2, node->parent()->contentSize().height / 2}
                             : Vec2{};
        node->setPosition(origin + Vec2{now.x, now.y});
        node->setRotation(now.rotation);
        node->setScale(now.scaleX, now.scaleY);
        // Key opacities are not limited when read, unlike those at rest, so a 300 is cut to 255
        // here before it is narrowed to a byte.
        node->setOpacity(static_cast<std::uint8_t>(std::lround(std::clamp(now.opacity, 0.0F, 255.0F))));
    }
}

}  // namespace engine
