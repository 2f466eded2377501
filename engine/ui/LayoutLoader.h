#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/math/Geometry.h"
#include "engine/ui/Picture.h"

namespace engine {

class Node;

// Layout files: the looks of the screens, in an XML form of our own (docs/layouts.md). Each element is a node of
// the class it names; attributes give its place and looks, shared styles and a palette of named colours come from
// included files, and named timelines animate the nodes. A file is read and built once; each load hands out a
// fresh copy of what it built. GL thread only.

// A new tree built from the layout file `name` (such as "res/UIChatBox.csb"). Every node of it carries the name as
// its source, for messages about missing widgets. Null when the file is missing (reported as a missing "layout")
// or bad (an error naming the file and line).
Node* loadLayout(std::string_view name);

// Plays the timeline `name` of the layout that `root` was loaded from, on the nodes that it names below `root`.
// Playing it again starts it over; a looping one plays until stopped. `onEnd` comes when one that does not loop has
// played out. False, with an error, when the layout has no such timeline.
bool playTimeline(Node& root, std::string_view name, bool loop = false, std::function<void()> onEnd = {});
void stopTimeline(Node& root, std::string_view name);

// Where `textKey` (and `titleKey`, `placeholderKey`) attributes get their texts: the program's language table.
// Without one a key stands for itself. Setting it forgets the layouts built so far.
void setTextResolver(std::function<std::string(std::string_view key)> resolver);

struct LayoutScope;

// The attributes of one element, its styles' first, for the element readers. Each getter marks what it reads; an
// attribute that no reader reads, or a value that does not parse, fails the load with the file and line where it
// was written.
class LayoutAttributes {
public:
    struct Value {
        std::string text;
        std::string file;
        int line = 0;
        const LayoutScope* scope = nullptr;
        bool read = false;
    };

    LayoutAttributes(std::string element, Size parentSize) : m_element(std::move(element)), m_parent(parentSize) {}

    void set(const std::string& name, Value value) { m_values[name] = std::move(value); }
    bool has(std::string_view name) const { return m_values.contains(name); }
    const std::string& element() const { return m_element; }
    Size parentSize() const { return m_parent; }

    std::optional<std::string> string(std::string_view name);
    // `name`, or `nameKey` looked up by the text resolver.
    std::optional<std::string> text(std::string_view name);
    std::optional<float> number(std::string_view name);
    std::optional<int> integer(std::string_view name);
    std::optional<bool> boolean(std::string_view name);
    // "#rrggbb", "#rrggbbaa", "r,g,b", "r,g,b,a" or a name from the palette.
    std::optional<Color> color(std::string_view name);
    // "x,y", or one number for both.
    std::optional<Vec2> pair(std::string_view name);
    // "x,y" where each may be points, a percent of the parent's size, or a percent with an offset ("100%-88").
    std::optional<Vec2> point(std::string_view name);
    std::optional<Size> size(std::string_view name);
    // "left,top,right,bottom", or one number for all four.
    std::optional<Insets> insets(std::string_view name);
    template <class E>
    std::optional<E> choice(std::string_view name, std::initializer_list<std::pair<std::string_view, E>> choices);

    // Reports that the value of `name` is wrong; the load fails.
    void fail(std::string_view name, std::string_view why);
    // Reports every attribute that nobody read; false when there was one.
    bool checkAllRead();
    bool failed() const { return m_failed; }

private:
    Value* take(std::string_view name);
    std::optional<float> coordinate(std::string_view part, float whole);

    std::string m_element;
    Size m_parent;
    std::map<std::string, Value, std::less<>> m_values;
    bool m_failed = false;
};

template <class E>
std::optional<E> LayoutAttributes::choice(std::string_view name,
                                          std::initializer_list<std::pair<std::string_view, E>> choices) {
    const std::optional<std::string> word = string(name);
    if (!word)
        return std::nullopt;
    for (const auto& [choiceName, value] : choices) {
        if (choiceName == *word)
            return value;
    }
    fail(name, "is not one of the choices");
    return std::nullopt;
}

// How one element becomes a node: `make` builds it, `read` applies the attributes (the base class's reader first),
// and `adopt` takes a child built from a nested element; without one, the child is added as it is.
struct ElementReader {
    std::function<Node*()> make;
    std::function<void(Node& node, LayoutAttributes& attributes)> read;
    std::function<void(Node& parent, Node* child)> adopt;
};

// Adds or replaces the reader of an element; the engine's own classes are there from the start.
void registerLayoutElement(std::string_view element, ElementReader reader);

}  // namespace engine
