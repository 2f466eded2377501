#pragma once

#include <string_view>

#include "core/Zavolo.h"

namespace engine {
class Layout;
class Node;
class Widget;
}  // namespace engine

namespace zavolo {

// How a list makes its rows, in one of two ways. From a template: a hidden layout of the list's own file, whose
// named children each row copies into a new layout of the template's size, shown. From a file: the row's own layout
// file, wrapped in an empty layout of its size. Either way the row anchors at its lower left corner, as list items
// do, and its button carries the row's record (a plain pointer; the store that made the record owns it). GL thread
// only.
class RowTemplate {
public:
    RowTemplate() = delete;

    // A new autoreleased row holding copies of the named children of `templ`.
    static Layout* fromTemplate(const Widget& templ);
    // A new autoreleased row holding the tree of the layout file `file`; null when the file gives none.
    static Layout* fromFile(std::string_view file);
    // A new autoreleased empty row of the size of `templ`, and of its ground colour when it is a layout with one, for
    // rows that take only some of a template's children.
    static Layout* emptyLike(const Node& templ);

    // Adds to `row` a shown copy of the child `name` of `templ`, for rows that take only some of a template's
    // children or arrange them in their own order; null when the template has no such child.
    static Node* cloneChild(Node& row, const Node& templ, std::string_view name);
    template <class T>
    static T* clone(Node& row, const Node& templ, std::string_view name) {
        return dynamic_cast<T*>(cloneChild(row, templ, name));
    }

    // Puts `record` on the row's button, and reads it back.
    static void setRecord(Widget& button, void* record);
    template <class T>
    static T* record(const Widget& button) {
        return static_cast<T*>(recordOf(button));
    }

private:
    static void* recordOf(const Widget& button);
};

}  // namespace zavolo
