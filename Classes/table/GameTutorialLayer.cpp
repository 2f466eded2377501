/*
 * Defines the defaulted constructor and destructor of an otherwise empty layer.
 */
#include "table/GameTutorialLayer.h"

namespace zavolo {

GameTutorialLayer::GameTutorialLayer() = default;

GameTutorialLayer::~GameTutorialLayer() = default;

}  // namespace zavolo
