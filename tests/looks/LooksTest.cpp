#include <algorithm>
#include <array>
#include <chrono>
#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <set>

#include "core/Languages.h"
#include "core/util/XmlAnalyser.h"
#include "core/view/Loading.h"
#include "core/view/MessageBox.h"
#include "core/view/MessageTip.h"
#include "core/view/UIBase.h"
#include "core/view/ViewData.h"
#include "engine/base/Clock.h"
#include "engine/scene/Director.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "hall/data/UserData.h"
#include "hall/data/clubs/clubMemberInfo.h"
#include "hall/data/clubs/clubMessageInfo.h"
#include "hall/data/clubs/clubSettingInfo.h"
#include "hall/data/friends/friendLayerInfo.h"
#include "hall/data/message/ChatMsgData.h"
#include "hall/ui/club/ClubInfoLayer.h"
#include "hall/ui/club/ClubItem.h"
#include "hall/ui/club/MyClubView.h"
#include "hall/ui/club/clubSearchParames.h"
#include "hall/ui/lobby/create/UITexasHoldemConfig.h"
#include "hall/ui/lobby/waiting/UIPrepareGame.h"
#include "net/pictures/IconView.h"
#include "protocol/GameConfig.h"
#include "protocol/TexasHoldemConfig.h"
#include "protocol/table/GameFactory.h"
#include "protocol/table/TexasHoldemSender.h"
#include "protocol/wire/CommandIds.h"
#include "protocol/wire/TableCommands.h"
#include "protocol/wire/TableRecord.h"
#include "table/TableChair.h"
#include "table/TexasHoldemView.h"
#include "tests/journeys/StandInJourney.h"
#include "tests/standin/RawPeer.h"

namespace zavolo {
namespace {

namespace game_user = cmd::game_user;

constexpr const char* kAdaPhone = "13800000001";
constexpr const char* kAdaFullPhone = "008613800000001";
constexpr const char* kBrunoFullPhone = "008613800000002";
constexpr int kBruno = 10002;
constexpr int kRiverRats = 800001;
constexpr int kOfficialClub = 800002;
constexpr const char* kEnglishTable = "configs/xml/languages/en-us.xml";
constexpr const char* kChineseTable = "configs/xml/languages/zh-cn.xml";

using Texts = std::map<std::string, std::string>;

Texts textsOf(const char* table) {
    return makeRef<XmlAnalyser>(table)->getStringMapData();
}

// Every screen of the client with the stand-in's people, clubs, games and standings in it, saved as a frame in the
// language of the run (build/screens/sheet/<name>_en.png or _zh.png), and every label on it checked as a player would
// read it: its text fits its box, is no key of the language tables, and in Chinese is no English text.
class Looks : public StandInJourney, public testing::WithParamInterface<int> {
protected:
    Looks() : StandInJourney({}) {
        // The stand-in dates what it tells from when it started; the client's clock starts there too.
        Clock::setManual(std::chrono::system_clock::now());
        GameFactory::getInstance()->setGameScreens(
            {.tableView = [](GameConfig* config) -> ViewBase* { return TexasHoldemView::create(config); },
             .configForm = [](GameConfig::CreateType type, int fromID, std::string fromName) -> UIBase* {
                 return UITexasHoldemConfig::create(type, fromID, std::move(fromName));
             },
             .waitingRoomPanel = [](GameConfig* config) -> UIBase* { return UIPrepareGame::create(config); }});
        Languages::getInstance()->setLocalLanguage(GetParam());
        std::filesystem::create_directories(std::string(ZAVOLO_SCREENS_DIR) + "/sheet");
        english = textsOf(kEnglishTable);
        chinese = textsOf(kChineseTable);
    }

    bool inChinese() const { return GetParam() == Languages::kChinese; }

    // Lets what the screen asked of the stand-in come and be drawn: the answers travel over loopback in real time.
    void letItCome(float seconds = 1.2F) {
        const auto until =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
        (void)keepPaceUntil([&] { return std::chrono::steady_clock::now() >= until && !Loading::IsShow(); }, 2, 20);
        advance(0.6F);
    }

    void open(const std::string& name, Ref* data = nullptr) {
        views().GotoView(name, data, ViewManager::Default, 0);
        settle();
        letItCome();
    }
    void backToTheHall() {
        // All at once: the loading view, shown again, would hand over to the login view again.
        for (int back = 0; back < 8 && !views().IsCurrentView("MainView"); ++back)
            views().Back(ViewManager::Default, 0);
        settle();
        ASSERT_TRUE(views().IsCurrentView("MainView")) << testing::PrintToString(views().GetViewNames());
    }

    // Saves the frame and checks the labels that it shows.
    void shoot(const std::string& name) {
        saveScreen("sheet/" + name + (inChinese() ? "_zh" : "_en"));
        ++frames;
        if (Scene* scene = director().runningScene())
            checkLabels(name, *scene);
    }

    void checkLabels(const std::string& frame, const Node& node) {
        if (!node.isVisible())
            return;
        if (const auto* label = dynamic_cast<const engine::Text*>(&node); label && !label->string().empty())
            checkLabel(frame, *label);
        for (const RefPtr<Node>& part : node.children())
            checkLabels(frame, *part);
    }

    void checkLabel(const std::string& frame, const engine::Text& label) {
        if (!label.isShown())
            return;
        const std::string& shown = label.string();
        const std::string where = frame + " " + label.name() + " \"" + shown + "\"";
        EXPECT_FALSE(english.contains(shown) && english.at(shown) != shown) << where << " shows a key";
        if (inChinese()) {
            for (const auto& [key, words] : english) {
                const auto translated = chinese.find(key);
                if (words == shown && words.size() > 3 && translated != chinese.end() && translated->second != words)
                    ADD_FAILURE() << where << " is the English text of " << key;
            }
        }
        // A label of a fixed size shows what fits it: a text that wraps past its box is cut off on the screen.
        if (label.hasFixedSize() && label.contentSize().height > 0) {
            const Size box = label.contentSize();
            const Size text = label.textSize();
            EXPECT_LE(text.height, box.height + label.fontSize() * 0.5F) << where << " runs out of its box";
        }
    }

    // Closes the table's panels that are open.
    void closePanels() {
        const std::function<void(Node&)> visit = [&](Node& node) {
            if (auto* panel = dynamic_cast<UIBase*>(&node);
                panel && panel->isInitialised() && panel->getRootLayout() && panel->getRootLayout()->isVisible())
                panel->hidden();
            for (const RefPtr<Node>& part : node.children())
                visit(*part);
        };
        if (Scene* scene = director().runningScene())
            visit(*scene);
        advance(0.8F);
    }

    // Someone other than the client makes a table of blinds 10/20: in the hall, or for the club that Ada founded.
    wire::TableRecord someoneMakesATable(const char* phone, const char* name, bool forTheClub) {
        RawPeer& peer = others.emplace_back(standIn.gamePort());
        peer.signIn(standIn, phone);
        const auto table = forTheClub ? peer.makeTable(name, kRiverRats, "River Rats") : peer.makeTable(name);
        EXPECT_TRUE(table);
        return table.value_or(wire::TableRecord{});
    }

    Texts english;
    Texts chinese;
    int frames = 0;
    std::deque<RawPeer> others;
};

ViewData* accountStep(const char* phone) {
    auto* data = make<ViewData>();
    data->setInt("Code", 86);
    data->setString("Phone", phone);
    data->setString("Password", "zavolo");
    return data;
}

TEST_P(Looks, EveryScreen) {
    // The club's table is made first, in Ada's name, so that she hosts it; the table waits for her meanwhile.
    const wire::TableRecord clubTable = someoneMakesATable(kAdaFullPhone, "Rats at Nine", true);
    others.clear();

    // The login view of the run's language.
    views().GotoView("PermissionView", ViewManager::Replace, ViewManager::Default, 0);
    settle();
    views().GotoView("LoginView", ViewManager::Replace, ViewManager::Default, 0);
    settle();
    shoot("LoginView");
    signIn(kAdaPhone);
    letItCome(2);

    // The hall, tab by tab.
    for (const char* tab : {"chb_contacts", "chb_moments", "chb_game", "chb_gamescore", "chb_me"}) {
        tap(tab);
        letItCome();
        shoot(std::string("MainView_") + (tab + 4));
    }
    tap("chb_gamescore");
    tap("chb_switch");
    letItCome();
    shoot("MainView_gamescore_clubs");

    // Every view of the factory by its name, with what a player's tap would give it.
    const std::map<std::string, std::function<Ref*()>> handed = {
        {"WebView",
         [] {
             auto* data = make<ViewData>();
             data->setString("Title", "Welcome to Zavolo");
             data->setString("URL", "");
             return data;
         }},
        {"EditNicknameView",
         [] {
             auto* data = make<ViewData>();
             data->setInt("id", 10009);
             data->setInt("code", 86);
             data->setString("phone", "13800000009");
             data->setString("password", "zavolo");
             return data;
         }},
        {"TelephoneCodeView", [] { return accountStep(""); }},
        {"RegisterVerifyView", [] { return accountStep("13800000009"); }},
        {"ResetPasswordVerifyView", [] { return accountStep(kAdaPhone); }},
        {"CreateGameView",
         [] {
             auto* data = make<ViewData>();
             data->setInt("CreateType", GameConfig::CreateInHall);
             data->setInt("TargetID", -1);
             data->setString("TargetName", "");
             return data;
         }},
        {"GameManageView",
         [] {
             auto* data = make<ViewData>();
             data->setInt("CreateType", GameConfig::CreateInClub);
             data->setInt("TargetID", kRiverRats);
             data->setString("TargetName", "River Rats");
             return data;
         }},
        {"ChatRoomView",
         [] {
             auto* data = make<ViewData>();
             data->setInt("RoomType", ChatMsgData::FromFriend);
             data->setString("BackName", Languages::getInstance()->getStringForKey("Message"));
             data->setString("ChatRoomName", "Bruno");
             data->setString("FileKey", ChatMsgData::makeLocalFileKey(kBruno, ChatMsgData::FromFriend));
             data->setInt("NoticeDataID", kBruno);
             data->setInt("InfoID", kBruno);
             return data;
         }},
        {"SearchClubLayer", [] { return clubSearchParames::create("River", SearchByName); }},
        {"ClubSettingView",
         [] {
             clubSettingInfo* setting = clubSettingInfo::create();
             setting->m_clubID = kRiverRats;
             setting->m_clubName = "River Rats";
             setting->m_introduce = "Friendly games every evening.";
             return setting;
         }},
        {"ClubMessageLayer",
         [] {
             clubMessageInfo* requests = clubMessageInfo::create();
             requests->m_clubID = kRiverRats;
             requests->m_clubName = "River Rats";
             requests->m_clubType = "River Rats";
             requests->m_hasRoom = true;
             return requests;
         }},
        {"ClubInfoLayer",
         [] {
             clubBaseInfo* club = clubBaseInfo::create();
             club->m_clubID = kOfficialClub;
             club->m_clubName = "Zavolo Official";
             club->m_clubType = "Zavolo Official";
             return club;
         }},
        {"UserInfoLayer", [] { return friendLayerInfo::create(kBruno); }},
    };
    // Opened from elsewhere below: the hall, the table, the waiting room, a result and the members of a club.
    const std::set<std::string_view> elsewhere = {"MainView",       "GameView",        "PrepareGameView",
                                                  "GameResultView", "ClubMemberLayer", "JoinGameView"};
    for (const std::string_view name : ViewFactory::viewNames()) {
        if (elsewhere.contains(name))
            continue;
        const auto give = handed.find(std::string(name));
        if (name == "LoadingView") {
            // It hands over to the login view as soon as it is on the stage.
            views().GotoView(std::string(name), ViewManager::Default, 0);
            step();
            shoot(std::string(name));
            letItCome();
            backToTheHall();
            continue;
        }
        open(std::string(name), give == handed.end() ? nullptr : give->second());
        shoot(std::string(name));
        backToTheHall();
    }

    // Ada's own club, as a member reaches it: its chat, its details and its members.
    open("MyClubView");
    auto* clubs = dynamic_cast<MyClubView*>(views().GetCurrentView());
    ASSERT_TRUE(clubs && !clubs->rows().empty());
    tapAt(clubs->rows()[0]->toWorld({375, 70}));
    ASSERT_TRUE(waitForView("ChatRoomView"));
    letItCome();
    shoot("ChatRoomView_club");
    tap("btn_settings");
    ASSERT_TRUE(waitForView("ClubInfoLayer"));
    auto* club = dynamic_cast<ClubInfoLayer*>(views().GetCurrentView());
    ASSERT_TRUE(keepPaceUntil([&] { return club->members() && !club->heads().empty(); }));
    letItCome();
    shoot("ClubInfoLayer_member");
    tap("btnMember");
    ASSERT_TRUE(waitForView("ClubMemberLayer"));
    letItCome();
    shoot("ClubMemberLayer");
    backToTheHall();

    // A finished game's result, from the standings.
    tap("chb_gamescore");
    letItCome();
    if (Node* row = find("txt_data_gamename")) {
        tapAt(row->worldBox().centre());
        letItCome();
        shoot("GameResultView");
    }
    backToTheHall();

    // Bruno's table in the hall, joined by its code: the join screen and the waiting room.
    const wire::TableRecord hallTable = someoneMakesATable(kBrunoFullPhone, "Bruno's Friday", false);
    open("JoinGameView");
    tap("txf_invitecode");
    type(std::to_string(hallTable.gameCode.value()));
    shoot("JoinGameView");
    tap("btn_join");
    ASSERT_TRUE(keepPaceUntil([&] { return views().IsCurrentView("PrepareGameView"); }));
    letItCome();
    shoot("PrepareGameView");
    backToTheHall();
    tap("chb_game");
    letItCome();
    shoot("MainView_game_listed");

    // The club's table in the middle of a hand, with each of its panels open.
    views().GotoView("GameView", TexasHoldemConfig::createFromRecord(clubTable, false), ViewManager::Default, 0);
    step(3);
    RefPtr<TexasHoldemView> table = dynamic_cast<TexasHoldemView*>(views().GetCurrentView());
    ASSERT_NE(table, nullptr);
    // The stand-in's four computer players hold every other chair from chair 2 on.
    EXPECT_TRUE(keepPaceUntil([&] {
        return std::ranges::all_of(std::array{2, 4, 6, 8},
                                   [&](int chair) { return table->getChair(chair)->getIsSitDown(); });
    }));
    shoot("GameView_seats");
    TableChair* seat = table->getChair(1);
    for (const RefPtr<Node>& part : seat->children()) {
        if (dynamic_cast<IconView*>(part.get())) {
            tapAt(part->worldBox().centre());
            break;
        }
    }
    ASSERT_TRUE(keepPaceUntil([&] { return TableChair::getMySelfChairState() != 0; }));
    letItCome(0.5F);
    shoot("GameView_buy_in");
    TexasHoldemSender::sendBuyScore(clubTable.gameCode.value(), UserData::getInstance()->getUserID(), 2000);
    ASSERT_TRUE(keepPaceUntil([&] { return table->getOwnChair() == 1 && seat->getTotalScore() > 0; }));
    // With her chips bought she closes the buy-in panel by its own button.
    advance(0.3F);
    if (const Node* panel = find("ly_auto_buy_chip"))
        tapAt(panel->descendantByName("btn_close")->worldBox().centre());
    advance(0.6F);
    // Ada hosts the table: the game starts when she says so.
    letItCome(0.5F);
    shoot("GameView_host_starts");
    if (const Node* start = find("btn_start"); start && start->isShown())
        tap("btn_start");
    std::int64_t serverMs = 0;
    ASSERT_TRUE(keepPaceUntil(
        [&] {
            serverMs += 200;
            standIn.setClock(serverMs);
            const Node* fold = find("btn_fold");
            return fold && fold->isShown();
        },
        2, 60));
    shoot("GameView_hand");

    // Each panel of the table, over the hand.
    const auto panel = [&](const char* name, const std::function<void()>& open) {
        open();
        advance(0.8F);
        letItCome(0.5F);
        shoot(std::string("GameView_") + name);
        closePanels();
    };
    panel("menu", [&] { tap("btn_menu"); });
    for (const auto& [name, item] : {std::pair{"host_settings", "btn_menu_2"}, std::pair{"hand_rankings", "btn_menu_3"},
                                     std::pair{"buy_chips", "btn_menu_4"}})
        panel(name, [&, item = item] {
            tap("btn_menu");
            advance(0.5F);
            tap(item);
        });
    panel("live_record", [&] { tap("btn_table_player"); });
    panel("review", [&] { tap("btn_rightmenu"); });
    panel("expressions", [&] { tap("btn_expression"); });
    panel("player", [&] {
        for (int chair = 0; chair < 9; ++chair) {
            if (chair == table->getOwnChair() || !table->getChair(chair)->getIsSitDown())
                continue;
            for (const RefPtr<Node>& part : table->getChair(chair)->children()) {
                if (dynamic_cast<IconView*>(part.get()))
                    tapAt(part->worldBox().centre());
            }
            break;
        }
    });

    // The overlays that any screen may show: a message box, a passing tip and the loading wheel.
    MessageBox::Show(Languages::getInstance()->getStringForKey("NetworkError"));
    advance(0.6F);
    shoot("MessageBox");
    tap("btn_center");
    advance(0.6F);
    MessageTip::Show(Languages::getInstance()->getStringForKey("JoinGameSuccess"));
    advance(0.3F);
    shoot("MessageTip");
    Loading::Show();
    advance(0.6F);
    shoot("Loading");
    Loading::Hide();
}

INSTANTIATE_TEST_SUITE_P(Languages, Looks, testing::Values(Languages::kEnglish, Languages::kChinese),
                         [](const testing::TestParamInfo<int>& info) {
                             return info.param == Languages::kChinese ? std::string("Chinese") : std::string("English");
                         });

}  // namespace
}  // namespace zavolo
