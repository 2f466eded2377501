#include "debug/Tour.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <ranges>
#include <vector>

#include "engine/Engine.h"
#include "engine/input/Touch.h"
#include "engine/io/Settings.h"
#include "engine/scene/Director.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "hall/ui/notices/UINoticeItem.h"

namespace zavolo {
namespace {

using namespace std::chrono_literals;

// A widget is tapped once it has kept its place for this many frames: panels slide and fade in.
constexpr int kSettleFrames = 12;
constexpr auto kStepLimit = 60s;
constexpr auto kRetryAfter = 3s;
// The hand: the computer players think, and the result shows for a few seconds.
constexpr auto kHandLimit = 180s;
constexpr int kFinger = 0;

Node* runningScene() {
    return director().runningScene();
}

// The shown node `name` in the nearest ancestor of `from` that holds one: a screen's own widget, not one of the same
// name on the screen below it.
Node* shownNear(Node* from, std::string_view name) {
    for (Node* scope = from; scope; scope = scope->parent()) {
        if (Node* found = Tour::shownNamed(*scope, name))
            return found;
    }
    return nullptr;
}

Node* shownInScene(std::string_view name) {
    Node* scene = runningScene();
    return scene ? Tour::shownNamed(*scene, name) : nullptr;
}

// Every shown node `name` below `root`, the topmost first.
void collectShown(Node& root, std::string_view name, std::vector<Node*>& found) {
    if (!root.isVisible())
        return;
    if (root.name() == name)
        found.push_back(&root);
    for (const RefPtr<Node>& child : std::views::reverse(root.children()))
        collectShown(*child, name, found);
}

std::vector<Node*> allShownInScene(std::string_view name) {
    std::vector<Node*> found;
    if (Node* scene = runningScene())
        collectShown(*scene, name, found);
    return found;
}

// The place of a free seat's chair, which takes the tap that sits down: a seat that shows the word "Sit". The seat
// shows its picture where its layout's own, hidden, stands.
Node* freeSeat() {
    for (Node* word : allShownInScene("txt_site_word")) {
        if (Node* chair = word->parent() ? word->parent()->descendantByName("img_site") : nullptr)
            return chair;
    }
    return nullptr;
}

bool showsANotice(Node& root) {
    if (!root.isVisible())
        return false;
    if (dynamic_cast<UINoticeItem*>(&root))
        return true;
    return std::ranges::any_of(root.children(), [](const RefPtr<Node>& child) { return showsANotice(*child); });
}

// The hall's game tab, once the hall has filled its first page: the stand-in's system messages come a moment after
// the sign-in, and the picture of the hall shows them.
Node* filledHallsGameTab() {
    Node* tab = shownInScene("chb_game");
    return tab && showsANotice(*runningScene()) ? tab : nullptr;
}

// A seat that shows what it won in the hand that has ended.
bool aSeatShowsItsWinnings() {
    return std::ranges::any_of(allShownInScene("txt_winscore"), [](Node* node) {
        const auto* won = dynamic_cast<Text*>(node);
        return won && won->string().starts_with('+');
    });
}

Tour::Mode modeNamed(const std::string& name, bool& known) {
    known = true;
    if (name == "play")
        return Tour::Mode::Play;
    if (name == "guide")
        return Tour::Mode::Guide;
    if (name == "launch")
        return Tour::Mode::Launch;
    known = false;
    return Tour::Mode::Play;
}

}  // namespace

std::unique_ptr<Tour> Tour::startIfAsked() {
    const std::string mode = settings().string(kModeSetting);
    if (mode.empty())
        return nullptr;
    bool known = false;
    const Mode chosen = modeNamed(mode, known);
    if (!known) {
        logError("tour: \"{}\" is no tour; the setting takes play, guide or launch", mode);
        return nullptr;
    }
    return std::unique_ptr<Tour>(new Tour(chosen, settings().string(kScreensSetting)));
}

Tour::Tour(Mode mode, std::string screens) : m_mode(mode), m_screens(std::move(screens)) {
    buildRoad();
    m_stepStart = std::chrono::steady_clock::now();
    scheduleEveryFrame("tour", [this](float) { onFrame(); });
}

Node* Tour::shownNamed(Node& root, std::string_view name) {
    std::vector<Node*> found;
    collectShown(root, name, found);
    return found.empty() ? nullptr : found.front();
}

void Tour::buildRoad() {
    const auto inScene = [](const char* name) { return [name] { return shownInScene(name); }; };
    const auto near = [](const char* marker, const char* name) {
        return [marker, name] { return shownNear(shownInScene(marker), name); };
    };
    m_road = {
        {"login", "the login screen, filled with the demonstration account: sign in", inScene("btn_login"), ""},
        {"hall", "the hall, its messages listed: open the game tab", filledHallsGameTab, ""},
        {"game-tab", "the game tab: create a table", inScene("btn_create"), ""},
        {"new-table", "the new table's form: name the table", inScene("txf_gamename"), kTableName},
        {"new-table-named", "the form, with the table named: create it", near("txf_gamename", "btn_start"), ""},
        {"waiting-room", "the waiting room: start the table", near("txt_verifycode", "btn_start"), ""},
        {"table", "the table, with the computer players seated: sit down", freeSeat, ""},
        {"buy-in", "the buy-in: take the chips offered", near("sld_buy_chip", "btn_ok"), ""},
        {"seated", "seated with chips: start the hand", near("btn_menu", "btn_start"), ""},
    };
}

void Tour::onFrame() {
    if (m_ended)
        return;
    if (m_pressing) {
        input::touchEnded(kFinger, m_pressPlace);
        m_pressing = false;
        return;
    }
    if (m_mode == Mode::Launch) {
        // The frame that showed the login screen at rest has been drawn by the time the next one steps.
        if (m_loginDrawn) {
            const auto since = std::chrono::system_clock::now().time_since_epoch();
            say(fmt::format("the login screen was drawn at {} µs since 1970",
                            std::chrono::duration_cast<std::chrono::microseconds>(since).count()));
            end(0);
            return;
        }
        m_loginDrawn = shownInScene("btn_login") && !director().isInTransition();
        return;
    }
    const auto limit = m_next < m_road.size() ? kStepLimit : kHandLimit;
    if (std::chrono::steady_clock::now() - m_stepStart > limit) {
        fail(m_next < m_road.size() ? "nothing to tap showed up for the step \"" + m_road[m_next].picture + "\""
                                    : "the hand did not come to its end");
        return;
    }
    if (m_next < m_road.size())
        seek(m_road[m_next]);
    else
        playHand();
}

void Tour::seek(const Step& step) {
    if (m_tapped) {
        finishStep(step);
        return;
    }
    Node* target = step.target();
    if (!target || !isSettled(*target))
        return;
    if (!m_retrying) {
        savePicture(step.picture);
        say(fmt::format("{}/{} {}", m_next + 1, m_road.size() + 1, step.says));
    }
    tap(*target);
    m_tapped = true;
    m_tapTime = std::chrono::steady_clock::now();
}

// After the tap, the step is done once its widget has gone or the next step's has come; or, with a field, once the
// field shows what was typed into it. A tap that took no effect, as on a panel still closing over the widget, is
// tried again, as a player would.
void Tour::finishStep(const Step& step) {
    if (!step.typed.empty()) {
        const auto* field = dynamic_cast<TextField*>(m_watched);
        if (field && field->string() == step.typed) {
            nextStep();
            return;
        }
        // The field takes the keyboard as the finger lifts.
        if (!m_typed && (m_mode == Mode::Guide || input::keyboardTarget())) {
            if (m_mode == Mode::Guide)
                say(fmt::format("type {}", step.typed));
            else
                input::text(step.typed);
            m_typed = true;
        }
    } else if (step.target() != m_watched || (m_next + 1 < m_road.size() && m_road[m_next + 1].target())) {
        nextStep();
        return;
    }
    if (std::chrono::steady_clock::now() - m_tapTime > kRetryAfter) {
        m_tapped = false;
        m_typed = false;
        m_retrying = true;
        m_stillFrames = 0;
    }
}

void Tour::nextStep() {
    m_tapped = false;
    m_typed = false;
    m_retrying = false;
    m_watched = nullptr;
    m_stillFrames = 0;
    ++m_next;
    m_stepStart = std::chrono::steady_clock::now();
}

void Tour::playHand() {
    if (aSeatShowsItsWinnings()) {
        savePicture("hand-end");
        say(fmt::format("{}/{} the hand has ended, after {} of our turns: a seat shows what it won", m_road.size() + 1,
                        m_road.size() + 1, m_turnsPlayed));
        end(0);
        return;
    }
    // Check or call, each time the action bar asks; the bar goes once the action has gone.
    Node* follow = shownInScene("btn_follow");
    if (!follow) {
        m_tapped = false;
        return;
    }
    if (m_tapped || !isSettled(*follow))
        return;
    ++m_turnsPlayed;
    savePicture(fmt::format("turn-{}", m_turnsPlayed));
    say(fmt::format("our turn ({}): check or call", m_turnsPlayed));
    tap(*follow);
    m_tapped = true;
}

bool Tour::isSettled(Node& target) {
    const Vec2 place = target.worldBox().centre();
    if (&target != m_watched || place != m_lastPlace || director().isInTransition()) {
        m_watched = &target;
        m_lastPlace = place;
        m_stillFrames = 0;
        return false;
    }
    return ++m_stillFrames >= kSettleFrames;
}

void Tour::tap(Node& target) {
    const Vec2 place = target.worldBox().centre();
    if (m_mode == Mode::Guide) {
        const Vec2 pixel = director().designToWindow(place);
        say(fmt::format("tap {} {}", static_cast<int>(pixel.x), static_cast<int>(pixel.y)));
        return;
    }
    input::touchBegan(kFinger, place);
    m_pressPlace = place;
    m_pressing = true;
}

void Tour::say(const std::string& line) const {
    std::fputs(("tour: " + line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

void Tour::savePicture(const std::string& name) {
    if (m_screens.empty())
        return;
    std::error_code ignored;
    std::filesystem::create_directories(m_screens, ignored);
    const std::string path = fmt::format("{}/tour-{:02}-{}.png", m_screens, m_pictures + 1, name);
    if (window::saveFrame(path))
        ++m_pictures;
}

void Tour::fail(const std::string& why) {
    savePicture("stuck");
    say("FAILED: " + why);
    end(1);
}

void Tour::end(int status) {
    m_ended = true;
    requestQuit(status);
}

}  // namespace zavolo
