#pragma once

#include <string_view>

#include "core/Zavolo.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widget.h"

namespace zavolo {

// Rows made after a hidden template of a layout file: a new layout of the template's size and ground colour, anchored
// at its lower left corner, holding copies of some of the template's named children in their places. The copies keep
// their looks but none of the template's handlers. GL thread only.
namespace template_row {

// Autoreleased.
Layout* create(const Node& shape);

// A copy of the template's child `name` added to `row`, shown; null (and reported) when the template lacks it.
Node* copyNode(Node& row, const Node& shape, std::string_view name);

template <class T>
T* copy(Node& row, const Node& shape, std::string_view name) {
    return dynamic_cast<T*>(copyNode(row, shape, name));
}

}  // namespace template_row
}  // namespace zavolo
