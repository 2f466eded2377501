/*
 * Turns layout XML files into node trees and plays the timelines that the files define.
 * loadLayout() parses a file and its includes once, builds one tree through the element readers,
 * checks the timelines against that tree and then hands out clones of it. Readers pull typed
 * values from LayoutAttributes, which notes what was read so that a leftover attribute can be
 * reported. Documents, built trees, readers and the text resolver live in one shared
 * LayoutLibrary. playTimeline() finds its data again through the root's source name.
 */
#include "engine/ui/LayoutLoader.h"

#include <tinyxml2.h>

#include <charconv>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Services.h"
#include "engine/io/Files.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/ui/LayoutReaders.h"

namespace engine {

// Declared ahead because a style points to its document while the document holds the scope with
// the styles.
struct LayoutDocument;

// The colours and styles that a file can name: its own and those of the files it includes.
struct LayoutScope {
    // A style keeps the document it was written in, because its base styles and colours are looked
    // up there and not in the file that uses it. Both pointers reach into a LayoutDocument, which
    // must stay in the library as long as any scope names the style.
    struct Style {
        const tinyxml2::XMLElement* element = nullptr;
        const LayoutDocument* document = nullptr;
    };
    // The values are kept as text and resolved at each use, so a colour may name another that is
    // defined further down.
    std::map<std::string, std::string, std::less<>> colors;
    std::map<std::string, Style, std::less<>> styles;
};

// One file, parsed once.
struct LayoutDocument {
    std::string name;
    tinyxml2::XMLDocument xml;
    // What the file's own elements may name. Included definitions are copied in, so one lookup
    // here is enough.
    LayoutScope scope;
    const tinyxml2::XMLElement* node = nullptr;  // The one node element, if the file has one.
    // True while the definitions are being gathered; meeting the document again in that time means
    // that its includes form a circle.
    bool collecting = false;
};

namespace {

// Bounds the chains of styles that build on styles and of colours that name colours, so that a
// circle ends instead of recursing for good.
constexpr int kDeepestStyle = 16;
// Put before a timeline's name to make its timer key on the root; playTimeline() and
// stopTimeline() must build the key alike.
constexpr std::string_view kTimerPrefix = "timeline ";

// Position and scale use both halves of a key's value; the others use x alone.
enum class Property { Position, Scale, Opacity, Visible, Rotation };
enum class Ease {
    Linear,
    SineIn,
    SineOut,
    SineInOut,
    ExponentialIn,
    ExponentialOut,
    ExponentialInOut,
    BackIn,
    BackOut,
    BackInOut
};

struct Key {
    float time = 0;
    Vec2 value;
    Ease ease = Ease::Linear;  // Of the way into this key.
};

struct Track {
    std::string node;  // Empty: the root.
    Property property = Property::Position;
    std::vector<Key> keys;
};

struct Timeline {
    std::string name;
    // Never less than the latest key's time; a duration given in the file can only lengthen it.
    float duration = 0;
    std::vector<Track> tracks;
};

using Timelines = std::vector<Timeline>;

// The tree is a pattern: loadLayout() gives out clones and keeps this one. The timelines are
// shared, so that a timeline under way keeps them alive after this entry is dropped.
struct Built {
    RefPtr<Node> tree;
    std::shared_ptr<const Timelines> timelines;
};

// The files read so far, the trees built from them and the readers that build them. Dies with the engine.
struct LayoutLibrary {
    // The engine's own readers go in first, so that registerLayoutElement() can replace them
    // later.
    LayoutLibrary() { addEngineElementReaders(readers); }

    // Held by pointer, so a document stays at its address while others are added; styles and
    // attributes point into it.
    std::map<std::string, std::unique_ptr<LayoutDocument>, std::less<>> documents;
    std::map<std::string, Built, std::less<>> built;
    ElementReaders readers;
    std::function<std::string(std::string_view)> resolver;
};

LayoutLibrary& library() {
    return Services::get<LayoutLibrary>();
}

Size canvasSize() {
    return director().designSize();
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// Gives at least one part even for empty text, as the loop pushes before it tests for the end;
// pair() relies on that when it takes front(). Empty parts are kept: "a,,b" gives three.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        // For the last part end is npos, and substr() cuts the oversized count down to what is
        // left.
        parts.push_back(trimmed(text.substr(start, end - start)));
        if (end == std::string_view::npos)
            return parts;
        start = end + 1;
    }
}

// Takes the text only if the whole of it is a number: "12" passes, "12px" and "" do not.
template <class T>
std::optional<T> parseNumber(std::string_view text) {
    text = trimmed(text);
    // from_chars() accepts a minus sign but no plus, so the plus is dropped first; offsets such as
    // "50%+10" need this.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

std::optional<Color> parseHexColor(std::string_view hex) {
    if (hex.size() != 6 && hex.size() != 8)
        return std::nullopt;
    // Alpha starts at 255, so six digits give an opaque colour: "ff8000" becomes 255, 128, 0, 255.
    std::uint8_t channels[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < hex.size() / 2; ++i) {
        const auto [end, error] = std::from_chars(hex.data() + 2 * i, hex.data() + 2 * i + 2, channels[i], 16);
        // Both digits must be used up; otherwise a pair like "f-" would pass as 15.
        if (error != std::errc() || end != hex.data() + 2 * i + 2)
            return std::nullopt;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

// Tries the forms in turn: hex after '#', three or four channels from 0 to 255, a name from the
// scope, then a built-in name. Gives nothing when none fits. A null scope skips the named colours.
std::optional<Color> parseColor(std::string_view text, const LayoutScope* scope, int depth = 0) {
    text = trimmed(text);
    if (text.starts_with('#'))
        return parseHexColor(text.substr(1));
    if (text.find(',') != std::string_view::npos) {
        const auto parts = split(text, ',');
        if (parts.size() != 3 && parts.size() != 4)
            return std::nullopt;
        std::uint8_t channels[4] = {0, 0, 0, 255};
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const auto channel = parseNumber<int>(parts[i]);
            if (!channel || *channel < 0 || *channel > 255)
                return std::nullopt;
            channels[i] = static_cast<std::uint8_t>(*channel);
        }
        return Color{channels[0], channels[1], channels[2], channels[3]};
    }
    // The scope comes before the built-in names, so a file may redefine "white". Each step along a
    // chain of names adds one to the depth; a colour that names itself runs into the limit and
    // falls through to the names below.
    if (scope && depth < kDeepestStyle) {
        if (const auto found = scope->colors.find(text); found != scope->colors.end())
            return parseColor(found->second, scope, depth + 1);
    }
    if (text == "white")
        return colors::kWhite;
    if (text == "black")
        return colors::kBlack;
    if (text == "clear")
        return colors::kClear;
    return std::nullopt;
}

// Maps progress from 0 to 1 onto the curve. The back curves leave that range on purpose: BackIn at
// 0.5 gives about -0.09, so the value first moves away from its goal.
float ease(Ease curve, float p) {
    constexpr float pi = std::numbers::pi_v<float>;
    constexpr float back = 1.70158F;
    constexpr float backInOut = back * 1.525F;
    switch (curve) {
        case Ease::Linear:
            return p;
        case Ease::SineIn:
            return 1 - std::cos(p * pi / 2);
        case Ease::SineOut:
            return std::sin(p * pi / 2);
        case Ease::SineInOut:
            return -(std::cos(pi * p) - 1) / 2;
        case Ease::ExponentialIn:
            // At 0 the formula alone would give 2 to the power -10, about 0.001, so the end is
            // pinned to make the curve start exactly at its key. The other exponential curves pin
            // their ends for the same reason.
            return p <= 0 ? 0 : std::exp2(10 * (p - 1));
        case Ease::ExponentialOut:
            return p >= 1 ? 1 : 1 - std::exp2(-10 * p);
        case Ease::ExponentialInOut:
            if (p <= 0 || p >= 1)
                return p <= 0 ? 0 : 1;
            return p < 0.5F ? std::exp2(20 * p - 10) / 2 : (2 - std::exp2(-20 * p + 10)) / 2;
        case Ease::BackIn:
            return (back + 1) * p * p * p - back * p * p;
        case Ease::BackOut:
            return 1 + (back + 1) * std::pow(p - 1, 3.0F) + back * std::pow(p - 1, 2.0F);
        case Ease::BackInOut:
            return p < 0.5F ? std::pow(2 * p, 2.0F) * ((backInOut + 1) * 2 * p - backInOut) / 2
                            : (std::pow(2 * p - 2, 2.0F) * ((backInOut + 1) * (p * 2 - 2) + backInOut) + 2) / 2;
    }
    // Reached only by a value outside the enum.
    return p;
}

// An empty name means the root itself, which is how a key without a node attribute addresses it.
// Null when no descendant has the name.
Node* findTarget(Node& root, std::string_view name) {
    if (name.empty() || root.name() == name)
        return &root;
    return root.descendantByName(name);
}

// Reads the files of one load and builds its tree, logging each fault with its file and line.
class Builder {
public:
    // The top name is the file asked for in loadLayout(), not an include; build() stamps it on
    // each node.
    Builder(LayoutLibrary& library, std::string_view top) : m_library(library), m_top(top) {}

    bool failed() const { return m_failed; }

    // The parsed file with its definitions; null, reported, when it is missing or malformed.
    LayoutDocument* document(std::string_view name, const std::string& fromFile = {}, int fromLine = 0);
    RefPtr<Node> build(const tinyxml2::XMLElement& element, const LayoutDocument& document, Size parentSize,
                       const tinyxml2::XMLElement* include = nullptr, const LayoutDocument* includer = nullptr);
    Timelines timelines(const LayoutDocument& document, Node& root);

private:
    void error(const std::string& file, int line, std::string_view message);
    LayoutDocument* parse(std::string_view name, const std::string& fromFile, int fromLine);
    void collectDefinitions(LayoutDocument& document);
    void gather(LayoutAttributes& attributes, const tinyxml2::XMLElement& element, const LayoutDocument& document,
                std::initializer_list<std::string_view> skipped);
    void applyStyles(LayoutAttributes& attributes, std::string_view names, const LayoutDocument& document, int line,
                     int depth);
    void readKey(const tinyxml2::XMLElement& key, const LayoutDocument& document, Node& root, Timeline& timeline);

    LayoutLibrary& m_library;
    std::string m_top;
    bool m_failed = false;
};

// Only notes the fault and lets the work go on, so that one load can report several; loadLayout()
// asks failed() at the end of each stage.
void Builder::error(const std::string& file, int line, std::string_view message) {
    logError("layout {}:{}: {}", file, line, message);
    m_failed = true;
}

// Looks in the library first, so a file included from many places is read once. One that is found
// while still collecting has been reached through its own includes.
LayoutDocument* Builder::document(std::string_view name, const std::string& fromFile, int fromLine) {
    if (const auto found = m_library.documents.find(name); found != m_library.documents.end()) {
        if (found->second->collecting) {
            error(fromFile, fromLine, fmt::format("\"{}\" includes itself", name));
            return nullptr;
        }
        return found->second.get();
    }
    return parse(name, fromFile, fromLine);
}

LayoutDocument* Builder::parse(std::string_view name, const std::string& fromFile, int fromLine) {
    // A file that is missing, malformed or without a <layout> root is never stored, so the next
    // load reads it afresh.
    const std::optional<std::string> content = files().read(name);
    if (!content) {
        reportMissing("layout", name);
        if (!fromFile.empty())
            error(fromFile, fromLine, fmt::format("includes \"{}\", which is missing", name));
        m_failed = true;
        return nullptr;
    }
    auto document = std::make_unique<LayoutDocument>();
    document->name = name;
    if (document->xml.Parse(content->data(), content->size()) != tinyxml2::XML_SUCCESS) {
        error(document->name, document->xml.ErrorLineNum(),
              fmt::format("malformed XML ({})", document->xml.ErrorName()));
        return nullptr;
    }
    const tinyxml2::XMLElement* root = document->xml.RootElement();
    if (std::string_view(root->Name()) != "layout") {
        error(document->name, root->GetLineNum(),
              fmt::format("<{}> where <layout> should begin the file", root->Name()));
        return nullptr;
    }
    LayoutDocument* parsed = document.get();
    // Stored before its definitions are gathered: an include further down that leads back here
    // must find the entry with its flag set, or the files would parse each other without end.
    m_library.documents.emplace(std::string(name), std::move(document));
    parsed->collecting = true;
    collectDefinitions(*parsed);
    parsed->collecting = false;
    return parsed;
}

// Fills the scope from the top-level elements in file order. A later definition replaces an
// earlier one of the same name, so an include placed after a colour can override it.
void Builder::collectDefinitions(LayoutDocument& document) {
    std::map<std::string, int, std::less<>> ownColors;  // With their lines.
    for (const auto* element = document.xml.RootElement()->FirstChildElement(); element;
         element = element->NextSiblingElement()) {
        const std::string_view kind = element->Name();
        const int line = element->GetLineNum();
        // At this level an include brings in colours and styles only. Inside the node tree the
        // same element stands for the other file's node, which build() handles.
        if (kind == "include") {
            const char* file = element->Attribute("file");
            if (!file) {
                error(document.name, line, "<include> without a file");
                continue;
            }
            if (const LayoutDocument* included = this->document(file, document.name, line)) {
                for (const auto& [colorName, value] : included->scope.colors)
                    document.scope.colors.insert_or_assign(colorName, value);
                for (const auto& [styleName, style] : included->scope.styles)
                    document.scope.styles.insert_or_assign(styleName, style);
            }
        } else if (kind == "color") {
            const char* colorName = element->Attribute("name");
            const char* value = element->Attribute("value");
            if (!colorName || !value)
                error(document.name, line, "<color> needs a name and a value");
            else {
                document.scope.colors.insert_or_assign(colorName, value);
                ownColors.insert_or_assign(colorName, line);
            }
        } else if (kind == "style") {
            const char* styleName = element->Attribute("name");
            if (!styleName)
                error(document.name, line, "<style> without a name");
            else
                document.scope.styles.insert_or_assign(styleName, LayoutScope::Style{element, &document});
        } else if (kind != "timeline") {
            if (document.node)
                error(document.name, line, "a layout holds one node; wrap them in one");
            // Any other element is taken as the node. It can therefore never be an include, a
            // colour, a style or a timeline.
            document.node = element;
        }
    }
    // Colours may name other colours; each must end in a value.
    for (const auto& [colorName, line] : ownColors) {
        const std::string& value = document.scope.colors.at(colorName);
        if (!parseColor(value, &document.scope))
            error(document.name, line, fmt::format("colour \"{}\" is \"{}\", which is no colour", colorName, value));
    }
}

// Styles go in first and the element's own attributes after them; an attribute's precedence rests
// on that order. Each value carries its file, line and scope, so that a fault is reported where
// the text was written and a colour name is looked up there.
void Builder::gather(LayoutAttributes& attributes, const tinyxml2::XMLElement& element, const LayoutDocument& document,
                     std::initializer_list<std::string_view> skipped) {
    const int line = element.GetLineNum();
    if (const char* styles = element.Attribute("style"))
        applyStyles(attributes, styles, document, line, 0);
    for (const auto* attribute = element.FirstAttribute(); attribute; attribute = attribute->Next()) {
        const std::string_view name = attribute->Name();
        if (name == "style" || std::ranges::find(skipped, name) != skipped.end())
            continue;
        attributes.set(attribute->Name(),
                       {.text = attribute->Value(), .file = document.name, .line = line, .scope = &document.scope});
    }
}

// Styles apply in the order named, each after the styles it builds on.
void Builder::applyStyles(LayoutAttributes& attributes, std::string_view names, const LayoutDocument& document,
                          int line, int depth) {
    for (const std::string_view name : split(names, ' ')) {
        // Two spaces in a row give an empty name.
        if (name.empty())
            continue;
        const auto found = document.scope.styles.find(name);
        if (found == document.scope.styles.end()) {
            error(document.name, line, fmt::format("no style \"{}\"", name));
            continue;
        }
        // Sixteen levels are allowed. A style that names itself as its base climbs one level a
        // round and ends here.
        if (depth >= kDeepestStyle) {
            error(document.name, line, fmt::format("style \"{}\" builds on itself", name));
            return;
        }
        const tinyxml2::XMLElement& style = *found->second.element;
        const LayoutDocument& home = *found->second.document;
        // The base goes in before the style's own attributes, which come later and so take
        // precedence. It is looked up in the style's home document, so a file need not know the
        // bases of the styles it includes.
        if (const char* base = style.Attribute("style"))
            applyStyles(attributes, base, home, style.GetLineNum(), depth + 1);
        for (const auto* attribute = style.FirstAttribute(); attribute; attribute = attribute->Next()) {
            const std::string_view attributeName = attribute->Name();
            // These two describe the style itself. The rest count as the element's attributes: one
            // that the element's reader doesn't ask for fails the load, reported at the style's
            // line.
            if (attributeName != "name" && attributeName != "style")
                attributes.set(
                    attribute->Name(),
                    {.text = attribute->Value(), .file = home.name, .line = style.GetLineNum(), .scope = &home.scope});
        }
    }
}

// Builds one element and, through recursion, its children. Null, with the fault reported, when the
// element is unknown or its include yields no node. The last two arguments are set only for the
// node of an included file.
RefPtr<Node> Builder::build(const tinyxml2::XMLElement& element, const LayoutDocument& document, Size parentSize,
                            const tinyxml2::XMLElement* include, const LayoutDocument* includer) {
    const std::string_view kind = element.Name();
    const int line = element.GetLineNum();
    if (kind == "include") {
        const char* file = element.Attribute("file");
        const LayoutDocument* included = file ? this->document(file, document.name, line) : nullptr;
        if (!file)
            error(document.name, line, "<include> without a file");
        if (included && !included->node)
            error(document.name, line, fmt::format("\"{}\" has no node to include", file));
        if (!included || !included->node)
            return nullptr;
        // Goes on with the other file's node in that file's own scope, and passes the include
        // element along for its attributes.
        return build(*included->node, *included, parentSize, &element, &document);
    }
    const auto reader = m_library.readers.find(kind);
    if (reader == m_library.readers.end()) {
        error(document.name, line, fmt::format("unknown element <{}>", kind));
        return nullptr;
    }
    LayoutAttributes attributes(std::string(kind), parentSize);
    gather(attributes, element, document, {});
    // The attributes on the include go in last, over those of the included node, and are read in
    // the includer's scope. Children are built without them, so they touch only the included node
    // itself.
    if (include)
        gather(attributes, *include, *includer, {"file"});
    RefPtr<Node> node = reader->second.make();
    reader->second.read(*node, attributes);
    // Must follow read(), which marks what it takes. What is left unmarked is an attribute that
    // this element doesn't know.
    if (!attributes.checkAllRead() || attributes.failed())
        m_failed = true;
    // Nodes from included files get the top file's name too, as the timelines are stored under it.
    node->setSourceName(m_top);
    for (const auto* child = element.FirstChildElement(); child; child = child->NextSiblingElement()) {
        // The reader has already given the node its size, so a child's percentages measure against
        // the final one: "50%" in a parent 400 wide is 200.
        const RefPtr<Node> built = build(*child, document, node->contentSize());
        // A child that failed has been reported; its siblings are still built to bring out their
        // faults as well.
        if (!built)
            continue;
        // A reader may supply its own way to take in children; without one they are added plainly.
        if (reader->second.adopt)
            reader->second.adopt(*node, built.get());
        else
            node->addChild(built.get());
    }
    return node;
}

// Reads the timelines of this one document, not those of the files it includes. Needs the finished
// tree, because each key's node is looked up in it.
Timelines Builder::timelines(const LayoutDocument& document, Node& root) {
    Timelines timelines;
    for (const auto* element = document.xml.RootElement()->FirstChildElement("timeline"); element;
         element = element->NextSiblingElement("timeline")) {
        // The reference holds through the loop body, as nothing else is appended until the next
        // round.
        Timeline& timeline = timelines.emplace_back();
        if (const char* name = element->Attribute("name"))
            timeline.name = name;
        else
            error(document.name, element->GetLineNum(), "<timeline> without a name");
        for (const auto* key = element->FirstChildElement(); key; key = key->NextSiblingElement())
            readKey(*key, document, root, timeline);
        // valueAt() searches the keys by time. The stable sort leaves keys with equal times in
        // file order, so two keys at one moment make a jump from the first value to the second.
        for (Track& track : timeline.tracks)
            std::ranges::stable_sort(track.keys, {}, &Key::time);
        // The default of -1 stands for no duration given. One that is shorter than the last key
        // changes nothing: keys up to 3 with a duration of 2 still last 3.
        if (const auto duration = element->FloatAttribute("duration", -1); duration >= 0)
            timeline.duration = std::max(timeline.duration, duration);
    }
    return timelines;
}

// Adds one <key> to the timeline. A key that sets several properties is spread over as many
// tracks, all with its time and ease.
void Builder::readKey(const tinyxml2::XMLElement& key, const LayoutDocument& document, Node& root, Timeline& timeline) {
    const int line = key.GetLineNum();
    if (std::string_view(key.Name()) != "key") {
        error(document.name, line, fmt::format("<{}> in a timeline, where only <key> belongs", key.Name()));
        return;
    }
    const std::string nodeName = key.Attribute("node") ? key.Attribute("node") : "";
    Node* target = findTarget(root, nodeName);
    if (!target) {
        error(document.name, line, fmt::format("the key names node \"{}\", which the layout does not have", nodeName));
        return;
    }
    // Percentages in a key's position measure against the target's parent, as they do for an
    // element. The root has no parent here and uses the canvas.
    LayoutAttributes attributes("key", target->parent() ? target->parent()->contentSize() : canvasSize());
    // The node attribute has been read above; skipping it keeps checkAllRead() from reporting it
    // as unknown.
    gather(attributes, key, document, {"node"});
    const float time = attributes.number("time").value_or(0);
    const Ease curve = attributes
                           .choice<Ease>("ease", {{"linear", Ease::Linear},
                                                  {"sineIn", Ease::SineIn},
                                                  {"sineOut", Ease::SineOut},
                                                  {"sineInOut", Ease::SineInOut},
                                                  {"exponentialIn", Ease::ExponentialIn},
                                                  {"exponentialOut", Ease::ExponentialOut},
                                                  {"exponentialInOut", Ease::ExponentialInOut},
                                                  {"backIn", Ease::BackIn},
                                                  {"backOut", Ease::BackOut},
                                                  {"backInOut", Ease::BackInOut}})
                           .value_or(Ease::Linear);
    // Finds the track for this node and property or starts one, so there is at most one track for
    // each pair in a timeline.
    const auto add = [&](Property property, Vec2 value) {
        auto track = std::ranges::find_if(timeline.tracks,
                                          [&](const Track& t) { return t.node == nodeName && t.property == property; });
        if (track == timeline.tracks.end())
            track = timeline.tracks.insert(timeline.tracks.end(), Track{.node = nodeName, .property = property});
        track->keys.push_back({.time = time, .value = value, .ease = curve});
    };
    if (const auto position = attributes.point("position"))
        add(Property::Position, *position);
    if (const auto scale = attributes.pair("scale"))
        add(Property::Scale, *scale);
    if (const auto opacity = attributes.number("opacity"))
        add(Property::Opacity, {*opacity, 0});
    // Stored as 1 or 0; apply() turns it back with a threshold of 0.5.
    if (const auto visible = attributes.boolean("visible"))
        add(Property::Visible, {*visible ? 1.0F : 0.0F, 0});
    if (const auto rotation = attributes.number("rotation"))
        add(Property::Rotation, {*rotation, 0});
    if (!attributes.checkAllRead() || attributes.failed())
        m_failed = true;
    timeline.duration = std::max(timeline.duration, time);
}

// A timeline under way on one tree.
struct Playing {
    // Keeps the timelines alive, and with them the pointer below, even if the library drops its
    // entry meanwhile.
    std::shared_ptr<const Timelines> owner;
    const Timeline* timeline = nullptr;
    // In the order of the timeline's tracks; apply() matches the two by index.
    std::vector<OwnerHandle> targets;  // One for each track.
    float time = 0;
    bool loop = false;
    std::function<void()> onEnd;
};

// Needs at least one key, sorted by time. Before the first key and after the last the end values
// hold.
Vec2 valueAt(const Track& track, float time) {
    const auto& keys = track.keys;
    if (time <= keys.front().time)
        return keys.front().value;
    if (time >= keys.back().time)
        return keys.back().value;
    // The time now lies strictly after the first key and before the last, so there is a later key
    // and one before it. It also means that the two times differ and the division below has no
    // zero.
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
    const Key& from = *(next - 1);
    // Visibility doesn't blend; it holds until the next key is reached.
    if (track.property == Property::Visible)
        return from.value;
    // The ease belongs to the key being approached. With keys 0 at time 0 and 10 at time 2,
    // linear, time 0.5 gives progress 0.25 and the value 2.5.
    const float progress = ease(next->ease, (time - from.time) / (next->time - from.time));
    return from.value + (next->value - from.value) * progress;
}

void apply(const Playing& playing, float time) {
    for (std::size_t i = 0; i < playing.targets.size(); ++i) {
        auto* node = static_cast<Node*>(playing.targets[i].get());
        const Track& track = playing.timeline->tracks[i];
        // A handle may yield no node; that track is passed over and the others go on.
        if (!node || track.keys.empty())
            continue;
        const Vec2 value = valueAt(track, time);
        switch (track.property) {
            case Property::Position:
                node->setPosition(value);
                break;
            case Property::Scale:
                node->setScale(value.x, value.y);
                break;
            case Property::Opacity:
                // Rounded and clamped before the cast, since a back curve can overshoot: 262
                // becomes 255 instead of wrapping to 6.
                node->setOpacity(static_cast<std::uint8_t>(std::clamp(std::lround(value.x), 0L, 255L)));
                break;
            case Property::Visible:
                node->setVisible(value.x > 0.5F);
                break;
            case Property::Rotation:
                node->setRotation(value.x);
                break;
        }
    }
}

// Null when the library doesn't exist yet or holds no tree under the root's source name. The
// pointer lasts only until the built trees are cleared.
const Built* builtFor(const Node& root) {
    auto* current = Services::find<LayoutLibrary>();
    if (!current)
        return nullptr;
    const auto found = current->built.find(root.sourceName());
    return found == current->built.end() ? nullptr : &found->second;
}

}  // namespace

// Null, with the faults logged, when anything in the file is wrong; a tree is never given out half
// built. Only a load without faults is stored, and later calls for that name just clone it.
Node* loadLayout(std::string_view name) {
    LayoutLibrary& current = library();
    if (const auto found = current.built.find(name); found != current.built.end())
        return found->second.tree->clone();
    Builder builder(current, name);
    LayoutDocument* document = builder.document(name);
    if (!document)
        return nullptr;
    if (!document->node) {
        logError("layout {}:{}: holds no node", name, document->xml.RootElement()->GetLineNum());
        return nullptr;
    }
    // The root's percentages measure against the design size, as it has no parent yet.
    const RefPtr<Node> tree = builder.build(*document->node, *document, canvasSize());
    if (!tree || builder.failed())
        return nullptr;
    // Also serves as a check: a key that names an unknown node fails the load here and not when
    // the timeline is played.
    auto timelines = std::make_shared<const Timelines>(builder.timelines(*document, *tree));
    if (builder.failed())
        return nullptr;
    current.built.insert_or_assign(std::string(name), Built{tree, std::move(timelines)});
    return tree->clone();
}

// Starts the named timeline on a tree from loadLayout(). False, and logged, when the tree's layout
// has no such timeline. A loop never calls onEnd, nor does a timeline stopped early.
bool playTimeline(Node& root, std::string_view name, bool loop, std::function<void()> onEnd) {
    const Built* built = builtFor(root);
    const Timeline* timeline = nullptr;
    if (built) {
        const auto found = std::ranges::find(*built->timelines, name, &Timeline::name);
        timeline = found == built->timelines->end() ? nullptr : &*found;
    }
    if (!timeline) {
        logError("layout {} has no timeline \"{}\"", root.sourceName(), name);
        return false;
    }
    auto playing = std::make_shared<Playing>();
    playing->owner = built->timelines;
    playing->timeline = timeline;
    playing->loop = loop;
    playing->onEnd = std::move(onEnd);
    // Looked up once, at the start; renaming a node afterwards doesn't change what is moved. One
    // entry is added for each track, even when the node isn't found, to keep the indexes in step.
    for (const Track& track : timeline->tracks)
        playing->targets.emplace_back(findTarget(root, track.node));
    // Sets the opening values at once, so the tree isn't seen in its old state until the first
    // tick.
    apply(*playing, 0);
    const std::string key = std::string(kTimerPrefix).append(name);
    root.scheduleEveryFrame(key, [playing, key, root = &root](float elapsed) {
        const float duration = playing->timeline->duration;
        playing->time += elapsed;
        // Keeps what runs past the end: with duration 2, time 2.2 goes on at 0.2. A duration of 0
        // is left out, as fmod() by zero gives no number.
        if (playing->loop && duration > 0)
            playing->time = std::fmod(playing->time, duration);
        // Held to the duration, so a long last frame still lands exactly on the final values.
        apply(*playing, std::min(playing->time, duration));
        if (playing->loop || playing->time < duration)
            return;
        // Moved out first, because unscheduling may destroy this callback and what it captured.
        // The timer goes before onEnd runs, so that onEnd can play the same timeline again without
        // having it stopped right after.
        const auto onEnd = std::move(playing->onEnd);
        root->unschedule(key);
        if (onEnd)
            onEnd();
    });
    return true;
}

void stopTimeline(Node& root, std::string_view name) {
    root.unschedule(std::string(kTimerPrefix).append(name));
}

// Texts are resolved while a tree is built, so the built trees hold the old wording and are
// dropped. The parsed documents hold only keys and stay. Trees already given out keep their texts.
void setTextResolver(std::function<std::string(std::string_view key)> resolver) {
    LayoutLibrary& current = library();
    current.resolver = std::move(resolver);
    current.built.clear();
}

void registerLayoutElement(std::string_view element, ElementReader reader) {
    LayoutLibrary& current = library();
    current.readers.insert_or_assign(std::string(element), std::move(reader));
    // Trees made with the former reader must not be cloned any more; the next load builds them
    // anew from the parsed documents.
    current.built.clear();
}

// Marks the attribute as read even if its value turns out to be faulty, so that it is reported
// once for its value and not again as unknown. Null when it isn't given, which is no fault.
LayoutAttributes::Value* LayoutAttributes::take(std::string_view name) {
    const auto found = m_values.find(name);
    if (found == m_values.end())
        return nullptr;
    found->second.read = true;
    return &found->second;
}

void LayoutAttributes::fail(std::string_view name, std::string_view why) {
    m_failed = true;
    const auto found = m_values.find(name);
    // Without an entry there is no file or line to name.
    if (found == m_values.end()) {
        logError("layout: <{}> {} {}", m_element, name, why);
        return;
    }
    const Value& value = found->second;
    logError("layout {}:{}: <{}> {}=\"{}\" {}", value.file, value.line, m_element, name, value.text, why);
}

// Call it after the reader is done. It logs each attribute that nobody asked for, which is how a
// misspelt name comes to light.
bool LayoutAttributes::checkAllRead() {
    bool allRead = true;
    for (const auto& [name, value] : m_values) {
        if (value.read)
            continue;
        logError("layout {}:{}: <{}> has no attribute \"{}\"", value.file, value.line, m_element, name);
        allRead = false;
    }
    m_failed = m_failed || !allRead;
    return allRead;
}

std::optional<std::string> LayoutAttributes::string(std::string_view name) {
    const Value* value = take(name);
    return value ? std::optional(value->text) : std::nullopt;
}

// Text comes either plainly or through a key: for the name "text" the key is looked for in
// "textKey".
std::optional<std::string> LayoutAttributes::text(std::string_view name) {
    const std::string keyName = std::string(name) + "Key";
    // Both are taken before anything is decided, so that neither is left over for checkAllRead().
    std::optional<std::string> plain = string(name);
    const std::optional<std::string> key = string(keyName);
    if (plain && key)
        fail(keyName, fmt::format("and {} both give the text", name));
    if (!key)
        return plain;
    const auto& resolver = library().resolver;
    // Without a resolver the key itself is shown.
    return resolver ? resolver(*key) : *key;
}

std::optional<float> LayoutAttributes::number(std::string_view name) {
    const Value* value = take(name);
    if (!value)
        return std::nullopt;
    const auto number = parseNumber<float>(value->text);
    if (!number)
        fail(name, "is not a number");
    return number;
}

std::optional<int> LayoutAttributes::integer(std::string_view name) {
    const Value* value = take(name);
    if (!value)
        return std::nullopt;
    const auto number = parseNumber<int>(value->text);
    if (!number)
        fail(name, "is not a whole number");
    return number;
}

// Only the exact words "true" and "false" count; "1" or "True" is a fault.
std::optional<bool> LayoutAttributes::boolean(std::string_view name) {
    const Value* value = take(name);
    if (!value)
        return std::nullopt;
    if (value->text == "true")
        return true;
    if (value->text == "false")
        return false;
    fail(name, "is neither true nor false");
    return std::nullopt;
}

std::optional<Color> LayoutAttributes::color(std::string_view name) {
    const Value* value = take(name);
    if (!value)
        return std::nullopt;
    // Uses the scope of the file where the value was written, so a colour in an included style
    // means what it means there.
    const auto color = parseColor(value->text, value->scope);
    if (!color)
        fail(name, "is no colour of the palette nor a colour value");
    return color;
}

std::optional<Vec2> LayoutAttributes::pair(std::string_view name) {
    const Value* value = take(name);
    if (!value)
        return std::nullopt;
    const auto parts = split(value->text, ',');
    const auto x = parseNumber<float>(parts.front());
    // One number serves for both: "2" gives (2, 2). Three or more parts also land here and are
    // turned down below.
    const auto y = parts.size() == 2 ? parseNumber<float>(parts.back()) : x;
    if (parts.size() > 2 || !x || !y) {
        fail(name, "is not one number or two");
        return std::nullopt;
    }
    return Vec2{*x, *y};
}

// Reads points, a percentage of the whole, or a percentage with an offset: with a whole of 200,
// "50" is 50, "50%" is 100 and "50%-10" is 90.
std::optional<float> LayoutAttributes::coordinate(std::string_view part, float whole) {
    const std::size_t percent = part.find('%');
    if (percent == std::string_view::npos)
        return parseNumber<float>(part);
    const auto share = parseNumber<float>(part.substr(0, percent));
    const std::string_view rest = trimmed(part.substr(percent + 1));
    const auto offset = rest.empty() ? std::optional(0.0F) : parseNumber<float>(rest);
    // The offset needs its sign: "50%10" is refused, not taken as 50% and 10.
    if (!share || !offset || (!rest.empty() && rest.front() != '+' && rest.front() != '-'))
        return std::nullopt;
    return whole * *share / 100 + *offset;
}

std::optional<Vec2> LayoutAttributes::point(std::string_view name) {
    const Value* value = take(name);
    if (!value)
        return std::nullopt;
    const auto parts = split(value->text, ',');
    const auto x = parts.size() == 2 ? coordinate(parts[0], m_parent.width) : std::nullopt;
    const auto y = parts.size() == 2 ? coordinate(parts[1], m_parent.height) : std::nullopt;
    if (!x || !y) {
        fail(name, "is not two coordinates, each in points or in percent of the parent");
        return std::nullopt;
    }
    return Vec2{*x, *y};
}

// Reads like a point, so a size may be in percent of the parent too.
std::optional<Size> LayoutAttributes::size(std::string_view name) {
    const auto point = this->point(name);
    return point ? std::optional(Size{point->x, point->y}) : std::nullopt;
}

std::optional<Insets> LayoutAttributes::insets(std::string_view name) {
    const Value* value = take(name);
    if (!value)
        return std::nullopt;
    const auto parts = split(value->text, ',');
    std::vector<float> numbers;
    for (const std::string_view part : parts) {
        if (const auto number = parseNumber<float>(part))
            numbers.push_back(*number);
    }
    // A part that is no number was left out above, so the counts differ and the whole value is
    // refused.
    if (numbers.size() != parts.size() || (numbers.size() != 1 && numbers.size() != 4)) {
        fail(name, "is not one number or four (left, top, right, bottom)");
        return std::nullopt;
    }
    if (numbers.size() == 1)
        return Insets{numbers[0], numbers[0], numbers[0], numbers[0]};
    return Insets{numbers[0], numbers[1], numbers[2], numbers[3]};
}

}  // namespace engine
