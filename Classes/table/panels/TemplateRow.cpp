/*
 * Builds a row in two steps: create makes the empty ground, then copyNode fills it with clones of
 * the template's children.
 */
#include "table/panels/TemplateRow.h"

namespace zavolo::template_row {

Layout* create(const Node& shape) {
    auto* row = make<Layout>();
    row->setAnchor({0, 0});
    row->setContentSize(shape.contentSize());
    // Only a Layout has a ground colour; another kind of node lends just its size.
    if (const auto* layout = dynamic_cast<const Layout*>(&shape)) {
        if (const auto colour = layout->backgroundColor())
            row->setBackgroundColor(*colour);
    }
    return row;
}

Node* copyNode(Node& row, const Node& shape, std::string_view name) {
    Node* original = child<Node>(shape, name);
    if (!original)
        return nullptr;
    Node* copy = original->clone();
    copy->setVisible(true);
    row.addChild(copy);
    return copy;
}

}  // namespace zavolo::template_row
