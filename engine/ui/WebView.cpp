/*
 * Shows HTML pages as a widget: litehtml parses and lays out, Pango measures and shapes the text,
 * Cairo paints the visible part into memory, and the result is drawn as one texture. A navigation
 * goes from request(), which asks the handler, through start() to show() or fail() in a later
 * callback, while loadHtml() goes straight to show(). A generation number lets a callback see that
 * its load has been overtaken. Layout and scrolling set the dirty flag, and the next draw()
 * repaints. Page coordinates are points with y down, widget coordinates have y up; tap() and
 * touchMoved() bridge the two.
 */
#include "engine/ui/WebView.h"

#include <cairo.h>
#include <litehtml/litehtml.h>
#include <litehtml/url.h>
#include <pango/pangocairo.h>

// Needs the declarations of the library's main header before it.
#include <litehtml/el_text.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/io/Files.h"
#include "engine/io/HttpClient.h"
#include "engine/render/ArgbPixels.h"
#include "engine/render/Canvas.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

constexpr float kWheelStep = 80;      // Points per notch of the wheel.
constexpr float kTapSlop = 12;        // Points a finger may move before a tap becomes a drag.
constexpr int kDefaultFontSize = 26;  // Points, for the body text of a page on the 750-point canvas.
constexpr const char* kDefaultFont = "Inter";
// Where glyphs come from that a page's fonts lack; fontconfig finds the emoji. Naming the emoji font here would give
// it the spaces too, which it draws far wider.
constexpr const char* kFallbackFamilies = "Inter,WenQuanYi Micro Hei";
constexpr const char* kFileScheme = "file://";

// What every page starts from before its own styles, as browsers lay out plain HTML.
constexpr const char* kDefaultStyles = R"(
html, body, div, p, address, blockquote, center, dl, dd, dt, fieldset, form, h1, h2, h3, h4, h5, h6, hr, ol, ul,
menu, dir, pre, header, footer, main, nav, section, article, aside, figure, figcaption, details, summary
    { display: block; }
head, style, script, title, meta, link, base, template { display: none; }
html { color: #000; }
body { margin: 16px; line-height: 1.35; }
p, blockquote, dl, figure, pre, ul, ol { margin-top: 1em; margin-bottom: 1em; }
blockquote, figure { margin-left: 40px; margin-right: 40px; }
dd { margin-left: 40px; }
h1 { font-size: 2em; margin: 0.67em 0; font-weight: bold; }
h2 { font-size: 1.5em; margin: 0.83em 0; font-weight: bold; }
h3 { font-size: 1.17em; margin: 1em 0; font-weight: bold; }
h4 { margin: 1.33em 0; font-weight: bold; }
h5 { font-size: 0.83em; margin: 1.67em 0; font-weight: bold; }
h6 { font-size: 0.67em; margin: 2.33em 0; font-weight: bold; }
b, strong, th { font-weight: bold; }
i, em, cite, var, dfn, address { font-style: italic; }
u, ins { text-decoration: underline; }
s, strike, del { text-decoration: line-through; }
a[href] { color: #1a62c7; text-decoration: underline; }
small { font-size: 0.83em; }
big { font-size: 1.17em; }
sub { vertical-align: sub; font-size: 0.83em; }
sup { vertical-align: super; font-size: 0.83em; }
pre, code, kbd, samp, tt { font-family: monospace; }
pre { white-space: pre; }
center { text-align: center; }
hr { height: 0; border-top: 1px solid #c4c4c4; margin: 0.5em 0; }
ul, ol, menu, dir { padding-left: 40px; }
ul, menu, dir { list-style-type: disc; }
ol { list-style-type: decimal; }
ul ul { list-style-type: circle; }
li { display: list-item; }
img { display: inline-block; }
table { display: table; border-collapse: separate; border-spacing: 2px; }
thead { display: table-header-group; }
tbody { display: table-row-group; }
tfoot { display: table-footer-group; }
tr { display: table-row; }
td, th { display: table-cell; padding: 1px; vertical-align: inherit; }
caption { display: table-caption; text-align: center; }
)";

// What a font handle points to. create_font() makes it and litehtml gives it back through
// delete_font(). Ascent and descent are whole points, since litehtml lays out in integers.
struct Font {
    PangoFontDescription* description = nullptr;
    bool underline = false;
    bool lineThrough = false;
    int ascent = 0;
    int descent = 0;

    ~Font() { pango_font_description_free(description); }
};

// The page's drawing context and fonts come back from the page library as the integers that it was handed for them.
template <class T>
T* fromHandle(litehtml::uint_ptr handle) {
    return reinterpret_cast<T*>(handle);  // NOLINT(performance-no-int-to-ptr): the page library's handles are integers
}

Font& fontOf(litehtml::uint_ptr handle) {
    return *fromHandle<Font>(handle);
}

// A picture that pages show, in the form Cairo paints.
struct Picture {
    // Kept beside the surface for its measurements: size() gives the layout its points, width()
    // and height() give the pixels that drawing scales from.
    RefPtr<Texture> texture;
    cairo_surface_t* surface = nullptr;

    Picture() = default;
    explicit Picture(RefPtr<Texture> picture) : texture(std::move(picture)) {
        const int width = texture->width();
        const int height = texture->height();
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        // Cairo wants premultiplied ARGB with a row stride of its own choosing, so the pixels are
        // converted into its buffer instead of being shared with the texture.
        writePremultipliedArgb(texture->pixels(), width, height, cairo_image_surface_get_data(surface),
                               cairo_image_surface_get_stride(surface));
        // The pixels were written past Cairo's drawing calls, so it has to be told before it uses
        // the surface as a source.
        cairo_surface_mark_dirty(surface);
    }
    // The surface has one owner; a copy would destroy it a second time.
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    ~Picture() {
        if (surface)
            cairo_surface_destroy(surface);
    }
};

void setColor(cairo_t* cairo, const litehtml::web_color& color) {
    // Page colours run from 0 to 255 and Cairo's from 0 to 1, so 51 becomes 0.2.
    cairo_set_source_rgba(cairo, color.red / 255.0, color.green / 255.0, color.blue / 255.0, color.alpha / 255.0);
}

void roundedRectangle(cairo_t* cairo, const litehtml::position& box, const litehtml::border_radiuses& radius) {
    const double x = box.x;
    const double y = box.y;
    const double w = box.width;
    const double h = box.height;
    const double limit = std::min(w, h) / 2;
    // Every corner is a quarter circle: its two radii are averaged and held to half the shorter
    // side, so that neighbouring arcs cannot overlap. In a box of 100 by 40, radii 30 and 50
    // average 40 and are cut to 20. Zero radii leave a plain rectangle.
    const auto corner = [&](int rx, int ry) { return std::min<double>(limit, (rx + ry) / 2.0); };
    const double topLeft = corner(radius.top_left_x, radius.top_left_y);
    const double topRight = corner(radius.top_right_x, radius.top_right_y);
    const double bottomRight = corner(radius.bottom_right_x, radius.bottom_right_y);
    const double bottomLeft = corner(radius.bottom_left_x, radius.bottom_left_y);
    // Starts a path of its own, otherwise the first arc would be joined by a line to the current
    // point. Cairo adds the straight sides itself, from the end of one arc to the start of the
    // next.
    cairo_new_sub_path(cairo);
    cairo_arc(cairo, x + w - topRight, y + topRight, topRight, -M_PI / 2, 0);
    cairo_arc(cairo, x + w - bottomRight, y + h - bottomRight, bottomRight, 0, M_PI / 2);
    cairo_arc(cairo, x + bottomLeft, y + h - bottomLeft, bottomLeft, M_PI / 2, M_PI);
    cairo_arc(cairo, x + topLeft, y + topLeft, topLeft, M_PI, 3 * M_PI / 2);
    cairo_close_path(cairo);
}

bool isFileUrl(const std::string& url) {
    return litehtml::url(url).scheme() == "file";
}

std::string pathOf(const std::string& fileUrl) {
    return litehtml::url(fileUrl).path();
}

// The address of a page named in code: a URL as it stands, a path as a file: URL, a packaged name where it is found.
// Empty for a name that is nowhere.
std::string addressOf(const std::string& name) {
    // An address with some other scheme passes unchanged as well; start() finds it neither web nor
    // file and reports it as failed.
    if (isWebUrl(name) || isFileUrl(name) || litehtml::url(name).has_scheme())
        return name;
    // An absolute path is taken without looking whether the file exists; a missing one shows up
    // when start() reads it.
    const std::string path = name.starts_with('/') ? name : files().resolve(name);
    return path.empty() ? "" : kFileScheme + path;
}

// `reference` as seen from `base`. Local pages keep the "file://" form, which the resolver shortens.
std::string resolveUrl(const std::string& base, const std::string& reference) {
    // HTML loaded without a base address has none to resolve against, so its references are looked
    // up like names given in code.
    if (base.empty())
        return addressOf(reference);
    const litehtml::url resolved = litehtml::resolve(litehtml::url(base), litehtml::url(reference));
    if (resolved.scheme() != "file")
        return resolved.string();
    std::string address = kFileScheme + resolved.path();
    if (resolved.has_query())
        address += "?" + resolved.query();
    if (resolved.has_fragment())
        address += "#" + resolved.fragment();
    return address;
}

std::string withoutFragment(const std::string& url) {
    // Without a '#', find() returns npos and substr() keeps the whole address.
    return url.substr(0, url.find('#'));
}

// Chinese marks that may not start a line, and those that may not end one.
constexpr std::array<std::string_view, 24> kClosingMarks{"。", "，", "、", "．", "：", "；", "？", "！",
                                                         "）", "］", "｝", "〕", "〉", "》", "」", "』",
                                                         "】", "〗", "〙", "〛", "”",  "’",  "…",  "・"};
constexpr std::array<std::string_view, 14> kOpeningMarks{"（", "［", "｛", "〔", "〈", "《", "「",
                                                         "『", "【", "〖", "〘", "〚", "“",  "‘"};

// A word of text, as the document splits text into words and spaces; empty for anything else.
std::string wordOf(const litehtml::element::ptr& element) {
    // Spaces come back empty too, so a mark is not pulled across a space to the word before it.
    std::string word;
    if (std::dynamic_pointer_cast<litehtml::el_text>(element) && !element->is_white_space())
        element->get_text(word);
    return word;
}

// Looks at the start and the end of the words and not at whole words, because a word may already
// have been joined from several pieces.
bool mayNotBreakBetween(std::string_view before, std::string_view after) {
    return std::ranges::any_of(kClosingMarks, [&](std::string_view mark) { return after.starts_with(mark); }) ||
           std::ranges::any_of(kOpeningMarks, [&](std::string_view mark) { return before.ends_with(mark); });
}

// The document makes each Chinese character a word of its own, and a line may break between any two words: a mark
// that closes a sentence could start a line. Joins such a mark to the word it belongs to, all through the tree.
void keepMarksWithTheirWords(const litehtml::element::ptr& element) {
    // Only tags have a list of children to go through; text and other leaves end the recursion
    // here.
    const auto tag = std::dynamic_pointer_cast<litehtml::html_tag>(element);
    if (!tag)
        return;
    litehtml::elements_vector& children = tag->children();
    for (std::size_t i = 1; i < children.size();) {
        const std::string before = wordOf(children[i - 1]);
        const std::string after = wordOf(children[i]);
        if (before.empty() || after.empty() || !mayNotBreakBetween(before, after)) {
            // The index moves on only when nothing was joined. After a join the longer word is
            // tested against its new neighbour, so "好", "！", "”" become "好！" and then "好！”".
            ++i;
            continue;
        }
        auto joined = std::make_shared<litehtml::el_text>((before + after).c_str(), element->get_document());
        // The parent is set before the styles are parsed, because the new text takes its font and
        // colour from it.
        joined->parent(element);
        joined->parse_styles(false);
        joined->init();
        children[i - 1] = std::move(joined);
        children.erase(children.begin() + static_cast<std::ptrdiff_t>(i));
    }
    for (const litehtml::element::ptr& child : children)
        keepMarksWithTheirWords(child);
}

}  // namespace

// The document and what it needs from us: fonts, pictures, drawing. litehtml calls back into it while it lays out
// and draws; navigation that a tap asks for waits until litehtml has returned.
struct WebView::Page final : litehtml::document_container {
    explicit Page(WebView& view) : view(view) {
        pango = pango_font_map_create_context(pango_cairo_font_map_get_default());
        // The page is laid out in points and painted at the window's pixels: with advances rounded to whole pixels
        // of either, words would be drawn wider or narrower than the boxes that the layout gave them.
        cairo_font_options_t* options = cairo_font_options_create();
        // Metrics hinting is what rounds the advances; turned off, the widths measured at layout
        // hold at any window scale.
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        pango_cairo_context_set_font_options(pango, options);
        cairo_font_options_destroy(options);
        context.load_master_stylesheet(kDefaultStyles);
    }
    ~Page() {
        // Goes first, while this object is still a whole container: the document hands its fonts
        // back through delete_font() as it is destroyed.
        document.reset();
        g_object_unref(pango);
    }
    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;

    WebView& view;
    PangoContext* pango;
    litehtml::context context;
    litehtml::document::ptr document;

    std::string url;  // Of the page shown.
    // Set when the page names a base of its own; while empty, links are resolved against url.
    std::string baseUrl;
    std::string title;
    std::vector<std::string> history;  // The pages shown before this one.
    std::string pending;               // The page loading, while one is.
    // What show() does to the history: Ahead adds the page being left, Back removes the last
    // entry, Again changes nothing.
    enum class Move { Ahead, Back, Again } pendingMove = Move::Ahead;
    // Raised by each start() and cancel(). A callback remembers the number it was started with and
    // does nothing once the two differ.
    unsigned generation = 0;
    // Written by on_anchor_click() while litehtml handles a tap, and taken out by tap() once
    // litehtml has returned.
    std::string tappedLink;

    // By full address. An entry that holds null stands for a picture still on its way or one that
    // could not be had, and keeps it from being asked for again.
    std::map<std::string, std::unique_ptr<Picture>, std::less<>> pictures;
    RefPtr<Texture> texture;
    cairo_t* painting = nullptr;  // While draw() paints.
    bool dirty = true;
    float paintedScale = 0;  // Texture pixels per point.
    float scroll = 0;
    // Vertical way of the finger in the present touch, added up without regard to direction.
    float dragged = 0;

    NavigationHandler shouldStart;
    LoadHandler finished;
    LoadHandler failed;

    // A page that came over the web reaches no local file, by link, picture or stylesheet.
    bool mayReach(const std::string& address) const { return !(isWebUrl(url) && isFileUrl(address)); }

    // litehtml takes whole points: a width of 300.2 is laid out as 301, and a view without a size
    // still gets 1.
    int width() const { return std::max(1, static_cast<int>(std::ceil(view.contentSize().width))); }
    int height() const { return std::max(1, static_cast<int>(std::ceil(view.contentSize().height))); }
    // Zero when the page is shorter than the view, so such a page does not scroll.
    float maxScroll() const { return std::max(0.0F, pageHeight() - view.contentSize().height); }
    float pageHeight() const { return document ? static_cast<float>(document->height()) : 0; }

    void navigate(const std::string& target);
    void request(const std::string& address, const std::string& name);
    void start(const std::string& address, Move move = Move::Ahead);
    void cancel();
    void show(const std::string& html, const std::string& address);
    void fail(const std::string& address);
    void layOut();
    void scrollTo(float offset);
    void scrollToFragment(const std::string& fragment);
    void tap(Vec2 local);
    void paint(float scale);
    void fetchPicture(const std::string& address);

    litehtml::uint_ptr create_font(const litehtml::tchar_t* faceName, int size, int weight, litehtml::font_style italic,
                                   unsigned int decoration, litehtml::font_metrics* metrics) override;
    // Frees what create_font() released to the page library.
    void delete_font(litehtml::uint_ptr font) override { delete &fontOf(font); }
    int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr font) override;
    void draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr font,
                   litehtml::web_color color, const litehtml::position& box) override;
    // CSS counts 96 pixels to 72 points, so 12 becomes 16. Multiplying first keeps the integer
    // division from losing the fraction early: 10 gives 13.
    int pt_to_px(int points) const override { return points * 96 / 72; }
    int get_default_font_size() const override { return kDefaultFontSize; }
    const litehtml::tchar_t* get_default_font_name() const override { return kDefaultFont; }
    void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) override;
    void load_image(const litehtml::tchar_t* source, const litehtml::tchar_t* base, bool redraw) override;
    void get_image_size(const litehtml::tchar_t* source, const litehtml::tchar_t* base, litehtml::size& size) override;
    void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& background) override;
    void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders, const litehtml::position& box,
                      bool root) override;
    void set_caption(const litehtml::tchar_t* caption) override { title = caption ? caption : ""; }
    void set_base_url(const litehtml::tchar_t* base) override {
        // The page's base may itself be relative, so it is resolved against the page's address.
        if (base && *base)
            baseUrl = resolveUrl(url, base);
    }
    void link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) override {}
    void on_anchor_click(const litehtml::tchar_t* target, const litehtml::element::ptr&) override {
        tappedLink = target ? target : "";
    }
    void set_cursor(const litehtml::tchar_t*) override {}
    void transform_text(litehtml::tstring& text, litehtml::text_transform transform) override;
    void import_css(litehtml::tstring& text, const litehtml::tstring& address, litehtml::tstring& base) override;
    void set_clip(const litehtml::position& box, const litehtml::border_radiuses& radius, bool, bool) override;
    void del_clip() override {
        // Matches the cairo_save() in set_clip(). Both act only while painting, so saves and
        // restores stay in pairs.
        if (painting)
            cairo_restore(painting);
    }
    void get_client_rect(litehtml::position& client) const override { client = {0, 0, width(), height()}; }
    std::shared_ptr<litehtml::element> create_element(const litehtml::tchar_t*, const litehtml::string_map&,
                                                      const std::shared_ptr<litehtml::document>&) override {
        // Null leaves every tag to litehtml's own elements.
        return nullptr;
    }
    void get_media_features(litehtml::media_features& media) const override;
    void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override;
};

void WebView::Page::navigate(const std::string& target) {
    if (target.empty())
        return;
    const std::string address = resolveUrl(baseUrl.empty() ? url : baseUrl, target);
    if (document && !address.empty() && withoutFragment(address) == withoutFragment(url) &&
        address.find('#') != std::string::npos) {
        scrollToFragment(address.substr(address.find('#') + 1));
        return;
    }
    // An empty address passes this test too, so that request() can report the name as not found.
    if (mayReach(address))
        request(address, target);
}

// Puts the navigation to the delegate, and starts it unless refused. `name` is what was asked for, for a page that
// could not be found.
void WebView::Page::request(const std::string& address, const std::string& name) {
    if (shouldStart && !shouldStart(address.empty() ? name : address))
        return;
    if (!address.empty()) {
        start(address);
        return;
    }
    logWarning("web view: no page named {}", name);
    // Ends a load under way, so that its page does not turn up after this failure.
    cancel();
    // Reported through the scheduler and not from inside the call, as other failed loads are; a
    // caller can still set its handler after loadUrl() returns.
    scheduler().runOnGlThread(view.guarded([this, name] { fail(name); }));
}

void WebView::Page::start(const std::string& address, Move move) {
    // If one load takes number 5 and another is started before its answer comes, the counter
    // stands at 6; the first answer finds 5 != 6 and is dropped. The old page, its address and its
    // title stay until show() runs.
    const unsigned load = ++generation;
    pending = address;
    pendingMove = move;
    const auto isCurrent = [this, load] { return load == generation; };
    if (isWebUrl(address)) {
        http().sendNow({.url = address}, view.guarded([this, address, isCurrent](const HttpResponse& response) {
            if (!isCurrent())
                return;
            if (response.succeeded)
                show(response.body, address);
            else
                fail(address);
        }));
        return;
    }
    // A local page arrives on a later frame too, as a downloaded one would.
    scheduler().runOnGlThread(view.guarded([this, address, isCurrent] {
        if (!isCurrent())
            return;
        // An address that is neither web nor file has nothing to read and ends in fail().
        const std::optional<std::string> html = isFileUrl(address) ? files().read(pathOf(address)) : std::nullopt;
        if (html)
            show(*html, address);
        else
            fail(address);
    }));
}

// Does not stop a request that is under way; its answer is ignored when it comes. No handler is
// called.
void WebView::Page::cancel() {
    ++generation;
    pending.clear();
}

void WebView::Page::show(const std::string& html, const std::string& address) {
    // The history changes here and not when the load starts, so a load that fails leaves it
    // untouched. On page B with the history [A], going back removes A and then shows it. A page
    // without an address is not recorded, as there would be nothing to load it from.
    if (pendingMove == Move::Back && !history.empty())
        history.pop_back();
    else if (pendingMove == Move::Ahead && !url.empty())
        history.push_back(url);
    // loadHtml() comes here without setting a move, so a finished Back must not be left standing
    // to be applied again.
    pendingMove = Move::Ahead;
    pending.clear();
    // The address has to be set, and the old base and title cleared, before the document is made:
    // while parsing, litehtml calls set_caption(), set_base_url(), import_css() and load_image(),
    // which fill these members or resolve against the address.
    url = address;
    baseUrl.clear();
    title.clear();
    tappedLink.clear();
    document = litehtml::document::createFromUTF8(html.c_str(), this, &context);
    // Has to come before layOut(), which measures the words and decides where lines break.
    if (document)
        keepMarksWithTheirWords(document->root());
    scroll = 0;
    // Fragments are found by their laid-out position, and the scroll range follows from the page's
    // height, so the layout comes before the jump below.
    layOut();
    if (const auto hash = address.find('#'); hash != std::string::npos)
        scrollToFragment(address.substr(hash + 1));
    // Called last, when the address, title and scroll offset are already those of the new page.
    if (finished)
        finished(address);
}

// Only the pending address goes; the page on show, its address and the history remain.
void WebView::Page::fail(const std::string& address) {
    pending.clear();
    if (failed)
        failed(address);
}

void WebView::Page::layOut() {
    if (document)
        document->render(width());
    // A new width or a picture that has arrived can change the page's height. With a view 800
    // high, a page that shrinks from 2000 to 1500 lowers the furthest offset from 1200 to 700, and
    // the scroll must follow.
    scroll = std::clamp(scroll, 0.0F, maxScroll());
    dirty = true;
}

void WebView::Page::scrollTo(float offset) {
    const float clamped = std::clamp(offset, 0.0F, maxScroll());
    // Pulling on at either end of the page changes nothing and so costs no repaint.
    if (clamped != scroll) {
        scroll = clamped;
        dirty = true;
    }
}

void WebView::Page::scrollToFragment(const std::string& fragment) {
    if (!document || fragment.empty())
        return;
    // An element with that id is preferred; a named anchor, the older way of marking a place, is
    // the second choice.
    litehtml::element::ptr target = document->root()->select_one("#" + fragment);
    if (!target)
        target = document->root()->select_one("a[name=\"" + fragment + "\"]");
    if (target)
        scrollTo(static_cast<float>(target->get_placement().y));
}

void WebView::Page::tap(Vec2 local) {
    if (!document)
        return;
    const int x = static_cast<int>(local.x);
    // Turns y round, since the widget counts from its bottom edge and the page from its top. In a
    // view 800 high scrolled by 300, a tap at y 700 is 100 below the view's top and 400 down the
    // page. litehtml wants both positions.
    const int y = static_cast<int>(view.contentSize().height - local.y);
    const int pageY = y + static_cast<int>(scroll);
    litehtml::position::vector redraw;
    // Press and release are sent together, because only the end of a touch shows that it was a tap
    // and not a drag.
    document->on_lbutton_down(x, pageY, x, y, redraw);
    document->on_lbutton_up(x, pageY, x, y, redraw);
    dirty = dirty || !redraw.empty();
    // The link is emptied as it is read, so a later tap beside any link finds nothing, and
    // navigate() ignores an empty target.
    navigate(std::exchange(tappedLink, {}));
}

void WebView::Page::paint(float scale) {
    // The surface is measured in the window's pixels: a view of 300 by 200 at scale 2 gets 600 by
    // 400. The scale set on the Cairo context lets all drawing go on in points.
    const int w = std::max(1, static_cast<int>(std::ceil(view.contentSize().width * scale)));
    const int h = std::max(1, static_cast<int>(std::ceil(view.contentSize().height * scale)));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    painting = cairo_create(surface);
    cairo_scale(painting, scale, scale);
    pango_cairo_update_context(painting, pango);
    // An opaque white ground, so that a page without a background of its own does not let the
    // scene behind show through.
    cairo_set_source_rgb(painting, 1, 1, 1);
    cairo_paint(painting);
    if (document) {
        const litehtml::position clip{0, 0, width(), height()};
        // Moving the drawing up by the scroll offset brings the visible part of the page to the
        // surface's top; the clip lets litehtml pass over what lies outside.
        document->draw(reinterpret_cast<litehtml::uint_ptr>(painting), 0, -static_cast<int>(scroll), &clip);
    }
    // The pointer is cleared as the context goes, which turns set_clip() and del_clip() off again
    // outside painting.
    cairo_destroy(std::exchange(painting, nullptr));
    // Cairo may still hold drawing back; a flush is needed before the pixels are read directly.
    cairo_surface_flush(surface);

    // Turns Cairo's premultiplied pixels into the straight RGBA that the texture takes. The result
    // is a copy, so the surface can go right after.
    const std::vector<std::uint8_t> rgba =
        straightRgbaOf(cairo_image_surface_get_data(surface), cairo_image_surface_get_stride(surface), w, h);
    cairo_surface_destroy(surface);
    if (texture)
        texture->update(w, h, rgba);
    else
        texture = makeRef<Texture>(w, h, rgba, "web view");
    paintedScale = scale;
    dirty = false;
}

void WebView::Page::fetchPicture(const std::string& address) {
    // The entry is made before the request, so load_image() does not ask twice for a picture that
    // the page uses in several places. If the download or the decoding fails it stays null, and
    // the page keeps its layout without the picture.
    pictures.emplace(address, nullptr);
    http().sendNow({.url = address}, view.guarded([this, address](const HttpResponse& response) {
        if (!response.succeeded)
            return;
        const auto bytes = bytesOfText(response.body);
        if (RefPtr<Texture> picture = TextureCache::decode(bytes, address)) {
            pictures[address] = std::make_unique<Picture>(std::move(picture));
            // Until now get_image_size() gave 0 by 0 for this picture, so the page has to be laid
            // out anew to make room for it.
            layOut();
        }
    }));
}

litehtml::uint_ptr WebView::Page::create_font(const litehtml::tchar_t* faceName, int size, int weight,
                                              litehtml::font_style italic, unsigned int decoration,
                                              litehtml::font_metrics* metrics) {
    auto font = std::make_unique<Font>();
    std::string families = faceName && *faceName ? faceName : kDefaultFont;
    // CSS may put quotes round family names, and Pango would take them as part of the name. The
    // fallback families are added at the end, after those the page asked for.
    std::erase(families, '"');
    std::erase(families, '\'');
    families += std::string(",") + kFallbackFamilies;
    font->description = pango_font_description_new();
    pango_font_description_set_family(font->description, families.c_str());
    // An absolute size is in the units of the layout, without a conversion by screen resolution.
    // Pango counts 1024 units to each, so 26 becomes 26624.
    pango_font_description_set_absolute_size(font->description, size * PANGO_SCALE);
    pango_font_description_set_weight(font->description, static_cast<PangoWeight>(std::clamp(weight, 100, 1000)));
    pango_font_description_set_style(font->description,
                                     italic == litehtml::fontStyleItalic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    font->underline = decoration & litehtml::font_decoration_underline;
    font->lineThrough = decoration & litehtml::font_decoration_linethrough;

    PangoFontMetrics* fontMetrics = pango_context_get_metrics(pango, font->description, nullptr);
    // Rounded to whole points, as litehtml's metrics are integers; the same values serve
    // draw_text() for the baseline.
    font->ascent = PANGO_PIXELS(pango_font_metrics_get_ascent(fontMetrics));
    font->descent = PANGO_PIXELS(pango_font_metrics_get_descent(fontMetrics));
    pango_font_metrics_unref(fontMetrics);
    if (metrics) {
        metrics->ascent = font->ascent;
        metrics->descent = font->descent;
        metrics->height = font->ascent + font->descent;
        // Half the ascent stands in for the font's real x-height.
        metrics->x_height = font->ascent / 2;
        // Spaces need drawing only when a line runs under or through them; otherwise the line
        // would break off between words.
        metrics->draw_spaces = font->underline || font->lineThrough;
    }
    // litehtml owns the font from here on and returns it through delete_font().
    return reinterpret_cast<litehtml::uint_ptr>(font.release());
}

// Measures with the same Pango context and description that draw_text() uses, so that a word fills
// the box it was given. The logical extents count the advances, spaces included, and not just the
// inked part.
int WebView::Page::text_width(const litehtml::tchar_t* text, litehtml::uint_ptr font) {
    PangoLayout* layout = pango_layout_new(pango);
    pango_layout_set_font_description(layout, fontOf(font).description);
    pango_layout_set_text(layout, text, -1);
    PangoRectangle logical{};
    pango_layout_get_pixel_extents(layout, nullptr, &logical);
    g_object_unref(layout);
    return logical.width;
}

void WebView::Page::draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr handle,
                              litehtml::web_color color, const litehtml::position& box) {
    cairo_t* cairo = fromHandle<cairo_t>(hdc);
    const Font& font = fontOf(handle);
    PangoLayout* layout = pango_layout_new(pango);
    pango_layout_set_font_description(layout, font.description);
    pango_layout_set_text(layout, text, -1);
    if (font.underline || font.lineThrough) {
        PangoAttrList* attributes = pango_attr_list_new();
        if (font.underline)
            pango_attr_list_insert(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
        // The attribute list takes over the attributes put into it, and the layout keeps its own
        // reference to the list, so releasing the list below is all the cleanup needed.
        if (font.lineThrough)
            pango_attr_list_insert(attributes, pango_attr_strikethrough_new(TRUE));
        pango_layout_set_attributes(layout, attributes);
        pango_attr_list_unref(attributes);
    }
    const double baseline = box.y + box.height - font.descent;
    setColor(cairo, color);
    // Pango places a layout by its top, so the top is worked out from the baseline. A box at y 100
    // with height 32 and descent 6 has its baseline at 126; a layout whose own baseline lies 25
    // down starts at 101. Glyphs from a taller fallback font thus stay on the line of their
    // neighbours.
    cairo_move_to(cairo, box.x, baseline - pango_layout_get_baseline(layout) / double(PANGO_SCALE));
    pango_cairo_show_layout(cairo, layout);
    g_object_unref(layout);
}

void WebView::Page::draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) {
    cairo_t* cairo = fromHandle<cairo_t>(hdc);
    const litehtml::position& box = marker.pos;
    setColor(cairo, marker.color);
    switch (marker.marker_type) {
        case litehtml::list_style_type_none:
            return;
        case litehtml::list_style_type_disc:
        case litehtml::list_style_type_circle:
            // Drops any path left on the context, which would otherwise be filled or stroked
            // together with the marker.
            cairo_new_path(cairo);
            cairo_arc(cairo, box.x + box.width / 2.0, box.y + box.height / 2.0, box.width / 2.0, 0, 2 * M_PI);
            if (marker.marker_type == litehtml::list_style_type_disc) {
                cairo_fill(cairo);
            } else {
                cairo_set_line_width(cairo, 1);
                cairo_stroke(cairo);
            }
            return;
        case litehtml::list_style_type_square:
            cairo_rectangle(cairo, box.x, box.y, box.width, box.height);
            cairo_fill(cairo);
            return;
        default:
            // The remaining types are all drawn as a decimal number with a full stop, and without
            // a font nothing is drawn.
            if (marker.font) {
                const std::string number = std::to_string(marker.index) + ".";
                const int width = text_width(number.c_str(), marker.font);
                const Font& font = fontOf(marker.font);
                // The right edge is fixed and longer numbers grow to the left: a marker box at x
                // 10, 14 wide, with a number 20 wide starts the text at 4. Starting one ascent
                // above the box's bottom puts the baseline on that bottom edge.
                const litehtml::position textBox{box.x + box.width - width, box.y + box.height - font.ascent, width,
                                                 font.ascent + font.descent};
                draw_text(hdc, number.c_str(), marker.font, marker.color, textBox);
            }
            return;
    }
}

void WebView::Page::load_image(const litehtml::tchar_t* source, const litehtml::tchar_t* base, bool) {
    // get_image_size() and draw_background() build the key in the same way; a difference between
    // them would make the picture impossible to find.
    const std::string address = resolveUrl(base && *base ? base : url, source ? source : "");
    if (address.empty() || pictures.contains(address) || !mayReach(address))
        return;
    if (isWebUrl(address)) {
        fetchPicture(address);
        return;
    }
    Texture* picture = isFileUrl(address) ? textures().get(pathOf(address)) : nullptr;
    // Local pictures are there at once. One that cannot be loaded, or an address of another kind,
    // is noted as null and not tried again.
    pictures.emplace(address, picture ? std::make_unique<Picture>(RefPtr<Texture>(picture)) : nullptr);
}

void WebView::Page::get_image_size(const litehtml::tchar_t* source, const litehtml::tchar_t* base,
                                   litehtml::size& size) {
    const auto found = pictures.find(resolveUrl(base && *base ? base : url, source ? source : ""));
    const bool known = found != pictures.end() && found->second;
    // A picture not yet known takes up no room; fetchPicture() lays the page out again when it
    // arrives.
    const Size points = known ? found->second->texture->size() : Size{};
    size.width = static_cast<int>(std::lround(points.width));
    size.height = static_cast<int>(std::lround(points.height));
}

void WebView::Page::draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& background) {
    cairo_t* cairo = fromHandle<cairo_t>(hdc);
    // The clip, the move and the scale below hold for this background only; the restore at the end
    // takes them all back.
    cairo_save(cairo);
    roundedRectangle(cairo, background.clip_box, background.border_radius);
    cairo_clip(cairo);
    if (background.color.alpha) {
        setColor(cairo, background.color);
        cairo_paint(cairo);
    }
    const auto found =
        background.image.empty()
            ? pictures.end()
            : pictures.find(resolveUrl(background.baseurl.empty() ? url : background.baseurl, background.image));
    // An image with no width or height is left out here, as it would make a scale of zero, which
    // Cairo treats as an error on the whole context.
    if (found != pictures.end() && found->second && background.image_size.width > 0 &&
        background.image_size.height > 0) {
        const Picture& picture = *found->second;
        // Moves first and scales second, so the position stays in points and only the picture is
        // resized. A picture 200 pixels wide shown 100 wide is drawn at a scale of 0.5.
        cairo_translate(cairo, background.position_x, background.position_y);
        cairo_scale(cairo, double(background.image_size.width) / picture.texture->width(),
                    double(background.image_size.height) / picture.texture->height());
        cairo_set_source_surface(cairo, picture.surface, 0, 0);
        if (background.repeat == litehtml::background_repeat_no_repeat) {
            // The rectangle is in the picture's own pixels, as the scale is already in force. For
            // the other repeat modes the pattern is extended and fills the whole clip.
            cairo_rectangle(cairo, 0, 0, picture.texture->width(), picture.texture->height());
            cairo_fill(cairo);
        } else {
            cairo_pattern_set_extend(cairo_get_source(cairo), CAIRO_EXTEND_REPEAT);
            cairo_paint(cairo);
        }
    }
    cairo_restore(cairo);
}

void WebView::Page::draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders,
                                 const litehtml::position& box, bool) {
    cairo_t* cairo = fromHandle<cairo_t>(hdc);
    const auto side = [&](const litehtml::border& border, double x, double y, double w, double h) {
        // Relies on litehtml's order of styles, where none and hidden come first. Whatever lies
        // beyond them is drawn as a solid bar.
        if (border.width <= 0 || border.style <= litehtml::border_style_hidden)
            return;
        setColor(cairo, border.color);
        cairo_rectangle(cairo, x, y, w, h);
        cairo_fill(cairo);
    };
    // The bars overlap at the corners, and the left and right ones, drawn later over the full
    // height, decide the colour there.
    side(borders.top, box.x, box.y, box.width, borders.top.width);
    side(borders.bottom, box.x, box.bottom() - borders.bottom.width, box.width, borders.bottom.width);
    side(borders.left, box.x, box.y, borders.left.width, box.height);
    side(borders.right, box.right() - borders.right.width, box.y, borders.right.width, box.height);
}

void WebView::Page::transform_text(litehtml::tstring& text, litehtml::text_transform transform) {
    gchar* changed = nullptr;
    if (transform == litehtml::text_transform_uppercase) {
        changed = g_utf8_strup(text.c_str(), -1);
    } else if (transform == litehtml::text_transform_lowercase) {
        changed = g_utf8_strdown(text.c_str(), -1);
    } else if (transform == litehtml::text_transform_capitalize && !text.empty()) {
        // Only the first character is raised, and it may take several bytes: "élan" becomes
        // "Élan". rest points into the old text, so the new string is put together before it
        // replaces that.
        const gchar* rest = g_utf8_next_char(text.c_str());
        gchar* first = g_utf8_strup(text.c_str(), rest - text.c_str());
        text = std::string(first) + rest;
        g_free(first);
    }
    // GLib returns a new string, which may differ in length from the old one; it is copied and
    // then freed with g_free().
    if (changed) {
        text = changed;
        g_free(changed);
    }
}

void WebView::Page::import_css(litehtml::tstring& text, const litehtml::tstring& address, litehtml::tstring& base) {
    const std::string sheet = resolveUrl(base.empty() ? url : base, address);
    // The sheet must be in hand before this returns, so just local ones are read; for others, or a
    // file that cannot be read, text and base stay as they were.
    if (!isFileUrl(sheet) || !mayReach(sheet))
        return;
    if (const std::optional<std::string> css = files().read(pathOf(sheet))) {
        text = *css;
        base = sheet;
    }
}

void WebView::Page::set_clip(const litehtml::position& box, const litehtml::border_radiuses& radius, bool, bool) {
    if (!painting)
        return;
    // Each clip is saved on top of the one before, so nested clips narrow one another and
    // del_clip() takes off the innermost.
    cairo_save(painting);
    roundedRectangle(painting, box, radius);
    cairo_clip(painting);
}

void WebView::Page::get_media_features(litehtml::media_features& media) const {
    media.type = litehtml::media_type_screen;
    // The view counts as the whole device, so media queries follow its size in points and not the
    // window's.
    media.width = media.device_width = width();
    media.height = media.device_height = height();
    media.color = 8;
    media.monochrome = 0;
    media.color_index = 256;
    media.resolution = 96;
}

void WebView::Page::get_language(litehtml::tstring& language, litehtml::tstring& culture) const {
    // "zh_CN" gives the language "zh" and the culture "zh-CN". A bare "fr" gives "fr" and no
    // culture, and anything shorter falls back to "en".
    const std::string& locale = launchOptions().locale;
    language = locale.size() >= 2 ? locale.substr(0, 2) : "en";
    culture = locale.size() >= 5 ? language + "-" + locale.substr(3, 2) : "";
}

WebView::WebView() : m_page(std::make_unique<Page>(*this)) {
    setTouchEnabled(true);
    // A positive amount moves towards the top of the page, one notch by 80 points; scrollTo()
    // keeps the result within the page.
    onWheel([this](float amount) { setScrollOffset(scrollOffset() - amount * kWheelStep); });
}

WebView::WebView(const WebView& other) : Widget(other), m_page(std::make_unique<Page>(*this)) {
    setTouchEnabled(true);
    // The wheel handler captures this, so the copy needs one that scrolls its own page.
    onWheel([this](float amount) { setScrollOffset(scrollOffset() - amount * kWheelStep); });
    m_page->shouldStart = other.m_page->shouldStart;
    m_page->finished = other.m_page->finished;
    m_page->failed = other.m_page->failed;
    // Documents are not shared: the copy loads the address afresh, or the one still loading in the
    // original, without asking the handler. It starts at the top with no history, and stays blank
    // if the original's page has no address.
    if (const std::string& address = other.url(); !address.empty())
        m_page->start(address);
}

WebView::~WebView() = default;

void WebView::loadUrl(const std::string& url) {
    m_page->request(addressOf(url), url);
}

void WebView::loadHtml(const std::string& html, const std::string& baseUrl) {
    // Drops a load under way, which would otherwise replace this page when it arrives. show() runs
    // at once, so the finish handler is called before loadHtml() returns, and the navigation
    // handler is not asked.
    m_page->cancel();
    m_page->show(html, baseUrl.empty() ? "" : addressOf(baseUrl));
}

void WebView::reload() {
    // A page without an address cannot be fetched again and stays as it is.
    if (!m_page->url.empty())
        m_page->start(m_page->url, Page::Move::Again);
}

void WebView::stopLoading() {
    m_page->cancel();
}

bool WebView::canGoBack() const {
    return !m_page->history.empty();
}

void WebView::goBack() {
    if (m_page->history.empty())
        return;
    // A copy and not a reference, since the handler asked below may itself load a page and so
    // change the history. The entry is removed in show(), so a refused or failed step back can be
    // tried again.
    const std::string previous = m_page->history.back();
    if (!m_page->shouldStart || m_page->shouldStart(previous))
        m_page->start(previous, Page::Move::Back);
}

const std::string& WebView::url() const {
    // While a page loads this is already its address, though the view still shows the one before.
    return m_page->pending.empty() ? m_page->url : m_page->pending;
}

const std::string& WebView::title() const {
    return m_page->title;
}

bool WebView::isLoading() const {
    return !m_page->pending.empty();
}

void WebView::setShouldStartLoading(NavigationHandler handler) {
    m_page->shouldStart = std::move(handler);
}

void WebView::onDidFinishLoading(LoadHandler handler) {
    m_page->finished = std::move(handler);
}

void WebView::onDidFailLoading(LoadHandler handler) {
    m_page->failed = std::move(handler);
}

float WebView::scrollOffset() const {
    return m_page->scroll;
}

void WebView::setScrollOffset(float offset) {
    m_page->scrollTo(offset);
}

float WebView::pageHeight() const {
    return m_page->pageHeight();
}

void WebView::setContentSize(Size size) {
    // Compared before the base class stores the new size. Laying out a page is costly, and setting
    // the same size again skips it.
    const bool changed = size.width != contentSize().width || size.height != contentSize().height;
    Widget::setContentSize(size);
    if (changed)
        m_page->layOut();
}

void WebView::draw(Canvas& canvas, const Transform& toWorld, Paint paint) {
    if (contentSize().width <= 0 || contentSize().height <= 0)
        return;
    // Painting is put off until here, so several scrolls or layouts between two frames cost one
    // repaint. A new pixel scale also needs one, or the text would be stretched.
    if (m_page->dirty || !m_page->texture || m_page->paintedScale != canvas.pixelScale())
        m_page->paint(canvas.pixelScale());
    canvas.drawQuad(m_page->texture.get(), toWorld, {{0, 0}, contentSize()}, {{0, 0}, {1, 1}}, paint);
}

bool WebView::touchBegan(const Touch& touch) {
    if (!Widget::touchBegan(touch))
        return false;
    m_page->dragged = 0;
    return true;
}

void WebView::touchMoved(const Touch& touch) {
    Widget::touchMoved(touch);
    // y points up, so a finger moving up pulls the page's lower part into view.
    const float step = touch.location.y - touch.previousLocation.y;
    // Adds up the way without its direction, so 8 points up and 8 back down make 16: more than the
    // slop, and no tap, although the finger ends where it began. The page stays still until the
    // slop is passed.
    m_page->dragged += std::abs(step);
    if (m_page->dragged > kTapSlop)
        setScrollOffset(scrollOffset() + step);
}

void WebView::touchEnded(const Touch& touch) {
    // A handler run by the base class or by the navigation may let go of the view, and the page is
    // still needed afterwards.
    const RefPtr<WebView> keepAlive = this;
    // Worked out before the base class handles the touch, because what that sets off may move or
    // hide the view.
    const bool tapped = m_page->dragged <= kTapSlop && isShown() && hitTest(touch.location);
    Widget::touchEnded(touch);
    if (tapped)
        m_page->tap(toLocal(touch.location));
}

}  // namespace engine
