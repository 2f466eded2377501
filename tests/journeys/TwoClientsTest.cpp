#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "core/view/Loading.h"
#include "core/view/ViewFactory.h"
#include "core/view/ViewManager.h"
#include "debug/Tour.h"
#include "engine/base/Clock.h"
#include "engine/io/Settings.h"
#include "engine/scene/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "hall/ui/MainView.h"
#include "hall/ui/chat/ChatRoomView.h"
#include "hall/ui/club/ClubItem.h"
#include "hall/ui/club/MyClubView.h"
#include "hall/ui/lobby/create/UITexasHoldemConfig.h"
#include "hall/ui/lobby/waiting/UIPrepareGame.h"
#include "hall/ui/notices/UINoticeItem.h"
#include "hall/ui/notices/UINoticeList.h"
#include "net/pictures/IconView.h"
#include "protocol/GameConfig.h"
#include "protocol/hall/MainMessageController.h"
#include "protocol/table/GameFactory.h"
#include "protocol/table/GameStateManager.h"
#include "table/TableChair.h"
#include "table/TexasHoldemView.h"
#include "tests/standin/ClientAgainstStandIn.h"
#include "tests/standin/StandInProcess.h"
#include "tests/support/EngineTest.h"

extern char** environ;

namespace zavolo {
namespace {

using namespace std::chrono_literals;

// Set in the second client's environment: the stand-in's game and web ports.
constexpr const char* kSecondClientVariable = "ZAVOLO_SECOND_CLIENT";
// The second client reads what the first says on this descriptor and answers on the next.
constexpr int kHearFd = 3, kSayFd = 4;
constexpr const char* kClub = "River Rats";
constexpr const char* kTableName = "Ada and Bruno";
constexpr int kAdasChair = 0, kBrunosChair = 1;
// The other client may be busy a while between two lines: a hand of the other's turns, say.
constexpr auto kHearLimit = 120s;

// Lines between the two clients' processes: "word argument".
class Courier {
public:
    Courier() = default;
    Courier(int hear, int say) : m_hear(hear), m_say(say) {}
    Courier(const Courier&) = delete;
    Courier& operator=(const Courier&) = delete;
    ~Courier() { close(); }

    void close() {
        for (int* fd : {&m_hear, &m_say}) {
            if (*fd >= 0)
                ::close(*fd);
            *fd = -1;
        }
    }
    void say(const std::string& word, const std::string& argument = "") const {
        const std::string line = word + " " + argument + "\n";
        for (std::size_t sent = 0; sent < line.size() && m_say >= 0;) {
            const ssize_t wrote = ::write(m_say, line.data() + sent, line.size() - sent);
            if (wrote <= 0)
                return;
            sent += static_cast<std::size_t>(wrote);
        }
    }
    // Reads what has come without waiting; true once a whole line is there or the other side has gone.
    bool poll() {
        while (m_hear >= 0 && m_buffer.find('\n') == std::string::npos) {
            pollfd ready{.fd = m_hear, .events = POLLIN, .revents = 0};
            if (::poll(&ready, 1, 0) <= 0)
                return false;
            char chunk[256];
            const ssize_t got = ::read(m_hear, chunk, sizeof chunk);
            if (got <= 0) {
                ::close(m_hear);
                m_hear = -1;
                break;
            }
            m_buffer.append(chunk, static_cast<std::size_t>(got));
        }
        return true;
    }
    // The next line's word and argument; nothing once the other side has gone without one.
    std::optional<std::pair<std::string, std::string>> take() {
        const auto end = m_buffer.find('\n');
        if (end == std::string::npos)
            return std::nullopt;
        const std::string line = m_buffer.substr(0, end);
        m_buffer.erase(0, end + 1);
        const auto space = line.find(' ');
        return std::pair{line.substr(0, space), space == std::string::npos ? "" : line.substr(space + 1)};
    }

private:
    int m_hear = -1;
    int m_say = -1;
    std::string m_buffer;
};

// Two whole clients, each in a process of its own with its own data folder, against one stand-in: Ada's client in
// the test's process, which starts the stand-in, and Bruno's in a second run of this program that plays the other
// half of the test. Each signs in through the login screen and goes on by taps; they tell each other by lines what
// the other has to wait for, and check what each saw against the other's.
class TwoClients : public EngineTest {
protected:
    TwoClients() {
        if (const char* ports = std::getenv(kSecondClientVariable)) {
            int game = 0, web = 0;
            std::sscanf(ports, "%d %d", &game, &web);
            courier.emplace(kHearFd, kSayFd);
            setUpClient(static_cast<std::uint16_t>(game), "http://127.0.0.1:" + std::to_string(web));
            return;
        }
        standIn = std::make_unique<StandInProcess>(
            std::vector<std::string>{"--manual-clock", "--no-computer-players", "--seed", "7", "--client-version", ""});
        setUpClient(standIn->gamePort(), standIn->webBase());
    }

    ~TwoClients() override {
        if (HasFailure()) {
            saveScreen(standIn ? "two_clients_ada_failed" : "two_clients_bruno_failed");
            for (const std::string& view : views().GetViewNames())
                std::printf("%s: %s\n", standIn ? "Ada's view" : "Bruno's view", view.c_str());
            for (const std::string& bubble : bubbles())
                std::printf("bubble: %s\n", bubble.c_str());
        }
        if (standIn && HasFailure()) {
            for (const std::string& line : standIn->output())
                std::printf("stand-in: %s\n", line.c_str());
        }
        if (courier)
            courier->close();
        // Without Ada's lines Bruno's waits end soon, and he reports what he saw.
        if (brunosProcess > 0)
            ::waitpid(brunosProcess, nullptr, 0);
        MainMessageController::getInstance()->stop();
    }

    void setUpClient(std::uint16_t gamePort, const std::string& webBase) {
        // The stand-in dates what it tells from when it started; the client's clock starts there too.
        Clock::setManual(std::chrono::system_clock::now());
        pointClientAt(*this, gamePort, webBase);
        ViewManager::getInstance()->SetViewFactory(new ViewFactory);
        GameFactory::getInstance()->setGameScreens(
            {.tableView = [](GameConfig* config) -> ViewBase* { return TexasHoldemView::create(config); },
             .configForm = [](GameConfig::CreateType type, int fromID, std::string fromName) -> UIBase* {
                 return UITexasHoldemConfig::create(type, fromID, std::move(fromName));
             },
             .waitingRoomPanel = [](GameConfig* config) -> UIBase* { return UIPrepareGame::create(config); }});
    }

    // Starts Bruno's client: this program again, running his half of the test.
    void startBrunosClient() {
        // Bruno's ends reach him only as the descriptors that he reads and writes; no end stays open in him by chance.
        int toBruno[2], fromBruno[2];
        ASSERT_EQ(::pipe2(toBruno, O_CLOEXEC), 0);
        ASSERT_EQ(::pipe2(fromBruno, O_CLOEXEC), 0);
        const int hisHearing = ::fcntl(toBruno[0], F_DUPFD_CLOEXEC, 10);
        const int hisSaying = ::fcntl(fromBruno[1], F_DUPFD_CLOEXEC, 10);
        const std::string self = std::filesystem::read_symlink("/proc/self/exe");
        std::vector<std::string> arguments = {self, "--gtest_filter=TwoClientsPeer.BrunosHalf"};
        std::vector<std::string> environment;
        for (char** variable = environ; *variable; ++variable)
            environment.emplace_back(*variable);
        environment.push_back(fmt::format("{}={} {}", kSecondClientVariable, standIn->gamePort(), standIn->webPort()));
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, hisHearing, kHearFd);
        posix_spawn_file_actions_adddup2(&actions, hisSaying, kSayFd);
        const auto pointers = [](std::vector<std::string>& strings) {
            std::vector<char*> all;
            for (std::string& one : strings)
                all.push_back(one.data());
            all.push_back(nullptr);
            return all;
        };
        auto argv = pointers(arguments);
        auto envp = pointers(environment);
        const int spawned = posix_spawn(&brunosProcess, self.c_str(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        for (const int fd : {toBruno[0], fromBruno[1], hisHearing, hisSaying})
            ::close(fd);
        courier.emplace(fromBruno[0], toBruno[1]);
        ASSERT_EQ(spawned, 0);
    }

    // Waits for the other client's next line, which must be `word`; its argument.
    std::string hear(const std::string& word) {
        const auto deadline = std::chrono::steady_clock::now() + kHearLimit;
        while (!courier->poll()) {
            if (std::chrono::steady_clock::now() > deadline) {
                ADD_FAILURE() << "the other client never said " << word;
                return "";
            }
            (void)waitUntil([&] { return courier->poll(); });
        }
        const auto line = courier->take();
        if (!line) {
            ADD_FAILURE() << "the other client ended before it said " << word;
            return "";
        }
        EXPECT_EQ(line->first, word);
        return line->second;
    }

    static ViewManager& views() { return *ViewManager::getInstance(); }
    bool isOn(const char* view) const { return views().IsCurrentView(view) && !director().isInTransition(); }

    // Taps the shown widget `name` of the screen on top, not one of that name on a screen under it.
    void tapShown(std::string_view name) {
        Node* found = views().GetCurrentView() ? Tour::shownNamed(*views().GetCurrentView(), name) : nullptr;
        ASSERT_NE(found, nullptr) << name;
        tapAt(found->worldBox().centre());
    }
    void typeInto(std::string_view field, std::string_view typed) {
        tapShown(field);
        type(typed);
        press(Key::Enter);
    }
    template <typename T = Text>
    T* shown(std::string_view name) const {
        return views().GetCurrentView() ? dynamic_cast<T*>(Tour::shownNamed(*views().GetCurrentView(), name)) : nullptr;
    }

    void signIn(const char* phone) {
        views().GotoView("LoginView", ViewManager::Default, 0);
        advance(1);
        ASSERT_TRUE(waitUntil([] { return !Loading::IsShow(); }));
        typeInto("txf_phone", phone);
        typeInto("txf_password", "zavolo");
        tapShown("btn_login");
        ASSERT_TRUE(waitUntil([] { return views().GetViewNames() == std::vector<std::string>{"MainView"}; }));
        advance(1);
    }

    MainView* hall() const { return dynamic_cast<MainView*>(views().GetView("MainView")); }
    // The club's row among the notices, once its conversation has one.
    UINoticeItem* clubRow() const {
        for (const RefPtr<Node>& node : hall()->tabPage(kMomentsTab)->children()) {
            auto* notices = dynamic_cast<UINoticeList*>(node.get());
            for (int index = 0; notices && index < notices->list()->itemCount(); ++index) {
                auto* row = dynamic_cast<UINoticeItem*>(notices->list()->item(index));
                auto* title = row ? dynamic_cast<Text*>(row->descendantByName("txt_title")) : nullptr;
                if (title && title->string() == kClub)
                    return row;
            }
        }
        return nullptr;
    }
    std::string clubRowCount() const {
        UINoticeItem* row = clubRow();
        auto* count = row ? dynamic_cast<Text*>(row->descendantByName("txt_new_count")) : nullptr;
        return count && count->isVisible() ? count->string() : "";
    }
    // What the rows count together, which the badge shows.
    int rowsUnread() const {
        int count = 0;
        for (const RefPtr<Node>& node : hall()->tabPage(kMomentsTab)->children()) {
            auto* notices = dynamic_cast<UINoticeList*>(node.get());
            for (int index = 0; notices && index < notices->list()->itemCount(); ++index) {
                if (auto* row = dynamic_cast<UINoticeItem*>(notices->list()->item(index)))
                    count += row->newCount();
            }
        }
        return count;
    }
    int badge() const {
        auto* count = dynamic_cast<Text*>(hall()->descendantByName("chb_moments")->descendantByName("txt_new_count"));
        return count->isVisible() ? std::stoi(count->string()) : 0;
    }
    // The texts of the open room's bubbles, in order.
    std::vector<std::string> bubbles() const {
        std::vector<std::string> texts;
        auto* room = dynamic_cast<ChatRoomView*>(views().GetCurrentView());
        auto* list = room ? dynamic_cast<ListView*>(room->descendantByName("list_chat")) : nullptr;
        for (int index = 0; list && index < list->itemCount(); ++index) {
            std::vector<std::string> labels;
            collectTexts(*list->item(index), labels);
            std::string words;
            for (const std::string& label : labels)
                words += label.empty() ? "" : (words.empty() ? "" : "|") + label;
            texts.push_back(words);
        }
        return texts;
    }
    // The words that `node` shows: its labels', and its rich texts' runs.
    static void collectTexts(Node& node, std::vector<std::string>& found) {
        if (!node.isVisible())
            return;
        if (auto* label = dynamic_cast<Text*>(&node))
            found.push_back(label->string());
        if (auto* block = dynamic_cast<RichText*>(&node)) {
            std::string runs;
            for (const RichElement& element : block->elements())
                runs += element.text;
            found.push_back(runs);
        }
        for (const RefPtr<Node>& child : node.children())
            collectTexts(*child, found);
    }
    bool lastBubbleSays(const std::string& words) const {
        const auto all = bubbles();
        return !all.empty() && all.back().find(words) != std::string::npos;
    }

    void send(const std::string& words) {
        tapShown("txf_chat");
        type(words);
        tapShown("btn_send");
        ASSERT_TRUE(waitUntil([&] { return lastBubbleSays(words); }));
    }
    void openClubRow() {
        UINoticeItem* row = clubRow();
        ASSERT_NE(row, nullptr);
        tapAt(row->worldBox().centre());
        ASSERT_TRUE(advanceUntil([&] { return isOn("ChatRoomView"); }, 3));
    }
    // The top bar's back button: the hall's screens name it one way, the social ones another.
    void back() {
        ViewBase* view = views().GetCurrentView();
        Node* button = view ? Tour::shownNamed(*view, "btn_back") : nullptr;
        if (!button && view)
            button = Tour::shownNamed(*view, "btnBack");
        ASSERT_NE(button, nullptr);
        tapAt(button->worldBox().centre());
        advance(1);
    }

    TexasHoldemView* table() const { return dynamic_cast<TexasHoldemView*>(views().GetCurrentView()); }

    // Taps the free chair and takes the chips that the buy-in offers.
    void sitDown(int chair) {
        ASSERT_TRUE(waitUntil([&] { return views().IsCurrentView("GameView"); }));
        advance(1);
        TexasHoldemView* view = table();
        ASSERT_NE(view, nullptr);
        TableChair* seat = view->getChair(chair);
        ASSERT_NE(Tour::shownNamed(*seat, "txt_site_word"), nullptr) << "chair " << chair << " is not free";
        // A free seat shows its chair where a player's picture stands.
        Node* place = nullptr;
        for (const RefPtr<Node>& part : seat->children()) {
            if (dynamic_cast<IconView*>(part.get()))
                place = part.get();
        }
        ASSERT_NE(place, nullptr);
        tapAt(place->worldBox().centre());
        // The seat is the server's to give; the buy-in then slides in.
        ASSERT_TRUE(waitUntil([&] { return TableChair::getMySelfChairState() != 0; }));
        ASSERT_TRUE(advanceUntil([&] { return shown<Node>("sld_buy_chip") != nullptr; }, 3));
        advance(0.6F);
        Node* panel = shown<Node>("ly_auto_buy_chip");
        ASSERT_NE(panel, nullptr);
        Node* ok = Tour::shownNamed(*panel, "btn_ok");
        ASSERT_NE(ok, nullptr);
        tapAt(ok->worldBox().centre());
        ASSERT_TRUE(waitUntil([&] { return view->getOwnChair() == chair && seat->getTotalScore() > 0; }));
        advance(1);
    }

    bool myTurn() const {
        TexasHoldemView* view = table();
        const Node* follow = shown<Node>("btn_follow");
        return view && GameStateManager::getInstance()->isIdle() && view->getOwnChair() >= 0 &&
               view->getCurrentActor() == view->getOwnChair() && follow;
    }
    // Checks or calls on each turn until the hand has ended and its end has been drawn; the other client's turns
    // come over the socket in real time.
    [[nodiscard]] bool playTheHand() {
        TexasHoldemView* view = table();
        const auto until = [&](const std::function<bool()>& condition) {
            return keepPaceUntil(
                [&] {
                    if (myTurn()) {
                        tapShown("btn_follow");
                        ++turns;
                    }
                    return condition();
                },
                6, 120);
        };
        return until([&] { return view->getIsHandEnded(); }) &&
               until([&] { return GameStateManager::getInstance()->isIdle() && !view->getWinBadge()->isVisible(); });
    }
    // What each seat holds after the hand, as "chair:chips" for each taken seat.
    std::string stacks() const {
        std::string all;
        for (int chair = 0; chair < 9; ++chair) {
            const TableChair* seat = table()->getChair(chair);
            if (seat && seat->getIsSitDown())
                all += fmt::format("{}{}:{}", all.empty() ? "" : " ", chair, seat->getTotalScore());
        }
        return all;
    }

    std::unique_ptr<StandInProcess> standIn;
    std::optional<Courier> courier;
    pid_t brunosProcess = 0;
    int turns = 0;
};

TEST_F(TwoClients, ChatInTheirClubAndPlayAHandAtOneTable) {
    ASSERT_NO_FATAL_FAILURE(startBrunosClient());
    ASSERT_NO_FATAL_FAILURE(signIn("13800000001"));
    EXPECT_EQ(hear("signed-in"), "Bruno");

    // Bruno writes in the club's room; Ada sees it come as an unread message of the club's row.
    ASSERT_TRUE(waitUntil([&] { return clubRowCount() == "1"; }));
    EXPECT_EQ(hear("said"), "Table tonight?");
    EXPECT_EQ(badge(), rowsUnread());
    saveScreen("two_clients_ada_moments");
    ASSERT_NO_FATAL_FAILURE(openClubRow());
    EXPECT_TRUE(lastBubbleSays("Table tonight?"));
    EXPECT_EQ(badge(), rowsUnread());
    EXPECT_EQ(clubRowCount(), "");
    ASSERT_NO_FATAL_FAILURE(send("Yes, I make one"));
    EXPECT_EQ(hear("heard"), "Yes, I make one");
    saveScreen("two_clients_ada_room");
    ASSERT_NO_FATAL_FAILURE(back());
    EXPECT_EQ(clubRowCount(), "");

    // Ada writes again once Bruno is out of the room: it counts on his side.
    hear("out");
    ASSERT_NO_FATAL_FAILURE(openClubRow());
    ASSERT_NO_FATAL_FAILURE(send("The code comes now"));
    ASSERT_NO_FATAL_FAILURE(back());
    EXPECT_EQ(hear("unread"), "1");

    // Ada makes a table and tells Bruno its code; he joins by it.
    tapShown("chb_game");
    advance(1);
    tapShown("btn_create");
    ASSERT_TRUE(advanceUntil([&] { return isOn("CreateGameView"); }, 3));
    auto* name = shown<TextField>("txf_gamename");
    ASSERT_NE(name, nullptr);
    name->setString("");
    typeInto("txf_gamename", kTableName);
    tapShown("btn_start");
    ASSERT_TRUE(waitUntil([&] { return views().IsCurrentView("PrepareGameView"); }));
    advance(1);
    auto* code = shown("txt_verifycode");
    ASSERT_NE(code, nullptr);
    courier->say("code", code->string());
    EXPECT_EQ(hear("waiting"), code->string());
    saveScreen("two_clients_ada_waiting_room");
    tapShown("btn_start");

    // Both sit; Ada starts the hand once Bruno has his chips, and both check or call to its end.
    ASSERT_NO_FATAL_FAILURE(sitDown(kAdasChair));
    courier->say("seated", std::to_string(kAdasChair));
    EXPECT_EQ(hear("seated"), std::to_string(kBrunosChair));
    ASSERT_TRUE(waitUntil([&] { return table()->getChair(kBrunosChair)->getIsSitDown(); }));
    ASSERT_TRUE(advanceUntil([&] { return shown<Node>("btn_start") != nullptr; }, 5));
    advance(0.5F);
    const std::string before = stacks();
    tapShown("btn_start");
    ASSERT_TRUE(playTheHand());
    saveScreen("two_clients_ada_hand_end");
    const std::string mine = stacks();
    EXPECT_EQ(hear("stacks"), mine) << "both tables show the same result";
    EXPECT_GE(turns, 1);
    EXPECT_EQ(mine.find(' '), mine.rfind(' ')) << "two seats: " << mine;
    EXPECT_NE(mine, before) << "the pot went to a seat";
    courier->say("done");

    courier->close();
    int status = -1;
    ASSERT_EQ(::waitpid(brunosProcess, &status, 0), brunosProcess);
    brunosProcess = 0;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "Bruno's half failed; its report is above";
}

// Bruno's half, which the test above runs in a second process that it talks to; ctest does not list it.
class TwoClientsPeer : public TwoClients {};

TEST_F(TwoClientsPeer, BrunosHalf) {
    ASSERT_TRUE(courier.has_value()) << "Bruno's half runs only in the process that Ada's test starts";
    ASSERT_NO_FATAL_FAILURE(signIn("13800000002"));
    courier->say("signed-in", "Bruno");

    tapShown("chb_contacts");
    advance(1);
    tapShown("btnClubBack");
    ASSERT_TRUE(advanceUntil([&] { return isOn("MyClubView"); }, 3));
    ASSERT_TRUE(waitUntil([] {
        auto* clubs = dynamic_cast<MyClubView*>(views().GetCurrentView());
        return clubs && clubs->rows().size() == 1;
    }));
    advance(1);
    tapAt(dynamic_cast<MyClubView*>(views().GetCurrentView())->rows().front()->worldBox().centre());
    ASSERT_TRUE(advanceUntil([&] { return isOn("ChatRoomView"); }, 3));
    ASSERT_NO_FATAL_FAILURE(send("Table tonight?"));
    courier->say("said", "Table tonight?");
    ASSERT_TRUE(waitUntil([&] { return lastBubbleSays("Yes, I make one"); }));
    courier->say("heard", "Yes, I make one");
    saveScreen("two_clients_bruno_room");

    // Out of the room, at the notices: Ada's next line counts there.
    ASSERT_NO_FATAL_FAILURE(back());
    ASSERT_NO_FATAL_FAILURE(back());
    tapShown("chb_moments");
    advance(1);
    courier->say("out");
    ASSERT_TRUE(waitUntil([&] { return clubRowCount() == "1"; }));
    courier->say("unread", clubRowCount());
    saveScreen("two_clients_bruno_moments");

    const std::string code = hear("code");
    tapShown("chb_game");
    advance(1);
    typeInto("txf_invitecode", code);
    tapShown("btn_join");
    ASSERT_TRUE(waitUntil([&] { return views().IsCurrentView("PrepareGameView"); }));
    advance(1);
    auto* shownCode = shown("txt_verifycode");
    courier->say("waiting", shownCode ? shownCode->string() : "");

    // Ada starts the table: the waiting room gives way to it, and he sits beside her.
    EXPECT_EQ(hear("seated"), std::to_string(kAdasChair));
    ASSERT_TRUE(waitUntil([&] { return table() && table()->getChair(kAdasChair)->getIsSitDown(); }));
    ASSERT_NO_FATAL_FAILURE(sitDown(kBrunosChair));
    courier->say("seated", std::to_string(kBrunosChair));
    ASSERT_TRUE(playTheHand());
    saveScreen("two_clients_bruno_hand_end");
    courier->say("stacks", stacks());
    hear("done");
}

}  // namespace
}  // namespace zavolo
