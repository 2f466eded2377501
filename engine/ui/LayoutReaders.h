#pragma once

#include <map>
#include <string>

#include "engine/ui/LayoutLoader.h"

namespace engine {

class Widget;

using ElementReaders = std::map<std::string, ElementReader, std::less<>>;

// The readers of the engine's own classes, which the layout loader starts with.
void addEngineElementReaders(ElementReaders& readers);

// What every node and every widget takes, for readers of other classes to call after their own attributes.
void readNode(Node& node, LayoutAttributes& attributes);
void readWidget(Widget& widget, LayoutAttributes& attributes);

}  // namespace engine
