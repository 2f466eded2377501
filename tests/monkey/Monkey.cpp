// A seeded monkey: a random stream of taps, drags, typing and Back through the engine's input, into a client signed in
// at a stand-in program of its own, with every screen built as the program builds it. Now and then it opens a view by
// name or creates a table and enters it. After every event it checks what must always hold.
//
//     monkey [--events N] [--seed S] [--last N] [gtest flags]
//
// The same seed plays the same events. A failure prints the seed and the last events before it.

#include <fmt/format.h>
#include <sanitizer/common_interface_defs.h>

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

bool isBackControl(const Node* node) {
    std::string name = node->name();
    std::ranges::transform(name, name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name.find("back") != std::string::npos || name == "btn_close" || name == "btn_cancel";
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
        __sanitizer_set_death_callback([] {
            if (running)
                running->printHistory();
        });
    }
    ~Monkey() override {
        running = nullptr;
        if (HasFailure())
            printHistory();
    }

    // The stand-in's clock keeps pace with the client's, so that its tables and computer players move on.
    void beforeFrame(float elapsed) override {
        m_sinceSync += elapsed;
        if (m_sinceSync < 0.5F || !m_started)
            return;
        m_sinceSync = 0;
        standIn.setClock(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - m_start).count() + 1000);
    }

public:
    void printHistory() const {
        std::fprintf(stderr, "monkey: seed %u, %ld events asked, failed at event %ld; the last %zu events:\n", run.seed,
                     run.events, m_event, m_history.size());
        for (const std::string& line : m_history)
            std::fprintf(stderr, "  %s\n", line.c_str());
        std::fprintf(stderr, "monkey: views open: %s\n",
                     fmt::format("{}", fmt::join(views().GetViewNames(), " > ")).c_str());
    }

protected:
    void note(const std::string& what) {
        m_history.push_back(fmt::format("#{} [{}] {}", m_event, topName(), what));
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
    // Opens `name` as the program does: back to it when it is open, else on top; the login screen as the only one.
    static void open(const std::string& name, float seconds = 0.35F) {
        const auto names = views().GetViewNames();
        const bool isOpen = std::ranges::find(names, name) != names.end();
        views().GotoView(name, name == "LoginView" && !isOpen ? ViewManager::ToRoot : ViewManager::TreeLevel,
                         ViewManager::Default, seconds);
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
        tapAt(control->worldBox().centre());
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

    // What must hold after every event.
    void checkInvariants() {
        const auto names = views().GetViewNames();
        ASSERT_FALSE(names.empty()) << "the view stack is empty";
        m_reached.insert(names.back());
        ViewBase* view = views().GetCurrentView();
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(director().sceneCount(), static_cast<int>(names.size()))
            << "the engine's scenes and the views part: " << fmt::format("{}", fmt::join(names, " > "));
        // A change of scene asked for in this frame shows in the next.
        if (!director().isInTransition() && !isOnStage(*view))
            step();
        if (director().isInTransition()) {
            ASSERT_LT(++m_transitionFrames, 600) << "a transition has not ended";
        } else {
            m_transitionFrames = 0;
            ASSERT_TRUE(isOnStage(*views().GetCurrentView()))
                << "the top view " << names.back() << " is not on stage; the stage shows " << describeStage();
        }
        RecordingCanvas canvas;
        canvas.drawTree(*director().runningScene());
        ASSERT_GT(canvas.drawCount(), 0) << "the frame draws nothing";
        ASSERT_TRUE(canvas.isBalanced()) << "the frame leaves clips or layers open";
        const auto now = Clock::now();
        ASSERT_GT(now, m_lastTime) << "the clock stood still";
        m_lastTime = now;
        m_loadingEvents = Loading::IsShow() ? m_loadingEvents + 1 : 0;
        ASSERT_LT(m_loadingEvents, 400) << "the loading indicator stays";
    }

    // Signs in again when the monkey has signed out or left the hall for the login screens for long.
    void keepSignedIn() {
        m_outside = signedIn() ? 0 : m_outside + 1;
        if (m_outside < 60 || director().isInTransition())
            return;
        m_outside = 0;
        note("sign in again");
        open("LoginView", 0);
        ASSERT_TRUE(waitForView("LoginView"));
        ASSERT_TRUE(keepPaceUntil([] { return !Loading::IsShow(); })) << "the login screen stays loading";
        signIn(kAdaNumber);
    }

    static constexpr const char* kAdaNumber = "13800000001";

    void play() {
        signIn(kAdaNumber);
        m_started = true;
        m_lastTime = Clock::now();
        const auto began = std::chrono::steady_clock::now();
        for (m_event = 0; m_event < run.events; ++m_event) {
            playOne();
            checkInvariants();
            if (HasFatalFailure())
                return;
            keepSignedIn();
            if (HasFatalFailure())
                return;
        }
        const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        std::printf("monkey: seed %u, %ld events in %.0f s of real time, %.0f s on the client's clock\n", run.seed,
                    run.events, seconds, std::chrono::duration<double>(Clock::now() - m_start).count());
        std::printf("monkey: %zu screens reached: %s\n", m_reached.size(),
                    fmt::format("{}", fmt::join(m_reached, ", ")).c_str());
    }

    // The client still answers: it opens the hall and signs out from its settings.
    void stillAnswers() {
        note("after the run: the hall, and sign out");
        if (!signedIn()) {
            m_outside = 1000;
            keepSignedIn();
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
    std::set<std::string> m_reached;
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
