#pragma once

#include <initializer_list>
#include <string_view>

#include "core/Zavolo.h"

namespace engine {
class Layout;
class ListView;
class Node;
}  // namespace engine

namespace zavolo {
class IconView;
}  // namespace zavolo

namespace zavolo::panel_rows {

// A vertical list that fills `area`, for the rows of a panel.
ListView* makeList(Layout& area);

// A new row of the size of `pattern`, holding copies of the pattern's children of those names, in that order. The
// pattern itself is never shown; a missing child is reported and left out.
Layout* copyRow(const Layout& pattern, std::initializer_list<std::string_view> names);

// An avatar of the default picture in the place of `place`, at its size; the place itself is left as it is.
IconView* avatarAt(const Node& place);

}  // namespace zavolo::panel_rows
