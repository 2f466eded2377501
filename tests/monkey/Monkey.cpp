// A seeded monkey: a random stream of taps, drags, typing and Back through the engine's input, into a client signed in
// at a stand-in program of its own, with every screen built as the program builds it. Now and then it opens a view by
// name or creates a table and enters it. After every event it checks what must always hold.
//
//     monkey [--events N] [--seed S] [--last N] [gtest flags]
//
// The same seed makes the same choices; what the servers answer in real time can still lead a run elsewhere. A failure
// prints the seed and the last events before it.

#include <fmt/format.h>
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/common_interface_defs.h>
#define ZAVOLO_MONKEY_SANITIZED 1
#endif
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/Languages.h"
#include "core/view/Loading.h"
#include "core/view/MessageBox.h"
#include "core/view/ViewData.h"
#include "core/view/ViewFactory.h"
#include "debug/Tour.h"
#include "engine/base/Clock.h"
#include "engine/scene/Director.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Widget.h"
#include "hall/ui/lobby/create/UITexasHoldemConfig.h"
#include "hall/ui/lobby/waiting/UIPrepareGame.h"
#include "protocol/table/GameFactory.h"
#include "table/TexasHoldemView.h"
#include "tests/journeys/StandInJourney.h"
#include "tests/support/RecordingCanvas.h"
#include "tests/support/SanitizerOptions.h"

namespace zavolo {
namespace {

struct Run {
    long events = 3000;
    unsigned seed = 1;
    std::size_t last = 40;
};
Run run;

// What a person may type: plain words, other scripts, emoji, characters that mean something to URLs, XML and SQL,
// and very long strings.
const std::vector<std::string> kWords = {"hello",       "Ada",
                                         "13800000001", "zavolo",
                                         "0",           "-1",
                                         "999999",      "123456",
                                         "中文测试",    "德州扑克俱乐部",
                                         "😀🃏♠️♥️",      "👨‍👩‍👧‍👦",
                                         "&",           "%",
                                         "%s%n%d",      "\"",
                                         "'",           "'; DROP TABLE users; --",
                                         "<b>x</b>",    "a&b=c%20d",
                                         "\\",          " ",
                                         "\t",          "e\u0301",
                                         "\u202Eabc",   "ﷺ",
                                         "𝔘𝔫𝔦𝔠𝔬𝔡𝔢"};

std::string randomText(std::mt19937& random) {
    std::uniform_int_distribution<int> pick(0, 9);
    switch (pick(random)) {
        case 0: {  // Very long.
            std::string text;
            const std::string& word = kWords[random() % kWords.size()];
            const int times = 50 + static_cast<int>(random() % 400);
            for (int i = 0; i < times; ++i)
                text += word;
            return text;
        }
        case 1: {  // Random printable ASCII.
            std::string text;
            const int length = 1 + static_cast<int>(random() % 24);
            for (int i = 0; i < length; ++i)
                text += static_cast<char>(' ' + random() % 95);
            return text;
        }
        default:
            return kWords[random() % kWords.size()];
    }
}

std::string shortened(const std::string& text) {
    if (text.size() <= 24)
        return text;
    return fmt::format("{}... ({} bytes)", text.substr(0, 16), text.size());
}

// Every shown node below `root` that a finger could press: one with a touch listener that is on, its centre on the
// screen and inside the lists that clip it.
std::vector<Node*> touchables(Node* root) {
    std::vector<Node*> shown;
    Node::collectShown(root, shown);
    const Rect screen{director().visibleOrigin(), director().visibleSize()};
    std::erase_if(shown, [&](Node* node) {
        const Vec2 centre = node->worldBox().centre();
        if (!screen.contains(centre) || !node->isInsideClips(centre))
            return true;
        const auto* widget = dynamic_cast<Widget*>(node);
        if (widget && (!widget->isTouchEnabled() || !widget->isEnabled()))
            return true;
        return std::ranges::none_of(node->touchListeners(), [](const auto& listener) { return listener->enabled; });
    });
    return shown;
}

// Whether a widget drawn over `node` takes a touch at its centre, as a panel opened over another does.
bool isCovered(Node& node, Node* root) {
    std::vector<Node*> shown;
    Node::collectShown(root, shown);
    const auto at = std::ranges::find(shown, &node);
    if (at == shown.end())
        return true;
    const Vec2 centre = node.worldBox().centre();
    return std::any_of(at + 1, shown.end(), [&](Node* above) {
        for (const Node* parent = above; parent; parent = parent->parent()) {
            if (parent == &node)
                return false;
        }
        const auto* widget = dynamic_cast<Widget*>(above);
        return widget && widget->isTouchEnabled() && widget->swallowsTouches() && above->worldBox().contains(centre) &&
               above->isInsideClips(centre);
    });
}

// The back arrows and words of the top bars and panels, which leave the screen or close the panel, and the closing
// buttons of panels and boxes.
bool leavesTheScreen(const Node* node) {
    return node->name() == "btnBack" || node->name() == "btn_back" || node->name() == "item_back";
}
bool isBackControl(const Node* node) {
    return leavesTheScreen(node) || node->name() == "btn_close" || node->name() == "btn_cancle";
}

class Monkey;
Monkey* running = nullptr;

class Monkey : public StandInJourney {
protected:
    Monkey() : StandInJourney({}), m_random(run.seed) {
        // The stand-in dates what it tells from when it started; the client's clock starts there too.
        Clock::setManual(std::chrono::system_clock::now());
        m_start = Clock::now();
        GameFactory::getInstance()->setGameScreens(
            {.tableView = [](GameConfig* config) -> ViewBase* { return TexasHoldemView::create(config); },
             .configForm = [](GameConfig::CreateType type, int fromID, std::string fromName) -> UIBase* {
                 return UITexasHoldemConfig::create(type, fromID, std::move(fromName));
             },
             .waitingRoomPanel = [](GameConfig* config) -> UIBase* { return UIPrepareGame::create(config); }});
        for (const std::string_view name : ViewFactory::viewNames())
            m_viewNames.emplace_back(name);
        running = this;
#ifdef ZAVOLO_MONKEY_SANITIZED
        __sanitizer_set_death_callback([] {
            if (running)
                running->printHistory();
        });
#endif
    }
    ~Monkey() override {
        running = nullptr;
        if (HasFatalFailure())
            printHistory();
    }

    // The stand-in's clock keeps pace with the client's, so that its tables and computer players move on.
    void beforeFrame(float elapsed) override {
        StandInJourney::beforeFrame(elapsed);
        m_sinceSync += elapsed;
        if (m_sinceSync < 0.5F || !m_started)
            return;
        m_sinceSync = 0;
        standIn.setClock(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - m_start).count() + 1000);
    }

public:
    void printHistory() const {
        std::fprintf(stderr, "monkey: seed %u, %ld events asked, at event %ld; the last %zu events:\n", run.seed,
                     run.events, m_event, m_history.size());
        for (const std::string& line : m_history)
            std::fprintf(stderr, "  %s\n", line.c_str());
        std::fprintf(stderr, "monkey: views open: %s\n",
                     fmt::format("{}", fmt::join(views().GetViewNames(), " > ")).c_str());
        std::fprintf(stderr, "monkey: %s\n", reachedScreens().c_str());
    }
    // The client's own log since it was last read, with the monkey's events among its lines.
    void printClientLog() const {
        const std::vector<std::string> lines = logLines();
        const std::size_t first = lines.size() > kClientLogLines ? lines.size() - kClientLogLines : 0;
        std::fprintf(stderr, "monkey: the client's last %zu log lines:\n", lines.size() - first);
        for (std::size_t line = first; line < lines.size(); ++line)
            std::fprintf(stderr, "  | %s\n", lines[line].c_str());
    }
    std::string reachedScreens() const {
        std::string reached;
        for (const auto& [screen, events] : m_reached)
            reached += fmt::format("{}{} {}", reached.empty() ? "" : ", ", screen, events);
        return fmt::format("{} screens reached, with the events on each: {}", m_reached.size(), reached);
    }

protected:
    void note(const std::string& what) {
        m_history.push_back(fmt::format("#{} [{}] {}", m_event, topName(), what));
        logInfo("monkey: {}", m_history.back());
        if (m_history.size() > run.last)
            m_history.pop_front();
    }
    static std::string topName() {
        const auto names = views().GetViewNames();
        return names.empty() ? "(none)" : names.back();
    }
    // The screen on top: its view, or the running scene while no view is open.
    static Node* top() {
        ViewBase* view = views().GetCurrentView();
        return view ? static_cast<Node*>(view) : director().runningScene();
    }
    template <typename T>
    T pick(const std::vector<T>& from) {
        return from[m_random() % from.size()];
    }
    float uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(m_random); }
    Vec2 randomPoint() {
        const Vec2 origin = director().visibleOrigin();
        const Size size = director().visibleSize();
        return {origin.x + uniform(0, size.width), origin.y + uniform(0, size.height)};
    }
    // Whether the hall is the bottom of the stack, as it is from the sign-in to the sign-out.
    static bool signedIn() {
        const auto names = views().GetViewNames();
        return !names.empty() && names.front() == "MainView";
    }
    // Opens `name` as the program does: back to it when it is open, else on top; the launch, login and hall screens
    // as the only one.
    static void open(const std::string& name, float seconds = 0.35F) {
        const auto names = views().GetViewNames();
        const bool isOpen = std::ranges::find(names, name) != names.end();
        const bool isRoot = name == "LoginView" || name == "MainView" || name == "LoadingView";
        views().GotoView(name, isRoot && !isOpen ? ViewManager::ToRoot : ViewManager::TreeLevel, ViewManager::Default,
                         seconds);
    }

    void playOne() {
        const int roll = static_cast<int>(m_random() % 100);
        if (roll < 40)
            tapTouchable();
        else if (roll < 52)
            tapPoint(randomPoint());
        else if (roll < 64)
            dragSomewhere();
        else if (roll < 76)
            typeSomething();
        else if (roll < 84)
            back();
        else if (roll < 90)
            waitAWhile();
        else if (roll < 97)
            openAView();
        else
            enterATable();
    }

    void tapPoint(Vec2 point) {
        note(fmt::format("tap ({:.0f}, {:.0f})", point.x, point.y));
        tapAt(point);
    }
    void tapTouchable() {
        const auto found = touchables(top());
        if (found.empty()) {
            tapPoint(randomPoint());
            return;
        }
        Node* node = pick(found);
        const Rect box = node->worldBox();
        const Vec2 point{box.origin.x + uniform(0.2F, 0.8F) * box.size.width,
                         box.origin.y + uniform(0.2F, 0.8F) * box.size.height};
        note(fmt::format("tap \"{}\" at ({:.0f}, {:.0f})", node->name(), point.x, point.y));
        tapAt(point);
    }
    void dragSomewhere() {
        const Vec2 from = randomPoint();
        const bool scroll = m_random() % 3 != 0;
        const float length = uniform(-700, 700);
        const Vec2 to = scroll ? Vec2{from.x, from.y + length} : Vec2{from.x + length, from.y};
        const int steps = 2 + static_cast<int>(m_random() % 12);
        note(fmt::format("{} ({:.0f}, {:.0f}) to ({:.0f}, {:.0f}) in {}", scroll ? "scroll" : "swipe", from.x, from.y,
                         to.x, to.y, steps));
        drag(from, to, steps);
    }
    void typeSomething() {
        if (!input::keyboardTarget()) {
            std::vector<Node*> fields = touchables(top());
            std::erase_if(fields, [](Node* node) { return !dynamic_cast<TextField*>(node); });
            if (fields.empty()) {
                tapTouchable();
                return;
            }
            Node* field = pick(fields);
            note(fmt::format("tap the field \"{}\"", field->name()));
            tapAt(field->worldBox().centre());
            if (!input::keyboardTarget())
                return;
        }
        const int roll = static_cast<int>(m_random() % 10);
        if (roll < 7) {
            const std::string text = randomText(m_random);
            note(fmt::format("type \"{}\"", shortened(text)));
            type(text);
        } else if (roll < 9) {
            const int times = 1 + static_cast<int>(m_random() % 30);
            note(fmt::format("backspace {}", times));
            backspace(times);
        } else {
            note("Enter");
            press(Key::Enter);
        }
    }
    void back() {
        std::vector<Node*> controls = touchables(top());
        std::erase_if(controls, [](Node* node) { return !isBackControl(node); });
        if (controls.empty() || m_random() % 3 == 0) {
            note("the Back key");
            press(Key::Back);
            return;
        }
        Node* control = pick(controls);
        note(fmt::format("tap the back control \"{}\"", control->name()));
        const RefPtr<ViewBase> screen = views().GetCurrentView();
        const std::string key = topName() + " " + control->name();
        // The loading indicator takes every touch until what it waits for comes or it times out, and a panel that
        // slides in or out may let a touch pass.
        const bool checks = leavesTheScreen(control) && !director().isInTransition() && !Loading::IsShow() &&
                            !isMoving(*control) && !isCovered(*control, top()) && signedIn() && !m_stayed.contains(key);
        // Held before the tap: a panel that closes at once takes its back control with it.
        const RefPtr<Node> tapped = control;
        tapAt(control->worldBox().centre());
        if (!checks)
            return;
        // It leaves the screen or closes the panel it is on, or asks first; leaving a table waits for the server.
        const auto left = [&] {
            const Rect onScreen{director().visibleOrigin(), director().visibleSize()};
            return views().GetCurrentView() != screen.get() || !tapped->isRunning() || !tapped->isShown() ||
                   !onScreen.contains(tapped->worldBox().centre()) || !shownMessage().empty();
        };
        if (!keepPaceUntil(left, 1, 5)) {
            m_stayed.insert(key);
            ADD_FAILURE() << "event " << m_event << ": " << key << " neither leaves the screen nor closes its panel";
            printHistory();
            saveScreen(fmt::format("monkey-{}-{}", run.seed, m_event));
        }
    }
    void waitAWhile() {
        const float seconds = uniform(0.1F, 4);
        note(fmt::format("wait {:.1f} s", seconds));
        advance(seconds);
    }
    void openAView() {
        const std::string name = pick(m_viewNames);
        note(fmt::format("open the view \"{}\"", name));
        open(name);
        step();
    }

    // Waits for the shown node that `find` finds at rest on the top screen, and taps it; false when none came. What
    // comes from the server is waited for with the clock keeping pace with real time.
    bool tapWhenShown(const std::function<Node*()>& find, const char* what, bool fromTheServer = false) {
        Node* found = nullptr;
        const auto shownAtRest = [&] {
            found = director().isInTransition() ? nullptr : find();
            return found != nullptr;
        };
        const bool shown = fromTheServer ? keepPaceUntil(shownAtRest, 2, 8) : advanceUntil(shownAtRest, 2);
        if (!shown) {
            note(fmt::format("the table trip found no {}", what));
            return false;
        }
        note(fmt::format("tap {} \"{}\"", what, found->name()));
        tapAt(found->worldBox().centre());
        return true;
    }
    static std::function<Node*()> shownOnTop(const char* name) {
        return [name] { return top() ? Tour::shownNamed(*top(), name) : nullptr; };
    }
    // Creates a table in the hall, starts it from the waiting room and takes a seat, as a player would.
    void enterATable() {
        if (!signedIn()) {
            openAView();
            return;
        }
        note("the table trip: to the hall's game tab");
        open("MainView");
        settle();
        if (!tapWhenShown(shownOnTop("chb_game"), "the game tab") ||
            !tapWhenShown(shownOnTop("btn_create"), "the create button") ||
            !tapWhenShown(shownOnTop("txf_gamename"), "the table's name field"))
            return;
        type(fmt::format("Monkey {}", m_event));
        const auto near = [](const char* marker, const char* name) {
            return [marker, name]() -> Node* {
                for (Node* scope = shownOnTop(marker)(); scope; scope = scope->parent()) {
                    if (Node* found = Tour::shownNamed(*scope, name))
                        return found;
                }
                return nullptr;
            };
        };
        if (!tapWhenShown(near("txf_gamename", "btn_start"), "the form's start") ||
            !tapWhenShown(near("txt_verifycode", "btn_start"), "the waiting room's start", true))
            return;
        const auto freeSeat = [] {
            std::vector<Node*> shown;
            Node::collectShown(top(), shown);
            for (Node* node : shown) {
                if (node->name() == "txt_site_word" && node->parent())
                    if (Node* chair = node->parent()->descendantByName("img_site"))
                        return chair;
            }
            return static_cast<Node*>(nullptr);
        };
        if (!tapWhenShown(freeSeat, "a free seat", true) ||
            !tapWhenShown(near("sld_buy_chip", "btn_ok"), "the buy-in's take"))
            return;
        (void)tapWhenShown(near("btn_menu", "btn_start"), "the table's start", true);
    }

    // The text of the message box over the top view, or "" when none shows.
    static std::string shownMessage() {
        ViewBase* view = views().GetCurrentView();
        Node* box = view ? view->childByName(MessageBox::kKey) : nullptr;
        auto* content = box ? dynamic_cast<Text*>(box->descendantByName("txt_content")) : nullptr;
        return content ? content->string() : "";
    }
    // What the running scene holds, for a failure's message.
    static std::string describeStage() {
        std::string what;
        for (const RefPtr<Node>& child : director().runningScene()->children()) {
            const Node& node = *child;
            what += fmt::format("{} \"{}\" ", typeid(node).name(), node.name());
        }
        return what;
    }
    static bool isOnStage(Node& view) {
        Node* scene = &view;
        while (scene->parent())
            scene = scene->parent();
        return scene == director().runningScene() && view.isRunning();
    }

    // What must hold after every event: "" when it does, else what does not.
    std::string fault() {
        const auto names = views().GetViewNames();
        if (names.empty())
            return "the view stack is empty";
        ++m_reached[names.back()];
        if (director().sceneCount() != static_cast<int>(names.size()))
            return fmt::format("the engine has {} scenes for the views {}", director().sceneCount(),
                               fmt::join(names, " > "));
        // A change of scene asked for in this frame shows in the next.
        if (!director().isInTransition() && !isOnStage(*views().GetCurrentView()))
            step();
        if (director().isInTransition()) {
            if (++m_transitionFrames > 600)
                return "a transition has not ended";
        } else {
            m_transitionFrames = 0;
            if (!isOnStage(*views().GetCurrentView()))
                return fmt::format("the top view {} is not on stage; the stage shows {}", names.back(),
                                   describeStage());
        }
        RecordingCanvas canvas;
        canvas.drawTree(*director().runningScene());
        if (canvas.drawCount() == 0)
            return "the frame draws nothing";
        if (!canvas.isBalanced())
            return "the frame leaves clips or layers open";
        const auto now = Clock::now();
        if (now <= m_lastTime)
            return "the clock stood still";
        m_lastTime = now;
        m_loadingEvents = Loading::IsShow() ? m_loadingEvents + 1 : 0;
        if (m_loadingEvents > 400)
            return "the loading indicator stays";
        return "";
    }

    // Whether the node or a parent of it runs an action: a panel that slides or fades in or out.
    static bool isMoving(const Node& node) {
        for (const Node* at = &node; at; at = at->parent()) {
            if (at->runningActionCount() > 0)
                return true;
        }
        return false;
    }

    // A shown label of the top screen whose text runs off: past the screen's side, or out of the box it wraps in.
    // Each is told once, by the screen and the label's name; "" when none does.
    std::string textRunningOff() {
        std::vector<Node*> shown;
        Node::collectShown(top(), shown);
        const Rect screen{director().visibleOrigin(), director().visibleSize()};
        for (Node* node : shown) {
            const auto* label = dynamic_cast<Text*>(node);
            if (!label || label->string().empty())
                continue;
            const Rect box = label->worldBox();
            const Vec2 centre = box.centre();
            if (!screen.contains(centre) || !label->isInsideClips(centre) || isMoving(*label))
                continue;
            std::string how;
            if ((box.origin.x < screen.origin.x - 1 && label->isInsideClips({box.origin.x + 1, centre.y})) ||
                (box.origin.x + box.size.width > screen.origin.x + screen.size.width + 1 &&
                 label->isInsideClips({box.origin.x + box.size.width - 1, centre.y})))
                how = "past the side of the screen";
            else if (label->hasFixedSize() &&
                     label->textSize().height > label->contentSize().height + label->fontSize())
                how = fmt::format("out of its box ({:.0f} of {:.0f} points high)", label->textSize().height,
                                  label->contentSize().height);
            if (how.empty())
                continue;
            const std::string key = topName() + " " + label->name();
            if (!m_ranOff.insert(key).second)
                continue;
            return fmt::format("the text \"{}\" of \"{}\" runs {}", shortened(label->string()), label->name(), how);
        }
        return "";
    }

    // After a fault the run goes on from the login screen, the only view, and signs in again.
    void recover() {
        m_loadingEvents = 0;
        m_transitionFrames = 0;
        const auto names = views().GetViewNames();
        for (const char* root : {"LoginView", "LoadingView"}) {
            if (std::ranges::find(names, root) == names.end()) {
                note(fmt::format("recover: {} as the only view", root));
                views().GotoView(root, ViewManager::ToRoot, ViewManager::Default, 0);
                break;
            }
        }
        settle();
        m_outside = kOutsideEvents;
    }

    // Closes the message boxes over the top view with their first button; false when one stays.
    bool closeMessages() {
        for (int boxes = 0; boxes < 5 && !shownMessage().empty(); ++boxes) {
            Node* box = views().GetCurrentView()->childByName(MessageBox::kKey);
            Node* button = nullptr;
            for (const char* name : {"btn_center", "btn_cancle", "btn_ok"}) {
                if (!button)
                    button = Tour::shownNamed(*box, name);
            }
            if (!button)
                return false;
            tapAt(button->worldBox().centre());
            settle();
        }
        return shownMessage().empty();
    }

    // Signs in again when the monkey has signed out or left the hall for the login screens for long; "" when it
    // has, or need not, else what went wrong.
    std::string keepSignedIn() {
        m_outside = signedIn() ? 0 : m_outside + 1;
        if (m_outside < kOutsideEvents || director().isInTransition())
            return "";
        m_outside = 0;
        note("sign in again");
        open("LoginView", 0);
        if (!waitForView("LoginView"))
            return "the login screen does not open";
        if (!keepPaceUntil([] { return !Loading::IsShow(); }))
            return "the login screen stays loading";
        // The sign-in that the monkey started may just have ended, or have failed with a message that covers the form.
        if (!views().IsCurrentView("LoginView"))
            return "";
        if (!closeMessages())
            return fmt::format("the message \"{}\" does not close", shownMessage());
        // The monkey may have picked another dialling code; the picker hands 86 back.
        views().GotoView("TelephoneCodeView", ViewManager::Default, 0);
        if (!waitForView("TelephoneCodeView"))
            return "the dialling codes do not open";
        auto* china = make<ViewData>();
        china->setInt("Code", 86);
        views().Back(china, ViewManager::Default, 0);
        if (!waitForView("LoginView"))
            return "the dialling codes do not go back to the login screen";
        fill("txf_phone", kAdaNumber);
        fill("txf_password", "zavolo");
        tap("btn_login");
        if (!keepPaceUntil([] { return signedIn() && views().IsCurrentView("MainView"); }))
            return fmt::format("signing in again does not reach the hall; the views are {}, the message \"{}\"",
                               fmt::join(views().GetViewNames(), " > "), shownMessage());
        settle();
        return "";
    }

    // The client's log is read and let go every so many events, so that a long run does not keep all of it: a
    // missing layout, widget, picture, sound or text is a fault, and each other error is counted.
    std::string readLog() {
        std::string missing;
        for (const std::string& line : logLines()) {
            if (!line.starts_with("[error]"))
                continue;
            if (line.starts_with(kMissingPrefix) && !m_errors.contains(line))
                missing += (missing.empty() ? "" : "; ") + line;
            ++m_errors[line.size() > 160 ? line.substr(0, 160) + "..." : line];
        }
        clearLog();
        return missing;
    }

    static constexpr int kLogEvents = 500;
    static constexpr std::size_t kClientLogLines = 150;
    static constexpr const char* kAdaNumber = "13800000001";
    static constexpr int kOutsideEvents = 60;
    // A run that keeps failing stops.
    static constexpr int kFaultLimit = 25;

    void play() {
        signIn(kAdaNumber);
        m_started = true;
        m_lastTime = Clock::now();
        const auto began = std::chrono::steady_clock::now();
        int faults = 0;
        for (m_event = 0; m_event < run.events && faults < kFaultLimit; ++m_event) {
            playOne();
            std::string what = fault();
            if (what.empty())
                what = keepSignedIn();
            if (what.empty() && m_event % kLogEvents == kLogEvents - 1)
                what = readLog();
            if (what.empty() && m_event % 5 == 0)
                if (const std::string ranOff = textRunningOff(); !ranOff.empty()) {
                    ADD_FAILURE() << "event " << m_event << " on " << topName() << ": " << ranOff;
                    note(ranOff);
                    saveScreen(fmt::format("monkey-{}-{}", run.seed, m_event));
                }
            if (what.empty())
                continue;
            ++faults;
            ADD_FAILURE() << "event " << m_event << ": " << what;
            printHistory();
            printClientLog();
            recover();
        }
        if (const std::string what = readLog(); !what.empty())
            ADD_FAILURE() << what;
        const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        std::printf("monkey: seed %u, %ld events in %.0f s of real time, %.0f s on the client's clock, %d faults\n",
                    run.seed, m_event, seconds, std::chrono::duration<double>(Clock::now() - m_start).count(), faults);
        std::printf("monkey: %s\n", reachedScreens().c_str());
        for (const auto& [line, count] : m_errors)
            std::printf("monkey: logged %d times: %s\n", count, line.c_str());
    }

    // The client still answers: it opens the hall and signs out from its settings.
    void stillAnswers() {
        note("after the run: the hall, and sign out");
        if (!signedIn()) {
            m_outside = kOutsideEvents;
            ASSERT_EQ(keepSignedIn(), "");
        }
        open("MainView", 0);
        ASSERT_TRUE(waitForView("MainView"));
        open("SettingView", 0);
        ASSERT_TRUE(waitForView("SettingView"));
        tap("btnAccout");
        ASSERT_TRUE(
            waitUntil([] { return shownMessage() == Languages::getInstance()->getStringForKey("IsLogoutAccount"); }));
        tap("btn_ok");
        ASSERT_TRUE(keepPaceUntil([] { return views().GetViewNames() == std::vector<std::string>{"LoginView"}; }))
            << fmt::format("{}", fmt::join(views().GetViewNames(), " > "));
    }

    std::mt19937 m_random;
    std::vector<std::string> m_viewNames;
    std::deque<std::string> m_history;
    // The events played on each screen.
    std::map<std::string, int> m_reached;
    std::map<std::string, int> m_errors;
    std::set<std::string> m_ranOff;
    std::set<std::string> m_stayed;
    long m_event = 0;
    Clock::Time m_start;
    Clock::Time m_lastTime;
    float m_sinceSync = 0;
    bool m_started = false;
    int m_transitionFrames = 0;
    int m_loadingEvents = 0;
    int m_outside = 0;
};

TEST_F(Monkey, ShakesEveryScreen) {
    play();
    if (HasFatalFailure())
        return;
    stillAnswers();
}

}  // namespace
}  // namespace zavolo

int main(int argc, char** argv) {
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        const std::string_view flag = argv[i];
        if (i + 1 < argc && flag == "--events")
            zavolo::run.events = std::stol(argv[++i]);
        else if (i + 1 < argc && flag == "--seed")
            zavolo::run.seed = static_cast<unsigned>(std::stoul(argv[++i]));
        else if (i + 1 < argc && flag == "--last")
            zavolo::run.last = std::stoul(argv[++i]);
        else
            rest.push_back(argv[i]);
    }
    int count = static_cast<int>(rest.size());
    rest.push_back(nullptr);
    testing::InitGoogleMock(&count, rest.data());
    return RUN_ALL_TESTS();
}
