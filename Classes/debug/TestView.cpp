/*
 * Loads a layout, titles it, and on entering the stage hangs the shared PlaceMenu column on it
 * with one button that opens a message box. The remaining routines run on demand and do not depend
 * on each other, apart from DeserializeTest, which parses what SerializeTest writes. Some log a
 * result, others add nodes to this screen at kOverScreen, and their sample accounts come from
 * settings at the moment of the call. Text work sits in functions that take their input as
 * arguments: pinyinInitials pairs up bytes and asks convert, which searches kInitials, while
 * runExpressString hands a loaded ini to replaceExpressionTokens.
 */
#include "debug/TestView.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <array>
#include <regex>
#include <string_view>

#include "core/Languages.h"
#include "core/TelephoneCode.h"
#include "core/ZavoloConfig.h"
#include "core/util/AppLog.h"
#include "core/util/DateTime.h"
#include "core/util/Format.h"
#include "core/util/IniAnalyser.h"
#include "core/util/JsonHelper.h"
#include "core/util/MD5.h"
#include "core/util/XmlAnalyser.h"
#include "core/view/MessageBox.h"
#include "core/view/MessageTip.h"
#include "core/view/ViewData.h"
#include "debug/PlaceMenu.h"
#include "engine/io/Files.h"
#include "engine/io/HttpClient.h"
#include "engine/io/Settings.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "hall/data/message/ChatMsgGameRecode.h"
#include "hall/data/message/ChatMsgText.h"
#include "net/pictures/IconView.h"
#include "net/pictures/ImageWall.h"
#include "net/web/WebApiConfig.h"
#include "net/web/WebApiSign.h"

namespace zavolo {
namespace {

// The two-value constructor reads these as 50 above and below and 10 at the sides. The centred
// placement used below ignores both; they take effect only if the column is moved to an edge.
constexpr PlaceMenu::Padding kColumnPadding{50, 10};
// Serves twice: as the key of the button's wording and as the node name by which a later showing
// finds the button.
constexpr const char* kClickKey = "TestViewClick";
constexpr const char* kTableLayout = "res/texasholdem.csb";
constexpr const char* kExpressionIni = "res/ui/expression/Expression.INI";
constexpr const char* kExpressionSection = "Expression";
constexpr int kPerformanceRounds = 20000;
// Lower than kMenuZ, so nodes that a routine adds do not share the column's level.
constexpr int kOverScreen = 10;

// "中国扑克" (Chinese poker) in GB2312.
constexpr std::string_view kGbSample = "\xD6\xD0\xB9\xFA\xC6\xCB\xBF\xCB";

// The visible area need not start at (0, 0), so its origin is added to half its size.
Vec2 visibleCentre() {
    const Size size = director().visibleSize();
    const Vec2 origin = director().visibleOrigin();
    return {origin.x + size.width / 2, origin.y + size.height / 2};
}

// The first letters of the level-1 characters, which GB2312 orders by pinyin, as inclusive code ranges. There are
// no characters between s and t, nor between x and y.
struct InitialRange {
    // Both ends belong to the range, and a code is the high byte * 256 + the low byte.
    wchar_t low;
    wchar_t high;
    char initial;
};
// No range carries i, u or v, hence 23 entries for 26 letters. Codes in a gap, such as 52209 to
// 52217 between s and t, match nothing, so convert returns 0 for them.
constexpr std::array<InitialRange, 23> kInitials{{
    {45217, 45252, 'a'}, {45253, 45760, 'b'}, {45761, 46317, 'c'}, {46318, 46825, 'd'}, {46826, 47009, 'e'},
    {47010, 47296, 'f'}, {47297, 47613, 'g'}, {47614, 48118, 'h'}, {48119, 49061, 'j'}, {49062, 49323, 'k'},
    {49324, 49895, 'l'}, {49896, 50370, 'm'}, {50371, 50613, 'n'}, {50614, 50621, 'o'}, {50622, 50905, 'p'},
    {50906, 51386, 'q'}, {51387, 51445, 'r'}, {51446, 52208, 's'}, {52218, 52697, 't'}, {52698, 52979, 'w'},
    {52980, 53640, 'x'}, {53689, 54480, 'y'}, {54481, 55289, 'z'},
}};

// The sample account of settings, as a key/value record of the saved-account store.
XmlAnalyser::StringMap sampleAccount() {
    return {
        {"id", settings().string(TestView::kAccountIdSetting)},
        {"name", settings().string(TestView::kAccountNameSetting)},
        {"password", settings().string(TestView::kAccountPasswordSetting)},
        {"telcode", settings().string(TestView::kAccountTelcodeSetting)},
    };
}

// The account service's URL for `path` with the query signed; nothing of it is logged, it holds a password.
std::string signedAccountUrl(const std::string& path, const WebApiSign::Form& form) {
    return WebApiSign::url(WebApiConfig::accountBaseUrl(), path, form);
}

}  // namespace

TestView* TestView::create() {
    return make<TestView>();
}

// Fails if either the base or the layout fails. The bar, its title and its back button are
// optional: each is looked up and skipped when the layout lacks it.
bool TestView::init() {
    if (!ViewBase::init())
        return false;
    Node* page = loadLayout(kLayout);
    if (!page)
        return false;
    addChild(page);
    // Reached only from code, the screen offers no way back.
    if (auto* bar = child<Widget>(page, "img_top_bg")) {
        if (auto* title = child<Text>(bar, "txt_title"))
            title->setString(text("TestViewTitle"));
        if (auto* back = child<Button>(bar, "btn_back"))
            back->setVisible(false);
    }
    return true;
}

// Runs on each entry, not once per object, so runMessageBox has to stand being repeated.
void TestView::onEnter() {
    ViewBase::onEnter();
    runMessageBox();
}

// The column is shared by every showing of the screen, so the button is added the first time only, and found again
// by its name, whatever the language it was written in; a later showing takes the menu over, words the button in
// the current language and lays the column out again.
void TestView::runMessageBox() {
    PlaceMenu* placer = PlaceMenu::getInstance();
    Menu* menu = placer->getMenu();
    if (menu->parent() != this) {
        // A node has one parent at a time, so the menu leaves the screen that showed it last
        // before it joins this one. This reference keeps it alive in between, when no parent holds
        // it.
        RefPtr<Menu> held(menu);
        menu->removeFromParent(false);
        addChild(menu, kMenuZ);
    }
    const std::string click = text(kClickKey);
    if (auto* shown = dynamic_cast<LabelItem*>(menu->childByName(kClickKey))) {
        shown->setString(click);
    } else {
        // The item outlives this screen, so the callback captures nothing of it. It looks its
        // words up when tapped and therefore follows a later change of language.
        placer->addMenuItem(click,
                            [](Ref*) { MessageBox::Show(text("InsureWordAbout"), text("InsureWordAboutTitle")); });
        // addMenuItem returns nothing, so the new item is fetched by the text it was just given,
        // then named for the next showing.
        if (LabelItem* added = placer->findMenuItem(click))
            added->setName(kClickKey);
    }
    // Comes last because the spacing is taken from the first item's height. With a single item of
    // height h the centre is 1334 / 2 + h / 2 - h / 2 = 667, and x is 750 / 2 = 375.
    placer->placeOrder(PlaceMenu::HCentre, PlaceMenu::VCentre, kColumnPadding);
}

// Scans once from the left, gathering ordinary bytes in `plain` until a token or the end flushes
// them. Nothing is lost or reordered, except that a token's own word gives way to "[img]". Empty
// text gives no pieces.
std::vector<std::string> TestView::splitExpressionTokens(const std::string& text) {
    constexpr std::size_t kLongestToken = 4;
    std::vector<std::string> pieces;
    std::string plain;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t close = text[at] == '[' ? text.find(']', at + 1) : std::string::npos;
        // A missing "]" and an empty "[]" both come out as length 0 and stay text.
        const std::size_t length = close == std::string::npos ? 0 : close - at - 1;
        if (length >= 1 && length <= kLongestToken) {
            // The text before the token goes out first, which keeps the order; the check avoids an
            // empty piece between two adjacent tokens.
            if (!plain.empty())
                pieces.push_back(std::exchange(plain, {}));
            pieces.emplace_back("[img]");
            at = close + 1;
            continue;
        }
        // A "[" that opens no token is taken as one plain byte and the scan resumes right behind
        // it, so a later token is still found: "[toolong[ok]" gives "[toolong" and "[img]".
        plain += text[at++];
    }
    if (!plain.empty())
        pieces.push_back(plain);
    return pieces;
}

void TestView::runTempTest() {
    // Gives three pieces: "Nice hand", "[img]" and " well played[Smile]![toolongtoken]". "ok" fits
    // the limit of four bytes, while "Smile" has five and stays text with all that follows.
    const std::vector<std::string> pieces = splitExpressionTokens("Nice hand[ok] well played[Smile]![toolongtoken]");
    AppLog::debug("TestView::runTempTest %d pieces", static_cast<int>(pieces.size()));
}

void TestView::runViewDataTest() {
    RefPtr<ViewData> data = makeRef<ViewData>();
    data->setValue("IntValue", 42);
    data->setValue("DoubleValue", 3.25);
    data->setValue("FolatValue", 1.5F);
    data->setValue("BoolValue", true);
    data->setValue("StringValue", std::string("Zavolo"));
    AppLog::debug("TestView::runViewDataTest %d %g %g %d %s", data->getInt("IntValue"), data->getDouble("DoubleValue"),
                  static_cast<double>(data->getFloat("FolatValue")), data->getBool("BoolValue") ? 1 : 0,
                  data->getString("StringValue"));
}

// Builds {"json": ..., "array": [{...}]} with one entry of four differently typed members, the
// shape that DeserializeTest expects.
std::string TestView::SerializeTest() {
    rapidjson::Document document(rapidjson::kObjectType);
    // The values draw their memory from the document's allocator, so the document has to live as
    // long as they do.
    auto& allocator = document.GetAllocator();
    rapidjson::Value entry(rapidjson::kObjectType);
    entry.AddMember("inttag", 12, allocator);
    entry.AddMember("doubletag", 12.5, allocator);
    entry.AddMember("booltag", true, allocator);
    entry.AddMember("hellotag", "helloworld", allocator);
    rapidjson::Value array(rapidjson::kArrayType);
    // rapidjson moves values instead of copying them: `entry` is null after this call, and `array`
    // after its AddMember. Members must therefore be added to `entry` before it is pushed.
    array.PushBack(entry, allocator);
    document.AddMember("json", "json string", allocator);
    document.AddMember("array", array, allocator);

    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    document.Accept(writer);
    return buffer.GetString();
}

void TestView::DeserializeTest() {
    rapidjson::Document document;
    // The serialized string is a temporary that lasts until the end of this statement. That is
    // enough, as Parse, unlike ParseInsitu, copies the strings it keeps.
    document.Parse(SerializeTest().c_str());
    if (document.HasParseError()) {
        AppLog::error("GetParseError Code is %d\n", static_cast<int>(document.GetParseError()));
        return;
    }
    // operator[] on a missing member is an assertion failure in rapidjson, so presence is tested
    // first. The getters below also assert on a wrong type, and rely on the types SerializeTest
    // writes.
    if (!document.IsObject() || !document.HasMember("json") || !document.HasMember("array"))
        return;
    std::string json = document["json"].GetString();
    for (const rapidjson::Value& entry : document["array"].GetArray()) {
        if (!entry.IsObject())
            continue;
        const int number = entry.HasMember("inttag") ? entry["inttag"].GetInt() : 0;
        const double real = entry.HasMember("doubletag") ? entry["doubletag"].GetDouble() : 0;
        const bool flag = entry.HasMember("booltag") && entry["booltag"].GetBool();
        const std::string hello = entry.HasMember("hellotag") ? entry["hellotag"].GetString() : "";
        AppLog::debug("TestView::DeserializeTest %s %d %g %d %s", json, number, real, flag ? 1 : 0, hello);
    }
}

void TestView::runAppLogTest() {
    AppLog::openSaveLog("", "");
    AppLog::info("123");
}

void TestView::runJsonHelper() {
    const std::string path = settings().string(kJsonFileSetting);
    // An unset setting is turned into "no content", so it ends in the same warning as a file that
    // cannot be read.
    const std::optional<std::string> content = path.empty() ? std::nullopt : files().read(path);
    if (!content) {
        AppLog::warn("TestView::runJsonHelper no JSON file to read");
        return;
    }
    JsonHelper json;
    AppLog::debug("TestView::runJsonHelper parsed: %d", json.parse(*content) ? 1 : 0);
}

// Times the parsing of one small JSON text and the reading of four of its members, 20000 times
// over. The text is built before the start is logged, so building it does not count. Both times
// are logged in whole seconds, so a short run may show no difference.
void TestView::runPerformanceTest() {
    JsonHelper source;
    source.setString("data1", "performance");
    source.setInt("data3", 3);
    source.setInt("d4", 4);
    source.setDouble("d5", 5.5);
    source.setBool("d6", true);
    const std::string text = source.toString();

    AppLog::debug("TestView::runPerformanceTest start %s", DateTime::Now().ToString("%H:%M:%S"));
    long long sum = 0;
    for (int round = 0; round < kPerformanceRounds; ++round) {
        RefPtr<JsonHelper> parsed = makeRef<JsonHelper>(text);
        // Each round adds 3 + 4 + 1 here and the 11 letters of "performance" below, 19 in all. The
        // end line should thus report 380000; any other sum means that a value was read back
        // wrongly.
        sum += parsed->getInt("data3") + parsed->getInt("d4") + (parsed->getBool("d6") ? 1 : 0);
        sum += static_cast<long long>(parsed->getString("data1").size());
    }
    AppLog::debug("TestView::runPerformanceTest end %s (%lld)", DateTime::Now().ToString("%H:%M:%S"), sum);
}

void TestView::runMemoryAnalyze() {
    auto* create = make<LabelItem>("CreateData");
    create->setCallback([](MenuItem&) {
        // The vector holds the routine's only reference to the message, so clearing it gives up
        // that reference within the same tap. Each tap repeats the cycle of creating and
        // releasing.
        std::vector<RefPtr<ChatMsgData>> messages;
        messages.push_back(makeRef<ChatMsgGameRecode>("12"));
        messages.clear();
    });
    auto* idle = make<LabelItem>("123");
    auto* menu = make<Menu>();
    menu->addChild(create);
    menu->addChild(idle);
    menu->alignItemsVertically();
    menu->setPosition(visibleCentre());
    addChild(menu, kOverScreen);
}

void TestView::runRichTextTest() {
    addChild(make<ColorLayer>(Color::rgb(0, 160, 0)), kOverScreen);
    auto* rich = make<RichText>();
    rich->setWrapWidth(600);
    rich->setPosition(visibleCentre());
    addChild(rich, kOverScreen);

    // The callback keeps its own reference, so the rich text stays valid for as long as the button
    // can be tapped, even if it has left the screen. Each tap appends one more element.
    RefPtr<RichText> target(rich);
    auto* create = make<LabelItem>("CreateData");
    create->setCallback([target](MenuItem&) {
        // White at opacity 0: laid out, and not seen.
        target->pushBack(
            RichElement::makeText("Rich text", {.font = "Inter", .size = 30, .color = Color{255, 255, 255, 0}}));
    });
    auto* menu = make<Menu>();
    menu->addChild(create);
    // 200 points below the centre, clear of the rich text's own position; y grows upwards.
    menu->setPosition(visibleCentre().x, visibleCentre().y - 200);
    addChild(menu, kOverScreen);
}

// Copies the text between matches unchanged and puts a looked-up value in place of each match.
// Matches are sought in the original text only, so a value that itself contains brackets is not
// expanded again.
std::string TestView::replaceExpressionTokens(const std::string& text, const IniAnalyser& ini) {
    // A word has at least one character and no bracket, so "[]" stays text and "[[Smile]]" matches
    // only its inner "[Smile]". Being static, the pattern is compiled once.
    static const std::regex kToken(R"(\[([^\[\]]+)\])");
    std::string result;
    auto from = text.cbegin();
    for (std::sregex_iterator it(text.cbegin(), text.cend(), kToken), end; it != end; ++it) {
        const std::smatch& match = *it;
        result.append(from, match[0].first);
        // The whole match, brackets included, is the fallback, so a word the section does not name
        // stays as it was typed.
        result += ini.getString(kExpressionSection, match[1].str(), match[0].str());
        from = match[0].second;
    }
    // Adds what follows the last match, or the whole text when there was none.
    result.append(from, text.cend());
    return result;
}

void TestView::runExpressString() {
    IniAnalyser ini;
    if (!ini.loadFromFile(files().resolve(kExpressionIni))) {
        AppLog::warn("TestView::runExpressString cannot read %s", kExpressionIni);
        return;
    }
    AppLog::debug("TestView::runExpressString %s", replaceExpressionTokens("Well played[Smile][Cool][nothing]", ini));
}

bool In(wchar_t low, wchar_t high, wchar_t c) {
    return low <= c && c <= high;
}

// Tries the ranges in turn. The bytes D6 D0 make 214 * 256 + 208 = 54992, which lies within 54481
// to 55289 and gives 'z'.
char convert(wchar_t code) {
    for (const InitialRange& range : kInitials) {
        if (In(range.low, range.high, code))
            return range.initial;
    }
    return 0;
}

bool isChines(const std::string& text) {
    // The cast matters where char is signed: the byte D6 would read as -42 there and never exceed
    // 160.
    return std::ranges::any_of(text, [](char byte) { return static_cast<unsigned char>(byte) > 160; });
}

// Walks the bytes with the same limit of 160 as isChines: a byte above it leads a pair, any other
// stands alone. "A" followed by D6 D0 gives "Az".
std::string TestView::pinyinInitials(const std::string& gbText) {
    std::string initials;
    for (std::size_t i = 0; i < gbText.size(); ++i) {
        const auto high = static_cast<unsigned char>(gbText[i]);
        // A lead byte at the very end has no partner, so it is copied as it is instead of reading
        // past the text.
        if (high <= 160 || i + 1 == gbText.size()) {
            initials += gbText[i];
            continue;
        }
        // Moves `i` onto the second byte, so the loop goes on behind the pair. Both bytes are used
        // up even when convert returns 0 and nothing is added.
        const auto low = static_cast<unsigned char>(gbText[++i]);
        if (const char initial = convert(static_cast<wchar_t>(high * 256 + low)))
            initials += initial;
    }
    return initials;
}

void TestView::runChinese() {
    const std::string sample(kGbSample);
    if (isChines(sample))
        AppLog::debug("TestView::runChinese %s", pinyinInitials(sample));
}

// The key/value store finds a user's entries by matching their keys this way.
void TestView::runRegexTest() {
    const std::string id = "35";
    const std::string key = "ChatMsg_1001_35_20160101";
    // regex_match has to cover the entire key, hence the ".*" on both sides of the id. The sample
    // key contains 35, so this logs 1.
    const std::regex pattern(formatText(".*(%s).*", id), std::regex::ECMAScript);
    AppLog::debug("TestView::runRegexTest %d", std::regex_match(key, pattern) ? 1 : 0);
}

// Reads the setting on each call and logs the reason for a refusal; callers need only test for "".
// The ".." is looked for anywhere in the name, so "a..b" is refused as well.
std::string TestView::scratchAccountPath() {
    const std::string name = settings().string(kAccountFileSetting);
    if (name.empty() || name.front() == '/' || name.find("..") != std::string::npos) {
        logError("TestView::scratchAccountPath the scratch file \"{}\" is not a plain name below the writable folder",
                 name);
        return "";
    }
    // The name is joined on without a separator, so the folder's path has to end in one.
    std::string path = files().writablePath() + name;
    if (path == ZavoloConfig::storePath()) {
        logError("TestView::scratchAccountPath the scratch file may not be the saved account's");
        return "";
    }
    return path;
}

void TestView::runXmlAnalyserTest() {
    const std::string path = scratchAccountPath();
    // Stops before a store exists, so a refused name leads to no write.
    if (path.empty())
        return;
    RefPtr<XmlAnalyser> store = makeRef<XmlAnalyser>(path);
    store->setStringMapData(sampleAccount());
}

// The sample account's name doubles as its telephone number: it goes in as "tel" here and as
// "username" in the two forms below.
void runSmsTest() {
    WebApiSign::Form form;
    form.add("tel", settings().string(TestView::kAccountNameSetting)).add("type", "reg");
    signedAccountUrl("/api/sms/send", form);
}

void runRegTest() {
    WebApiSign::Form form;
    form.addTyped("password", settings().string(TestView::kAccountPasswordSetting))
        .add("sms", settings().string(TestView::kSmsCodeSetting))
        .add("username", settings().string(TestView::kAccountNameSetting));
    signedAccountUrl("/api/member/reg", form);
}

void runLoginTest() {
    WebApiSign::Form form;
    form.addTyped("password", settings().string(TestView::kAccountPasswordSetting))
        .add("username", settings().string(TestView::kAccountNameSetting));
    signedAccountUrl("/api/member/login", form);
}

void TestView::runHttpTest() {
    http().setTimeouts(HttpClient::kConnectTimeout, std::chrono::seconds(15));
    auto* cancel = make<LabelItem>("Cancel");
    auto* menu = make<Menu>();
    menu->addChild(cancel);
    // Places the item, not the menu, at (375, 667), the middle of the design canvas.
    cancel->setPosition(PlaceMenu::kCanvas.width / 2, PlaceMenu::kCanvas.height / 2);
    addChild(menu, kOverScreen);
}

void TestView::runTimeTest() {
    const DateTime built(2016, 1, 1, 0, 28, 32);
    // The hour has a single digit here. Both values logged are 32 when Parse accepts that form.
    const DateTime parsed = DateTime::Parse("2016-01-01 0:28:32");
    AppLog::debug("TestView::runTimeTest %d %d", built.Second(), parsed.Second());
}

void TestView::runSourcePreloadTest() {
    if (Node* table = loadLayout(kTableLayout))
        addChild(table, kOverScreen);
}

void TestView::runMD5Test() {
    const std::string_view sample = "hello word";
    MD5 digest;
    // The length goes along explicitly, so the ten bytes of the sample are hashed without a
    // terminator.
    digest.GenerateMD5(reinterpret_cast<const unsigned char*>(sample.data()), static_cast<int>(sample.size()));
    AppLog::debug("TestView::runMD5Test %s", digest.ToString());
}

void TestView::runSenderTest() {
    RefPtr<ViewData> data = makeRef<ViewData>();
    data->setValue("string", std::string("sender"));
    data->setValue("int", 123);
    data->setValue("double", 0.5);
    data->setValue("bool", true);
    AppLog::debug("TestView::runSenderTest %s %d %g %d", data->getString("string"), data->getInt("int"),
                  data->getDouble("double"), data->getBool("bool") ? 1 : 0);
}

void TestView::runDrawTest() {
    // The chat box's hold-to-talk button.
    auto* button = make<Button>("res/ui/chatroom/chatbox_voice.png", "res/ui/chatroom/chatbox_voice_pressed.png");
    button->setPosition(visibleCentre());
    button->onTouch([](TouchPhase) {});
    addChild(button, kOverScreen);
}

void TestView::runChatDataManagerTest() {
    std::vector<RefPtr<ChatMsgData>> messages;
    messages.reserve(10);
    // The messages are held through their base type, and clear() gives up all ten references
    // together, before the vector itself goes.
    for (int i = 0; i < 10; ++i)
        messages.push_back(makeRef<ChatMsgText>());
    messages.clear();
}

void TestView::runHttpIconDownloadTest() {
    if (IconView* icon = IconView::create({.id = 35, .type = IconTypeUser, .path = ""})) {
        icon->setPosition(200, 300);
        icon->setScale(2);
        addChild(icon, kOverScreen);
    }
}

void TestView::runIconViewTest() {
    IconView* icon = IconView::create({.id = 119, .type = IconTypeUser, .path = ""}, "");
    if (!icon)
        return;
    icon->setPosition(visibleCentre());
    icon->setTouchEnabled(true);
    // The icon holds this callback, so the plain pointer is not used after the icon has gone. A
    // RefPtr here would make the icon hold itself and never be released.
    icon->onClick([icon] { icon->updateIcon({.id = 119, .type = IconTypeUser, .path = ""}); });
    addChild(icon, kOverScreen);
}

void TestView::runMessageTipTest() {
    // The three calls follow each other without a pause, which tries out how tips behave when they
    // come faster than they can be read.
    MessageTip::Show("MessageTip1");
    MessageTip::Show("MessageTip2");
    MessageTip::Show("MessageTip3");
}

void TestView::runTemephoneCodeTest() {
    TelephoneCode* codes = TelephoneCode::getInstance();
    // Eight entries joined by "#", each a country and its dialling code parted by ":". The
    // instance is shared, so what is set here is not confined to this routine.
    codes->setMapData("US:1#ID:62#MY:60#TH:66#HK:852#CN:86#AUS:61#IN:91");
    AppLog::debug("TestView::runTemephoneCodeTest %d codes", static_cast<int>(codes->getMapData().size()));
}

void TestView::runImageWallTest() {
    // Registers this screen as the receiver, and clean is called with the same receiver straight
    // after, within the same call.
    ImageWall::addImage(103, ImageTypeMember, this, &TestView::onImageWallCallback);
    ImageWall::clean(this);
}

void TestView::onImageWallCallback(int pictureId, const std::string& path) {
    AppLog::debug("TestView::onImageWallCallback %d %s", pictureId, path);
}

}  // namespace zavolo
