#include "core/view/RowTemplate.h"

#include "engine/ui/Layout.h"
#include "engine/ui/LayoutLoader.h"

namespace zavolo {
namespace {

Layout* emptyRow(Size size) {
    auto* row = make<Layout>();
    row->setAnchor({0, 0});
    row->setContentSize(size);
    return row;
}

}  // namespace

Layout* RowTemplate::fromTemplate(const Widget& templ) {
    Layout* row = emptyRow(templ.contentSize());
    row->setSourceName(templ.sourceName());
    for (const RefPtr<Node>& widget : templ.children()) {
        if (!widget->name().empty())
            row->addChild(widget->clone(), widget->z());
    }
    return row;
}

Layout* RowTemplate::fromFile(std::string_view file) {
    Node* tree = loadLayout(file);
    if (!tree)
        return nullptr;
    Layout* row = emptyRow(tree->contentSize());
    row->setSourceName(file);
    row->addChild(tree);
    return row;
}

Layout* RowTemplate::emptyLike(const Node& templ) {
    Layout* row = emptyRow(templ.contentSize());
    if (const auto* layout = dynamic_cast<const Layout*>(&templ)) {
        if (const auto colour = layout->backgroundColor())
            row->setBackgroundColor(*colour);
    }
    return row;
}

Node* RowTemplate::cloneChild(Node& row, const Node& templ, std::string_view name) {
    const Node* original = child<Node>(templ, name);
    if (!original)
        return nullptr;
    Node* copy = original->clone();
    copy->setVisible(true);
    row.addChild(copy);
    return copy;
}

void RowTemplate::setRecord(Widget& button, void* record) {
    button.setUserData(record);
}

void* RowTemplate::recordOf(const Widget& button) {
    return button.userData();
}

}  // namespace zavolo
