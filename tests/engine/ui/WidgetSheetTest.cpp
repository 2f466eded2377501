#include <filesystem>

#include "engine/Engine.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelItem.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Menu.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Switch.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "tests/engine/ui/WidgetFixture.h"

namespace zavolo {
namespace {

using namespace engine;

constexpr Size kCanvas{750, 1334};
constexpr float kMargin = 32;
constexpr float kCaption = 38;  // The height of a card's caption above it.
constexpr Color kSlate = Color::rgb(48, 61, 70);
constexpr Color kInk = Color::rgb(38, 48, 56);
constexpr Color kMuted = Color::rgb(112, 124, 133);
constexpr Color kAccent = Color::rgb(242, 140, 40);
constexpr Color kGround = Color::rgb(238, 241, 243);
constexpr Color kCard = colors::kWhite;

// The words of the sheet in one language.
struct Words {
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

// Builds the sheet from the top down; `top` is the y of the next row's top edge.
class SheetBuilder {
public:
    SheetBuilder(const Words& words, Scene* scene) : m_words(words), m_scene(scene) {}

    void build() {
        m_scene->addChild(make<ColorLayer>(kGround, kCanvas));
        titleBar();
        textCard();
        buttonCard();
        controlCard();
        fieldCard();
    }

private:
    Text* text(std::string_view words, float size, Color color) {
        Text* label = Text::create(words, "Inter", size);
        label->setTextColor(color);
        return label;
    }

    void place(Node* parent, Node* node, float x, float y, Vec2 anchor = {0, 0.5F}) {
        node->setAnchor(anchor);
        node->setPosition(x, y);
        parent->addChild(node);
    }

    void titleBar() {
        auto* bar = make<Layout>();
        bar->setBackgroundColor(kSlate);
        bar->setContentSize({kCanvas.width, 128});
        place(m_scene, bar, 0, kCanvas.height, {0, 1});
        Text* title = text(m_words.title, 38, colors::kWhite);
        title->setFontName("Inter SemiBold");
        place(bar, title, kCanvas.width / 2, 64, {0.5F, 0.5F});
        m_top = kCanvas.height - 128 - 8;
    }

    // A white card with a caption above it, `height` tall; answers the card.
    Layout* card(std::string_view caption, float height) {
        place(m_scene, text(caption, 22, kMuted), kMargin + 8, m_top - 18);
        auto* panel = make<Layout>();
        panel->setBackgroundColor(kCard);
        panel->setContentSize({kCanvas.width - 2 * kMargin, height});
        place(m_scene, panel, kMargin, m_top - kCaption, {0, 1});
        m_top -= kCaption + height + 14;
        return panel;
    }

    void textCard() {
        Layout* panel = card(m_words.textCaption, 262);
        const float width = panel->contentSize().width;
        place(panel, text(m_words.heading, 36, kInk), 28, 224);
        Text* aside = text(m_words.aside, 24, kMuted);
        aside->setContentSize({240, 40});
        aside->setHorizontalAlignment(HorizontalAlignment::Right);
        aside->setVerticalAlignment(VerticalAlignment::Centre);
        place(panel, aside, width - 28, 224, {1, 0.5F});

        Text* paragraph = text(m_words.paragraph, 26, kInk);
        paragraph->setContentSize({width - 56, 76});
        paragraph->setLineSpacing(4);
        place(panel, paragraph, 28, 146);

        auto* rich = make<RichText>();
        rich->pushBack(RichElement::makeText(m_words.richName, {.size = 26, .color = kAccent}));
        rich->pushBack(RichElement::makeText(m_words.richSaid, {.size = 26, .color = kInk}));
        rich->pushBack(RichElement::makeImage("icon.png", {34, 34}));
        rich->pushBack(RichElement::makeText(" ", {.size = 26}));
        rich->pushBack(RichElement::makeText(m_words.richAfter, {.font = "Inter Bold", .size = 26, .color = kSlate}));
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
        place(felt, badge, 80, 32, {0.5F, 0.5F});
    }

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
        closed->setEnabled(false);
        place(panel, closed, 24 + 2 * (200 + 18), row, {0, 0.5F});
    }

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

    void controlCard() {
        Layout* panel = card(m_words.controlsCaption, 276);
        const float width = panel->contentSize().width;
        const float half = width / 2;
        const CheckBox::Pictures checkPictures{.ground = "ui/common/check_off.png",
                                               .groundSelected = "ui/common/check_on.png"};
        auto* remember = make<CheckBox>(checkPictures);
        remember->setContentSize({88, 88});
        remember->setSelected(true);
        place(panel, remember, 8, 230);
        place(panel, text(m_words.remember, 28, kInk), 8 + 88, 230);
        auto* muck = make<CheckBox>(checkPictures);
        muck->setName("chk_muck");
        muck->setContentSize({88, 88});
        place(panel, muck, half - 8, 230);
        place(panel, text(m_words.autoMuck, 28, kInk), half - 8 + 88, 230);

        divider(panel, 184);
        const auto makeSwitch = [] {
            auto* toggle = make<Switch>("ui/common/switch_track_on.png", "ui/common/switch_track_off.png",
                                        "ui/common/switch_knob.png");
            toggle->setContentSize({100, 88});
            return toggle;
        };
        Switch* sound = makeSwitch();
        sound->setOn(true);
        place(panel, text(m_words.sound, 28, kInk), 28, 138);
        place(panel, sound, half - 36, 138, {1, 0.5F});
        place(panel, text(m_words.vibrate, 28, kInk), half + 12, 138);
        Switch* vibrate = makeSwitch();
        vibrate->setName("sw_vibrate");
        place(panel, vibrate, width - 28, 138, {1, 0.5F});

        divider(panel, 92);
        auto* volume = make<Slider>(Slider::Pictures{.track = "ui/common/slider_track.png",
                                                     .progress = "ui/common/slider_progress.png",
                                                     .thumb = "ui/common/slider_thumb.png"});
        volume->setContentSize({width - 300, 88});
        volume->setPercent(60);
        place(panel, text(m_words.volume, 28, kInk), 28, 46);
        place(panel, volume, 176, 46);
        place(panel, text(fmt::format("{}%", volume->percent()), 28, kMuted), width - 28, 46, {1, 0.5F});
    }

    void divider(Layout* panel, float y) {
        auto* line = make<Layout>();
        line->setBackgroundColor(Color::rgb(226, 231, 234));
        line->setContentSize({panel->contentSize().width - 56, 2});
        place(panel, line, 28, y);
    }

    void fieldCard() {
        Layout* panel = card(m_words.fieldsCaption, m_top - kCaption - 16);
        const float width = panel->contentSize().width - 56;
        const float height = panel->contentSize().height;
        TextField* empty = field(m_words.nickname, {width, 88});
        place(panel, empty, 28, height - 68);
        TextField* typed = field(m_words.nickname, {(width - 20) / 2, 88});
        typed->setString(m_words.typed);
        place(panel, typed, 28, height - 68 - 104);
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
        menu->alignItemsHorizontally(60);
        menu->setPosition(panel->contentSize().width / 2, (height - 68 - 104 - 44) / 2);
        panel->addChild(menu);
    }

    TextField* field(std::string_view placeholder, Size size) {
        auto* input = make<TextField>();
        input->setContentSize(size);
        input->setGroundPicture("ui/common/field_bg.png", {20, 20, 20, 20});
        input->setPlaceholder(placeholder);
        input->setTextColor(kInk);
        input->setFontSize(30);
        return input;
    }

    const Words& m_words;
    Scene* m_scene;
    float m_top = 0;
};

using WidgetSheet = WidgetTest;

TEST_F(WidgetSheet, ShowsEveryWidgetInEnglishAndChinese) {
    ASSERT_TRUE(window::open("Widgets", static_cast<int>(kCanvas.width), static_cast<int>(kCanvas.height)));
    director().setDesignResolution(kCanvas);
    for (const auto& [words, name] : {std::pair{&kEnglish, "widgets-en"}, std::pair{&kChinese, "widgets-zh"}}) {
        Scene* scene = make<Scene>();
        SheetBuilder(*words, scene).build();
        director().runningScene() ? director().replaceScene(scene) : director().runWithScene(scene);
        step(2);
        ASSERT_EQ(director().runningScene(), scene);
        const std::string path = fmt::format("{}/{}.png", ZAVOLO_SCREENS_DIR, name);
        std::filesystem::remove(path);
        saveScreen(name);
        EXPECT_TRUE(std::filesystem::exists(path)) << path;

        // The controls lie where a finger finds them.
        tap("chk_muck");
        tap("sw_vibrate");
        EXPECT_TRUE(child<CheckBox>(scene, "chk_muck")->isSelected());
        EXPECT_TRUE(child<Switch>(scene, "sw_vibrate")->isOn());
    }
}

}  // namespace
}  // namespace zavolo
