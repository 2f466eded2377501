/*
 * Sets type id 18; the text form is a fixed label without any table state.
 */
#include "protocol/records/GameScene.h"

namespace zavolo {

GameScene::GameScene() : GameDataBase(kType) {
    setGameCode(0);
}

std::string GameScene::getStringData() {
    return "Game Scene";
}

}  // namespace zavolo
