/*
 * Lays out two sheets of widgets on a canvas of 750 × 1334, saves a picture of each in English and
 * Chinese, and then touches a few of the widgets through the running scene. A shared base class
 * places cards from the top down and keeps the height where the next one starts, so the order of
 * the calls in build() is the layout. The words come from constant tables, one for each sheet and
 * language. The second sheet also loads a local web page, and its test waits for that page before
 * it saves the picture. Names given to some widgets are how the tests find them again.
 */
#include <array>
#include <filesystem>

#include "engine/Engine.h"
#include "engine/render/Texture.h"
#include "engine/scene/Clipper.h"
#include "engine/scene/Director.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/ProgressRing.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelItem.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/PageView.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Switch.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/WebView.h"
#include "tests/engine/ui/WidgetFixture.h"

namespace zavolo {
namespace {

using namespace engine;

// The window size and the design resolution of both tests. The y axis points up, so the sheets are
// filled from 1334 downwards.
constexpr Size kCanvas{750, 1334};
constexpr float kMargin = 32;
// Also the distance that a card's top lies below m_top.
constexpr float kCaption = 38;  // The height of a card's caption above it.
constexpr Color kSlate = Color::rgb(48, 61, 70);
constexpr Color kInk = Color::rgb(38, 48, 56);
constexpr Color kMuted = Color::rgb(112, 124, 133);
constexpr Color kAccent = Color::rgb(242, 140, 40);
constexpr Color kGround = Color::rgb(238, 241, 243);
constexpr Color kCard = colors::kWhite;

// The words of the sheet in one language.
struct Words {
    // A new field here needs its words in both tables below, because a field left out is simply
    // empty.
    std::string_view title;
    std::string_view textCaption;
    std::string_view heading;
    std::string_view paragraph;
    std::string_view aside;
    std::string_view badge;
    std::string_view richName;
    std::string_view richSaid;
    std::string_view richAfter;
    std::string_view buttonsCaption;
    std::string_view deal;
    std::string_view cancel;
    std::string_view closed;
    std::string_view controlsCaption;
    std::string_view remember;
    std::string_view autoMuck;
    std::string_view sound;
    std::string_view vibrate;
    std::string_view volume;
    std::string_view fieldsCaption;
    std::string_view nickname;
    std::string_view typed;
    std::string_view password;
    std::string_view playNow;
    std::string_view leave;
};

// Designated initialisers have to keep the order in which Words declares its fields.
constexpr Words kEnglish{
    .title = "Widgets",
    .textCaption = "TEXT",
    .heading = "Friday Night Hold'em",
    .paragraph = "Blinds rise every ten minutes. The last player with chips takes the whole prize pool home.",
    .aside = "Starts at 21:00",
    .badge = "ALL IN",
    .richName = "Lucy ",
    .richSaid = "raised to 2,400 and said ",
    .richAfter = "good luck!",
    .buttonsCaption = "BUTTONS",
    .deal = "Deal",
    .cancel = "Cancel",
    .closed = "Table full",
    .controlsCaption = "CONTROLS",
    .remember = "Remember me",
    .autoMuck = "Auto muck",
    .sound = "Sound",
    .vibrate = "Vibrate",
    .volume = "Volume",
    .fieldsCaption = "FIELDS",
    .nickname = "Nickname",
    .typed = "Lucky Lucy",
    .password = "Password",
    .playNow = "Play now",
    .leave = "Leave",
};

constexpr Words kChinese{
    .title = "控件",
    .textCaption = "文字",
    .heading = "周五夜德州扑克",
    .paragraph = "盲注每十分钟上涨一次。最后一位还有筹码的玩家赢得全部奖池。",
    .aside = "21:00 开赛",
    .badge = "全下",
    .richName = "露西",
    .richSaid = "加注到 2,400，并说",
    .richAfter = "祝好运！",
    .buttonsCaption = "按钮",
    .deal = "发牌",
    .cancel = "取消",
    .closed = "牌桌已满",
    .controlsCaption = "设置",
    .remember = "记住我",
    .autoMuck = "自动弃牌",
    .sound = "音效",
    .vibrate = "振动",
    .volume = "音量",
    .fieldsCaption = "输入",
    .nickname = "昵称",
    .typed = "幸运露西",
    .password = "密码",
    .playNow = "立即开始",
    .leave = "离开",
};

// A sheet on the ground of the canvas: a title bar, then cards with captions from the top down.
class Sheet {
protected:
    // The ground is added first, so that the cards added later are drawn over it.
    explicit Sheet(Scene* scene) : m_scene(scene) { m_scene->addChild(make<ColorLayer>(kGround, kCanvas)); }

    // Makes a label that is sized to its words. Callers that want another weight change the font
    // afterwards.
    static Text* text(std::string_view words, float size, Color color) {
        Text* label = Text::create(words, "Inter", size);
        label->setTextColor(color);
        return label;
    }

    // Coordinates count from the parent's lower left corner. With the default anchor, x is the
    // node's left edge and y the middle of its height, which lets labels and controls of different
    // heights share a row.
    static void place(Node* parent, Node* node, float x, float y, Vec2 anchor = {0, 0.5F}) {
        node->setAnchor(anchor);
        node->setPosition(x, y);
        parent->addChild(node);
    }

    // Call this before any card: it sets m_top, which is 0 until then. The first card's caption
    // starts from 1334 - 128 - 8 = 1198.
    void titleBar(std::string_view words) {
        auto* bar = make<Layout>();
        bar->setBackgroundColor(kSlate);
        bar->setContentSize({kCanvas.width, 128});
        place(m_scene, bar, 0, kCanvas.height, {0, 1});
        Text* title = text(words, 38, colors::kWhite);
        title->setFontName("Inter SemiBold");
        place(bar, title, kCanvas.width / 2, 64, {0.5F, 0.5F});
        m_top = kCanvas.height - 128 - 8;
    }

    // A white card with a caption above it, `height` tall, across the sheet; answers the card.
    Layout* card(std::string_view caption, float height) {
        // Across the sheet means 750 - 2 × 32 = 686 wide, a width that the positions inside the
        // cards build on.
        Layout* panel = cardAt(caption, height, kMargin, kCanvas.width - 2 * kMargin);
        endRow(height);
        return panel;
    }

    // A card of `width` from `left`, beside others on the same row, which endRow() ends.
    Layout* cardAt(std::string_view caption, float height, float left, float width) {
        // With m_top at 1198, the caption's middle is at 1180 and the card's top edge at 1160.
        // m_top itself stays, so a second card can be put on the same row.
        place(m_scene, text(caption, 22, kMuted), left + 8, m_top - 18);
        auto* panel = make<Layout>();
        panel->setBackgroundColor(kCard);
        panel->setContentSize({width, height});
        place(m_scene, panel, left, m_top - kCaption, {0, 1});
        return panel;
    }

    // Moves m_top below the row. A card 262 tall takes 38 + 262 + 14 = 314, so 1198 becomes 884.
    void endRow(float height) { m_top -= kCaption + height + 14; }

    // A thin line with its middle at `y`, 28 in from either side of the card.
    void divider(Layout* panel, float y) {
        auto* line = make<Layout>();
        line->setBackgroundColor(Color::rgb(226, 231, 234));
        line->setContentSize({panel->contentSize().width - 56, 2});
        place(panel, line, 28, y);
    }

    Scene* m_scene;
    // Where the next row begins, in canvas coordinates; it falls as rows are ended.
    float m_top = 0;
};

// The first sheet: texts, buttons, controls and fields.
class SheetBuilder : Sheet {
public:
    SheetBuilder(const Words& words, Scene* scene) : Sheet(scene), m_words(words) {}

    // The title bar has to come first and the field card last, because that card takes the height
    // that the others leave.
    void build() {
        titleBar(m_words.title);
        textCard();
        buttonCard();
        controlCard();
        fieldCard();
    }

private:
    void textCard() {
        Layout* panel = card(m_words.textCaption, 262);
        const float width = panel->contentSize().width;
        place(panel, text(m_words.heading, 36, kInk), 28, 224);
        Text* aside = text(m_words.aside, 24, kMuted);
        // A fixed box gives the right alignment room to show; a label that fits its words has
        // none.
        aside->setContentSize({240, 40});
        aside->setHorizontalAlignment(HorizontalAlignment::Right);
        aside->setVerticalAlignment(VerticalAlignment::Centre);
        place(panel, aside, width - 28, 224, {1, 0.5F});

        Text* paragraph = text(m_words.paragraph, 26, kInk);
        // A fixed width makes the paragraph wrap, with 28 left free on both sides.
        paragraph->setContentSize({width - 56, 76});
        paragraph->setLineSpacing(4);
        place(panel, paragraph, 28, 146);

        auto* rich = make<RichText>();
        rich->pushBack(RichElement::makeText(m_words.richName, {.size = 26, .color = kAccent}));
        rich->pushBack(RichElement::makeText(m_words.richSaid, {.size = 26, .color = kInk}));
        // The picture is asked for at 34 × 34 and not at its own size, to suit text of size 26.
        rich->pushBack(RichElement::makeImage("icon.png", {34, 34}));
        rich->pushBack(RichElement::makeText(" ", {.size = 26}));
        rich->pushBack(RichElement::makeText(m_words.richAfter, {.font = "Inter Bold", .size = 26, .color = kSlate}));
        // 446 wide, so the rich text ends at 474, short of the felt, which starts at 686 - 28 -
        // 160 = 498. Its height follows its content.
        rich->setContentSize({width - 240, 0});
        place(panel, rich, 28, 52);

        // Outline and shadow, on the felt where the table shows them.
        auto* felt = make<Layout>();
        felt->setBackgroundColor(Color::rgb(22, 110, 72));
        felt->setContentSize({160, 64});
        place(panel, felt, width - 28, 52, {1, 0.5F});
        Text* badge = text(m_words.badge, 32, Color::rgb(255, 214, 102));
        badge->setFontName("Inter Bold");
        badge->enableOutline(Color::rgb(10, 60, 38), 2);
        badge->enableShadow({0, 0, 0, 110}, {0, -3});
        // The middle of the felt's 160 × 64; the label is a child of the felt and not of the card.
        place(felt, badge, 80, 32, {0.5F, 0.5F});
    }

    // Three buttons of 200 with gaps of 18 start at 24, 242 and 460. The last one ends at 660,
    // inside the card's 686.
    void buttonCard() {
        Layout* panel = card(m_words.buttonsCaption, 124);
        const float row = 62;
        auto* deal = make<Button>("ui/common/btn_primary.png", "ui/common/btn_primary_pressed.png",
                                  "ui/common/btn_disabled.png");
        styleButton(deal, m_words.deal, colors::kWhite);
        place(panel, deal, 24, row, {0, 0.5F});

        auto* cancel = make<Button>("ui/common/btn_secondary.png", "ui/common/btn_secondary_pressed.png");
        styleButton(cancel, m_words.cancel, kSlate);
        place(panel, cancel, 24 + 200 + 18, row, {0, 0.5F});

        auto* closed = make<Button>("ui/common/btn_primary.png", "", "ui/common/btn_disabled.png");
        styleButton(closed, m_words.closed, colors::kWhite);
        // Switched off for good, so that the sheet shows the disabled look beside the other two.
        closed->setEnabled(false);
        place(panel, closed, 24 + 2 * (200 + 18), row, {0, 0.5F});
    }

    // Gives the buttons on this sheet one size and style. The insets of 24 mark the corners that
    // keep their shape when the picture is stretched to 200 × 88.
    void styleButton(Button* button, std::string_view title, Color color) {
        button->setNineSliced(true);
        button->setInsets({24, 24, 24, 24});
        button->setContentSize({200, 88});
        button->setTitleText(title);
        button->setTitleFontName("Inter SemiBold");
        button->setTitleFontSize(32);
        button->setTitleColor(color);
        button->setPressedZoom(0.05F);
    }

    // Three rows of 92 fill the height of 276. Their middles are at 230, 138 and 46, and the
    // dividers at 184 and 92 lie on the borders between them.
    void controlCard() {
        Layout* panel = card(m_words.controlsCaption, 276);
        const float width = panel->contentSize().width;
        const float half = width / 2;
        const CheckBox::Pictures checkPictures{.ground = "ui/common/check_off.png",
                                               .groundSelected = "ui/common/check_on.png"};
        auto* remember = make<CheckBox>(checkPictures);
        // The box is 88 square, and its label begins where it ends, at 8 + 88 = 96.
        remember->setContentSize({88, 88});
        remember->setSelected(true);
        place(panel, remember, 8, 230);
        place(panel, text(m_words.remember, 28, kInk), 8 + 88, 230);
        auto* muck = make<CheckBox>(checkPictures);
        // The test taps this box by name and then expects it to be selected, so it must start out
        // unselected.
        muck->setName("chk_muck");
        muck->setContentSize({88, 88});
        place(panel, muck, half - 8, 230);
        place(panel, text(m_words.autoMuck, 28, kInk), half - 8 + 88, 230);

        divider(panel, 184);
        // Both switches are made alike, 100 × 88, and start off unless they are turned on
        // afterwards.
        const auto makeSwitch = [] {
            auto* toggle = make<Switch>("ui/common/switch_track_on.png", "ui/common/switch_track_off.png",
                                        "ui/common/switch_knob.png");
            toggle->setContentSize({100, 88});
            return toggle;
        };
        Switch* sound = makeSwitch();
        sound->setOn(true);
        place(panel, text(m_words.sound, 28, kInk), 28, 138);
        // Its right edge is 36 before the middle of the card, and the next label starts 12 after
        // it, so the two switches read as separate columns.
        place(panel, sound, half - 36, 138, {1, 0.5F});
        place(panel, text(m_words.vibrate, 28, kInk), half + 12, 138);
        Switch* vibrate = makeSwitch();
        // Found by name in the test, which taps it once and expects it to be on. Turning it on
        // here would break that check.
        vibrate->setName("sw_vibrate");
        place(panel, vibrate, width - 28, 138, {1, 0.5F});

        divider(panel, 92);
        auto* volume = make<Slider>(Slider::Pictures{.track = "ui/common/slider_track.png",
                                                     .progress = "ui/common/slider_progress.png",
                                                     .thumb = "ui/common/slider_thumb.png"});
        // The slider runs from 176 to 562, which leaves room for the percentage at the right edge.
        volume->setContentSize({width - 300, 88});
        volume->setPercent(60);
        place(panel, text(m_words.volume, 28, kInk), 28, 46);
        place(panel, volume, 176, 46);
        // The label takes its number from the slider, so the two agree in the picture. It is
        // written once and does not follow later changes.
        place(panel, text(fmt::format("{}%", volume->percent()), 28, kMuted), width - 28, 46, {1, 0.5F});
    }

    void fieldCard() {
        // Takes what is left above a bottom margin of 16. After the other cards m_top is 380,
        // which gives a height of 380 - 38 - 16 = 326.
        Layout* panel = card(m_words.fieldsCaption, m_top - kCaption - 16);
        const float width = panel->contentSize().width - 56;
        const float height = panel->contentSize().height;
        TextField* empty = field(m_words.nickname, {width, 88});
        place(panel, empty, 28, height - 68);
        // Two fields share the row with 20 between them: (630 - 20) / 2 = 305 each, the second
        // starting at 28 + 325 = 353.
        TextField* typed = field(m_words.nickname, {(width - 20) / 2, 88});
        typed->setString(m_words.typed);
        place(panel, typed, 28, height - 68 - 104);
        // Called once the field has been placed on the card, and with it in the scene's tree.
        typed->attach();
        TextField* secret = field(m_words.password, {(width - 20) / 2, 88});
        secret->setPasswordEnabled(true);
        secret->setString("hunter22");
        place(panel, secret, 28 + (width + 20) / 2, height - 68 - 104);

        auto* menu = make<Menu>();
        auto* play = make<LabelItem>(m_words.playNow, "Inter SemiBold", 32);
        play->setTextColor(kAccent);
        auto* leave = make<LabelItem>(m_words.leave, "Inter SemiBold", 32);
        leave->setTextColor(kMuted);
        menu->addChild(play);
        menu->addChild(leave);
        // Comes after both items have been added, since it arranges the children that the menu
        // has.
        menu->alignItemsHorizontally(60);
        // The second row of fields is centred at 154 and reaches down to 110, so the menu sits in
        // the middle of that rest, at 55.
        menu->setPosition(panel->contentSize().width / 2, (height - 68 - 104 - 44) / 2);
        panel->addChild(menu);
    }

    // Makes an empty field with the sheet's looks. Callers place it and add its text or the
    // password mode.
    TextField* field(std::string_view placeholder, Size size) {
        auto* input = make<TextField>();
        input->setContentSize(size);
        input->setGroundPicture("ui/common/field_bg.png", {20, 20, 20, 20});
        input->setPlaceholder(placeholder);
        input->setTextColor(kInk);
        input->setFontSize(30);
        return input;
    }

    // A reference and no copy: the words must outlive the builder, as the constant tables do.
    const Words& m_words;
};

// The words of the second sheet in one language.
struct MoreWords {
    std::string_view title;
    std::string_view listCaption;
    // listCard() unpacks these three by position, so their order matters.
    std::array<std::array<std::string_view, 3>, 5> players;  // Name, where they are, chips.
    std::string_view pagesCaption;
    // pageCard() has three ground colours and three dots to match; another page needs both of them
    // extended.
    std::array<std::array<std::string_view, 2>, 3> pages;  // Heading, line.
    std::string_view scrollCaption;
    std::string_view blinds;
    std::string_view buyIn;
    std::string_view menuCaption;
    std::string_view chat;
    std::string_view invite;
    std::string_view picturesCaption;
    std::string_view clock;
    std::string_view avatar;
    std::string_view sprite;
    std::string_view yourTurn;
    std::string_view nineSlice;
    std::string_view webCaption;
    // A whole HTML document. The test writes it to a file, and the web view loads it from there.
    std::string_view page;
};

// In players and pages, the outer pair of braces is for std::array itself and the second for the
// plain array inside it, which is why the rows start with three.
constexpr MoreWords kMoreEnglish{
    .title = "More widgets",
    .listCaption = "LIST",
    .players = {{{"Lucy Chen", "Table 12 · Shanghai", "24,800"},
                 {"Marco Rossi", "In the lobby", "9,350"},
                 {"Aiko Tanaka", "Club Diamonds", "51,200"},
                 {"Sam Okafor", "Offline", "3,400"},
                 {"Nina Petrova", "Table 3 · Sit & Go", "12,050"}}},
    .pagesCaption = "PAGES",
    .pages = {{{"Sunday Freeroll", "Free to enter · starts at 20:00"},
               {"Club League", "Win points for your club all week"},
               {"Daily Bonus", "Come back tomorrow for 2,000 chips"}}},
    .scrollCaption = "SCROLL",
    .blinds = "Blinds",
    .buyIn = "Buy-in",
    .menuCaption = "MENU",
    .chat = "Chat",
    .invite = "Invite",
    .picturesCaption = "PICTURES",
    .clock = "Turn clock",
    .avatar = "Avatar",
    .sprite = "Sprite",
    .yourTurn = "Your turn",
    .nineSlice = "Nine-slice",
    .webCaption = "WEB PAGE",
    .page = R"(<html><head><style>
  body { margin: 0; padding: 14px 28px; background: #ffffff; color: #263038; font-size: 22px; }
  h2 { font-size: 28px; margin: 0 0 6px 0; color: #303d46; }
  p { margin: 0 0 6px 0; }
  ul { margin: 0 0 6px 0; padding-left: 28px; }
  li { margin-bottom: 2px; }
  a { color: #d9731a; }
</style></head><body>
<h2>House rules</h2>
<p>Every table deals no-limit Texas Hold'em to nine players.</p>
<ul><li>Act within 15 seconds or your hand folds.</li><li>Chips won at a club table stay in the club.</li></ul>
<p><a href="more.html">Read all the rules</a></p>
</body></html>)",
};

constexpr MoreWords kMoreChinese{
    .title = "更多控件",
    .listCaption = "列表",
    .players = {{{"陈露西", "12 号桌 · 上海", "24,800"},
                 {"马可", "在大厅", "9,350"},
                 {"田中爱子", "钻石俱乐部", "51,200"},
                 {"萨姆", "离线", "3,400"},
                 {"妮娜", "3 号桌 · 坐满即玩", "12,050"}}},
    .pagesCaption = "翻页",
    .pages = {{{"周日免费赛", "免费报名 · 20:00 开赛"},
               {"俱乐部联赛", "整周为你的俱乐部赢取积分"},
               {"每日奖励", "明天再来领取 2,000 筹码"}}},
    .scrollCaption = "滚动",
    .blinds = "盲注",
    .buyIn = "买入",
    .menuCaption = "菜单",
    .chat = "聊天",
    .invite = "邀请",
    .picturesCaption = "图片",
    .clock = "倒计时",
    .avatar = "头像",
    .sprite = "图标",
    .yourTurn = "轮到你了",
    .nineSlice = "九宫格",
    .webCaption = "网页",
    .page = R"(<html><head><style>
  body { margin: 0; padding: 14px 28px; background: #ffffff; color: #263038; font-size: 22px; }
  h2 { font-size: 28px; margin: 0 0 6px 0; color: #303d46; }
  p { margin: 0 0 6px 0; }
  ul { margin: 0 0 6px 0; padding-left: 28px; }
  li { margin-bottom: 2px; }
  a { color: #d9731a; }
</style></head><body>
<h2>房间规则</h2>
<p>每张牌桌进行无限注德州扑克，最多九名玩家。</p>
<ul><li>请在 15 秒内行动，否则自动弃牌。</li><li>在俱乐部牌桌赢得的筹码留在俱乐部内。</li></ul>
<p><a href="more.html">阅读全部规则</a></p>
</body></html>)",
};

// Paired by index with kBuyIns: the loop runs over this array and reads the other at the same
// place, so both need the same length.
constexpr std::array<std::string_view, 6> kStakes = {"1/2", "2/4", "5/10", "10/20", "25/50", "50/100"};
constexpr std::array<std::string_view, 6> kBuyIns = {"200", "400", "1,000", "2,000", "5,000", "10,000"};

// A picture drawn pixel by pixel in white, its alpha given for each pixel centre, measured from the top left.
RefPtr<Texture> drawn(int size, const std::function<float(float x, float y)>& alphaAt) {
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Half a pixel is added to sample the middle of a pixel: the first one is asked for at
            // (0.5, 0.5). The clamp lets callers return values outside 0 to 1.
            const float alpha =
                std::clamp(alphaAt(static_cast<float>(x) + 0.5F, static_cast<float>(y) + 0.5F), 0.0F, 1.0F);
            // White throughout, so that a sprite's tint alone decides the colour. An alpha of 0.5
            // becomes 127.5, rounded to 128.
            rgba.insert(rgba.end(), {255, 255, 255, static_cast<std::uint8_t>(std::lround(alpha * 255))});
        }
    }
    return makeRef<Texture>(size, size, rgba);
}

// How much of the pixel at (x, y) a disc of `radius` about (cx, cy) covers, smoothed over one pixel.
float disc(float x, float y, float cx, float cy, float radius) {
    // For a radius of 7, a point 6 away is fully covered, one 7 away by half, and one 7.5 away not
    // at all.
    return std::clamp(radius - std::hypot(x - cx, y - cy) + 0.5F, 0.0F, 1.0F);
}

// The second sheet: lists, pages, scrolling, a menu, the picture nodes and a web page.
class MoreSheetBuilder : Sheet {
public:
    // The web card shows the local page `pagePath`.
    MoreSheetBuilder(const MoreWords& words, std::string pagePath, Scene* scene)
        : Sheet(scene), m_words(words), m_pagePath(std::move(pagePath)) {}

    // As on the first sheet, the title bar sets the starting height and the last card takes the
    // rest. webCard() also creates the view that web() answers.
    void build() {
        titleBar(m_words.title);
        listCard();
        pageCard();
        scrollAndMenuCards();
        pictureCard();
        webCard();
    }

    // Null until build() has run.
    WebView* web() const { return m_web; }

private:
    // The list card is three rows tall, so two of the five players are reached by scrolling.
    static constexpr float kRowHeight = 84;
    static constexpr float kPicture = 112;

    void listCard() {
        Layout* panel = card(m_words.listCaption, 3 * kRowHeight);
        auto* list = make<ListView>();
        list->setName("list_players");
        list->setContentSize(panel->contentSize());
        for (const auto& [name, where, chips] : m_words.players)
            list->pushBackItem(playerRow(name, where, chips, panel->contentSize().width));
        // The list covers the whole card, which has the same size.
        place(panel, list, 0, 0, {0, 0});
    }

    Widget* playerRow(std::string_view name, std::string_view where, std::string_view chips, float width) {
        auto* row = make<Layout>();
        row->setContentSize({width, kRowHeight});
        // The avatar sets its own position, the centre of the portrait, so it is added directly
        // and not through place(). It covers x from 28 to 84, and the texts start at 100.
        row->addChild(avatar(56, {28 + 28, kRowHeight / 2}));
        place(row, text(name, 28, kInk), 100, kRowHeight / 2 + 14);
        place(row, text(where, 22, kMuted), 100, kRowHeight / 2 - 18);
        Text* count = text(chips, 28, kAccent);
        count->setFontName("Inter SemiBold");
        place(row, count, width - 28, kRowHeight / 2, {1, 0.5F});
        auto* line = make<Layout>();
        line->setBackgroundColor(Color::rgb(226, 231, 234));
        line->setContentSize({width - 100, 2});
        // The line lies on the row's lower edge and starts under the name, so the rows look
        // separate while the portraits stay clear of it.
        place(row, line, 100, 0, {0, 0});
        return row;
    }

    // A round portrait `size` across, centred at `centre`: a painted face cut by a disc.
    Clipper* avatar(float size, Vec2 centre) {
        const int pixels = static_cast<int>(size);
        const float half = size / 2;
        // The stencil is a full disc. What is drawn inside the clipper shows where the disc's
        // alpha passes the threshold of 0.5, which is the value right at its radius.
        auto* stencil =
            make<Sprite>(drawn(pixels, [=](float x, float y) { return disc(x, y, half, half, half); }).get());
        auto* clipper = make<Clipper>(stencil);
        clipper->setAlphaThreshold(0.5F);
        auto* ground = make<Layout>();
        ground->setBackgroundColor(Color::rgb(118, 146, 168));
        ground->setContentSize({size, size});
        // The clipper's origin is the middle of the portrait, so the square ground starts half its
        // size to the left and below.
        place(clipper, ground, -half, -half, {0, 0});
        auto* figure = make<Sprite>(drawn(pixels, [=](float x, float y) {
                                        // y runs down from the top here. For a size of 56 the head
                                        // is a disc of radius 11.2 centred about 21 down, and the
                                        // body one of 23.5 centred about 57 down, just beyond the
                                        // lower edge, so that shoulders are all that shows of it.
                                        const float head = disc(x, y, half, size * 0.38F, size * 0.2F);
                                        const float body = disc(x, y, half, size * 1.02F, size * 0.42F);
                                        // The larger of the two joins the shapes without adding up
                                        // their soft edges.
                                        return std::max(head, body);
                                    }).get());
        figure->setTint(Color::rgb(232, 238, 243));
        clipper->addChild(figure);
        clipper->setPosition(centre);
        return clipper;
    }

    void pageCard() {
        Layout* panel = card(m_words.pagesCaption, 160);
        // 638 × 104, used for the view and for its pages, so one page fills the view exactly.
        const Size banner{panel->contentSize().width - 48, 104};
        auto* pages = make<PageView>();
        pages->setName("pages_events");
        pages->setDirection(ScrollDirection::Horizontal);
        pages->setContentSize(banner);
        const std::array<Color, 3> grounds = {Color::rgb(22, 110, 72), kSlate, Color::rgb(196, 98, 24)};
        for (std::size_t i = 0; i < m_words.pages.size(); ++i) {
            auto* page = make<Layout>();
            page->setBackgroundColor(grounds[i]);
            page->setContentSize(banner);
            Text* heading = text(m_words.pages[i][0], 34, colors::kWhite);
            heading->setFontName("Inter SemiBold");
            place(page, heading, 28, 70);
            place(page, text(m_words.pages[i][1], 24, Color::rgb(226, 234, 238)), 28, 30);
            pages->addPage(page);
        }
        // Hung from 24 below the card's top, the banner covers 136 down to 32 and leaves the strip
        // below it for the dots.
        place(panel, pages, 24, panel->contentSize().height - 24, {0, 1});

        // A radius of 6.5 in a picture of 14 leaves half a pixel around the disc for its smoothed
        // edge.
        const RefPtr<Texture> dot = drawn(14, [](float x, float y) { return disc(x, y, 7, 7, 6.5F); });
        for (int i = 0; i < 3; ++i) {
            auto* mark = make<Sprite>(dot.get());
            // One white texture serves the three dots, and the tint sets the first apart as the
            // current page. The dots stand at 317, 343 and 369.
            mark->setTint(i == 0 ? kAccent : Color::rgb(200, 207, 212));
            mark->setPosition(panel->contentSize().width / 2 + static_cast<float>(i - 1) * 26, 17);
            panel->addChild(mark);
        }
    }

    void scrollAndMenuCards() {
        const float height = 112;
        // Allows for two items of 120 with 16 before, between and after them, 288 in all. The
        // scroll card gets 750 - 64 - 288 - 14 = 384.
        const float menuWidth = 2 * 120 + 3 * 16;
        const float scrollWidth = kCanvas.width - 2 * kMargin - menuWidth - 14;
        Layout* strip = cardAt(m_words.scrollCaption, height, kMargin, scrollWidth);
        auto* scroll = make<ScrollView>();
        scroll->setName("scroll_stakes");
        scroll->setDirection(ScrollDirection::Horizontal);
        scroll->setContentSize({scrollWidth, height});
        const float tileWidth = 132;
        // Six tiles of 132, each with a gap of 16 after it, and one gap in front: 16 + 6 × 148 =
        // 904. That is wider than the 384 of the view, so there is something to scroll.
        scroll->setInnerContainerSize({16 + static_cast<float>(kStakes.size()) * (tileWidth + 16), height});
        for (std::size_t i = 0; i < kStakes.size(); ++i) {
            auto* tile = make<Layout>();
            tile->setBackgroundPicture("ui/common/field_bg.png");
            tile->setBackgroundNineSliced(true);
            tile->setBackgroundInsets({20, 20, 20, 20});
            tile->setContentSize({tileWidth, height - 32});
            Text* stakes = text(kStakes[i], 30, kInk);
            stakes->setFontName("Inter SemiBold");
            place(tile, stakes, tileWidth / 2, 60, {0.5F, 0.5F});
            place(tile, text(fmt::format("{} {}", m_words.buyIn, kBuyIns[i]), 20, kMuted), tileWidth / 2, 26,
                  {0.5F, 0.5F});
            // Tiles go into the inner container, which moves, and not into the scroll view itself.
            // They start at 16, 164, 312 and so on, and the last one ends at 888.
            place(scroll->innerContainer(), tile, 16 + static_cast<float>(i) * (tileWidth + 16), 16, {0, 0});
        }
        place(strip, scroll, 0, 0, {0, 0});

        // The second card of the row starts at 750 - 32 - 288 = 430, 14 after the first one ends.
        // It relies on m_top not having moved yet.
        Layout* panel = cardAt(m_words.menuCaption, height, kCanvas.width - kMargin - menuWidth, menuWidth);
        auto* menu = make<Menu>();
        menu->addChild(
            menuItem(m_words.chat, "ui/common/btn_secondary.png", "ui/common/btn_secondary_pressed.png", kSlate));
        MenuItem* invite =
            menuItem(m_words.invite, "ui/common/btn_primary.png", "ui/common/btn_primary_pressed.png", colors::kWhite);
        invite->setName("item_invite");
        menu->addChild(invite);
        menu->alignItemsHorizontally(16);
        menu->setPosition(menuWidth / 2, height / 2);
        panel->addChild(menu);
        // The row is ended once, after both of its cards; ending it between them would put the
        // menu lower than the scroll view.
        endRow(height);
    }

    MenuItem* menuItem(std::string_view title, std::string_view picture, std::string_view pressed, Color color) {
        auto* item = make<MenuItem>(picture, pressed, "ui/common/btn_disabled.png");
        Text* label = text(title, 28, color);
        label->setFontName("Inter SemiBold");
        // The item takes its size from its pictures, so the label's place is worked out from
        // contentSize(). It sits 3 above the middle.
        place(item, label, item->contentSize().width / 2, item->contentSize().height / 2 + 3, {0.5F, 0.5F});
        return item;
    }

    void pictureCard() {
        Layout* panel = card(m_words.picturesCaption, 176);
        constexpr float kInside = 16;
        // Four equal columns of (686 - 32) / 4 = 163.5. Their middles start at 16 + 81.75 = 97.75.
        const float column = (panel->contentSize().width - 2 * kInside) / 4;
        const auto centreOf = [&](int i) { return kInside + column * (static_cast<float>(i) + 0.5F); };
        const float middle = 102;
        // The captions share one line, centred under the picture of their column.
        const auto captionAt = [&](int i, std::string_view words) {
            place(panel, text(words, 22, kMuted), centreOf(i), 24, {0.5F, 0.5F});
        };

        const float outer = kPicture / 2;
        // A large disc less a smaller one leaves a band 10 wide, between the radii 45 and 55. The
        // outer radius stays one short of the edge, so the smoothing is not cut off.
        const RefPtr<Texture> ring = drawn(static_cast<int>(kPicture), [=](float x, float y) {
            return disc(x, y, outer, outer, outer - 1) - disc(x, y, outer, outer, outer - 11);
        });
        // The pale track is added before the clock and shares its texture and position, so the
        // part of the ring that the clock leaves out shows through as grey.
        auto* track = make<Sprite>(ring.get());
        track->setTint(Color::rgb(226, 231, 234));
        track->setPosition(centreOf(0), middle);
        panel->addChild(track);
        auto* clock = make<ProgressRing>(ring.get());
        clock->setTint(kAccent);
        clock->setPercentage(70);
        clock->setPosition(centreOf(0), middle);
        panel->addChild(clock);
        // Fixed words for the picture; they are not worked out from the percentage.
        Text* seconds = text("12", 36, kInk);
        seconds->setFontName("Inter SemiBold");
        place(panel, seconds, centreOf(0), middle, {0.5F, 0.5F});
        captionAt(0, m_words.clock);

        panel->addChild(avatar(kPicture, {centreOf(1), middle}));
        captionAt(1, m_words.avatar);

        auto* icon = make<Sprite>("icon.png");
        // Brings the icon to a width of 112 whatever its picture's size: a width of 224 would give
        // a scale of 0.5.
        icon->setScale(kPicture / icon->contentSize().width);
        icon->setPosition(centreOf(2), middle);
        panel->addChild(icon);
        captionAt(2, m_words.sprite);

        auto* bubble = make<NineSlice>("ui/common/panel_dim.png", Insets{24, 24, 24, 24});
        // Kept in a variable because the label inside is centred by it too. The size is 151.5 ×
        // 72, a little narrower than the column.
        const Size bubbleSize{column - 12, 72};
        bubble->setContentSize(bubbleSize);
        bubble->setPosition(centreOf(3), middle);
        panel->addChild(bubble);
        place(bubble, text(m_words.yourTurn, 24, colors::kWhite), bubbleSize.width / 2, bubbleSize.height / 2,
              {0.5F, 0.5F});
        captionAt(3, m_words.nineSlice);
    }

    void webCard() {
        // Takes the rest of the sheet. With m_top at 290 after the other cards, that is 290 - 38 -
        // 16 = 236.
        Layout* panel = card(m_words.webCaption, m_top - kCaption - 16);
        m_web = make<WebView>();
        m_web->setContentSize(panel->contentSize());
        // Loading begins while the sheet is being built. It ends later, which leaves the test time
        // to set its callback after build().
        m_web->loadUrl(m_pagePath);
        place(panel, m_web, 0, 0, {0, 0});
    }

    // Refers to one of the constant tables, while the path below is the builder's own copy.
    const MoreWords& m_words;
    std::string m_pagePath;
    // Set by webCard() and handed out through web().
    WebView* m_web = nullptr;
};

using WidgetSheet = WidgetTest;

TEST_F(WidgetSheet, ShowsEveryWidgetInEnglishAndChinese) {
    // Without a window there is nothing to save, so the test stops here.
    ASSERT_TRUE(window::open("Widgets", static_cast<int>(kCanvas.width), static_cast<int>(kCanvas.height)));
    director().setDesignResolution(kCanvas);
    for (const auto& [words, name] : {std::pair{&kEnglish, "widgets-en"}, std::pair{&kChinese, "widgets-zh"}}) {
        Scene* scene = make<Scene>();
        // The builder is gone after this line. What it made stays in the scene, and it only held a
        // pointer to that.
        SheetBuilder(*words, scene).build();
        // The first round starts the director, unless a scene is running already; later rounds
        // replace the scene before.
        director().runningScene() ? director().replaceScene(scene) : director().runWithScene(scene);
        step(2);
        // The steps above must have brought the new scene in, or the picture would show the
        // previous language.
        ASSERT_EQ(director().runningScene(), scene);
        const std::string path = fmt::format("{}/{}.png", ZAVOLO_SCREENS_DIR, name);
        // An earlier run's picture is removed first, so that finding the file afterwards proves
        // that this run wrote it. Removing a file that is not there is no error.
        std::filesystem::remove(path);
        saveScreen(name);
        EXPECT_TRUE(std::filesystem::exists(path)) << path;

        // The controls lie where a finger finds them.
        tap("chk_muck");
        tap("sw_vibrate");
        // Both start out off, so one tap each must turn them on. The scene is new in each round,
        // so the second language begins from the same state.
        EXPECT_TRUE(child<CheckBox>(scene, "chk_muck")->isSelected());
        EXPECT_TRUE(child<Switch>(scene, "sw_vibrate")->isOn());
    }
}

TEST_F(WidgetSheet, ShowsTheOtherVisiblePartsInEnglishAndChinese) {
    ASSERT_TRUE(window::open("Widgets", static_cast<int>(kCanvas.width), static_cast<int>(kCanvas.height)));
    director().setDesignResolution(kCanvas);
    for (const auto& [words, name] :
         {std::pair{&kMoreEnglish, "widgets2-en"}, std::pair{&kMoreChinese, "widgets2-zh"}}) {
        Scene* scene = make<Scene>();
        const std::string page = fmt::format("pages/{}.html", name);
        // The page has to be in place before build(), which starts loading it. Each language has a
        // file of its own, such as pages/widgets2-en.html.
        overlay(page, words->page);
        MoreSheetBuilder sheet(*words, page, scene);
        bool loaded = false;
        sheet.build();
        // Set after build(), because web() is null before it, and before the director and the wait
        // below let the load go on.
        sheet.web()->onDidFinishLoading([&](const std::string&) { loaded = true; });
        director().runningScene() ? director().replaceScene(scene) : director().runWithScene(scene);
        ASSERT_TRUE(waitUntil([&] { return loaded; }));
        // Steps once more after the page is in, so that the saved picture shows it.
        step(2);
        ASSERT_EQ(director().runningScene(), scene);
        const std::string path = fmt::format("{}/{}.png", ZAVOLO_SCREENS_DIR, name);
        std::filesystem::remove(path);
        saveScreen(name);
        EXPECT_TRUE(std::filesystem::exists(path)) << path;

        // The scrolling parts lie where a finger finds them.
        auto* pages = child<PageView>(scene, "pages_events");
        const Rect box = pages->worldBox();
        // From 40 inside the right edge to 40 inside the left one: 558 of the view's 638 points,
        // enough to turn one page.
        drag({box.maxX() - 40, box.centre().y}, {box.minX() + 40, box.centre().y});
        // The view goes on moving after the finger lifts, so the page is read once it has come to
        // rest.
        ASSERT_TRUE(advanceUntil([&] { return !pages->isScrolling(); }, 2));
        // Pages count from 0, so this is the second of the three.
        EXPECT_EQ(pages->currentPage(), 1);
    }
}

}  // namespace
}  // namespace zavolo
