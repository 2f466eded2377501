#include "core/view/OnOffSwitch.h"

#include "engine/ui/Switch.h"

namespace zavolo {
namespace {

constexpr const char* kSwitchOn = "res/ui/texasholdem/qucik_game_switch_on.png";
constexpr const char* kSwitchOff = "res/ui/texasholdem/qucik_game_switch_off.png";
constexpr const char* kSwitchThumb = "res/ui/texasholdem/qucik_game_switch_thumb.png";

}  // namespace

Switch* makeOnOffSwitch() {
    return make<Switch>(kSwitchOn, kSwitchOff, kSwitchThumb);
}

}  // namespace zavolo
