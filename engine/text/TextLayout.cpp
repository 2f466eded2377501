/*
 * Turns styled text and inline pictures into one shaped Pango paragraph, measures it in points and
 * draws it with Cairo into a bitmap. setSpans rebuilds a single UTF-8 buffer and an attribute list
 * whose byte ranges index that buffer; setText is its one-span case. Measuring and rendering read
 * the same PangoLayout, so what was measured is what gets drawn. Pango counts in integer units
 * with y down, so rectangles are converted to points and flipped against the paragraph's height
 * before they are handed out. Wrap width, alignment, spacing and effects live apart from the text
 * and outlast a change of it.
 */
#include "engine/text/TextLayout.h"

#include <fmt/format.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>

#include "engine/render/ArgbPixels.h"

namespace engine {
namespace {

// Three bytes long, so replacing one bad byte lengthens the text by two; byte offsets therefore
// refer to text(), not to the caller's input.
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
constexpr std::string_view kObjectReplacement = "\xEF\xBF\xBC";
constexpr std::string_view kDefaultFamily = "Inter";
// Emoji come from fontconfig's own fallback, which picks Noto Color Emoji for them; naming it here would let it take
// digits and punctuation, which it also holds, away from Inter.
constexpr std::string_view kFallbackFamilies = "Inter,WenQuanYi Micro Hei";
// Glyphs may reach a little past their logical box (italics, accents, emoji); rendered bitmaps leave room for it.
constexpr float kInkAllowance = 2;

float toPoints(int pangoUnits) {
    return static_cast<float>(pangoUnits) / PANGO_SCALE;
}

// Rounds to the nearest unit instead of cutting off: 22.4 points are 22937.6 units and become
// 22938.
int toPango(float points) {
    return static_cast<int>(std::lround(points * PANGO_SCALE));
}

std::string lowered(std::string_view text) {
    std::string result(text);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // UTF-8 bytes are where char is signed.
    std::ranges::transform(result, result.begin(), [](unsigned char c) { return std::tolower(c); });
    return result;
}

// One font map and context for every text: shaping is the same whatever the scale it is rendered at, because
// hinting is off and metrics are not rounded to pixels.
struct Fonts {
    // The order of these members matters: the context is created from the map, and the constructor
    // body then uses both.
    PangoFontMap* map = pango_cairo_font_map_new();
    PangoContext* context = pango_font_map_create_context(map);
    std::set<std::string> families;

    Fonts() {
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        pango_cairo_context_set_font_options(context, options);
        cairo_font_options_destroy(options);
        pango_context_set_round_glyph_positions(context, FALSE);

        PangoFontFamily** list = nullptr;
        int count = 0;
        pango_font_map_list_families(map, &list, &count);
        // Names are kept in lower case so that describe() finds a family however its name is
        // capitalised.
        for (int i = 0; i < count; ++i)
            families.insert(lowered(pango_font_family_get_name(list[i])));
        // Only the array is the caller's to free; the families in it belong to the font map.
        g_free(list);
    }
};

Fonts& fonts() {
    static Fonts* shared = new Fonts;  // Lives as long as the process, as fontconfig's own caches do.
    return *shared;
}

// A font file's name ("fonts/Marker Felt.ttf") stands for the family of that name.
std::string familyPart(std::string_view font) {
    // Cleaned first, since Pango expects UTF-8 and a font name may hold any bytes.
    std::string name = validUtf8(font);
    if (const auto slash = name.find_last_of('/'); slash != std::string::npos)
        name.erase(0, slash + 1);
    for (const std::string_view extension : {".ttf", ".otf", ".ttc"}) {
        // The case of the extension does not matter: "fonts/Marker Felt.TTF" also ends up as
        // "Marker Felt".
        if (lowered(name).ends_with(extension))
            name.resize(name.size() - extension.size());
    }
    return name;
}

// The description of `style`: its family when this machine has it, the house fonts after it for what it lacks.
PangoFontDescription* describe(const TextStyle& style) {
    // Pango splits the weight or style off the name, so "Inter SemiBold" gives family Inter and a
    // semi-bold weight. That weight stays in force even when the family is replaced below. The
    // caller frees the description.
    PangoFontDescription* description = pango_font_description_from_string(familyPart(style.font).c_str());
    const char* family = pango_font_description_get_family(description);
    std::string families(kFallbackFamilies);
    // An absent, unknown or default family leaves just the house fonts; an installed "Marker Felt"
    // gives "Marker Felt,Inter,WenQuanYi Micro Hei". `family` points into the description, so it
    // has to be copied into `families` before set_family replaces it.
    if (family && *family && lowered(family) != lowered(kDefaultFamily) && fonts().families.contains(lowered(family)))
        families = fmt::format("{},{}", family, kFallbackFamilies);
    pango_font_description_set_family(description, families.c_str());
    // An absolute size is not subject to the context's resolution, and it overrides any size read
    // from the font's name. Sizes below 1, zero and negative ones included, count as 1.
    pango_font_description_set_absolute_size(description, std::max(1.0F, style.size) * PANGO_SCALE);
    return description;
}

guint16 channel16(std::uint8_t value) {
    // Multiplying by 257 spreads 8 bits evenly over 16: 0 stays 0, 128 becomes 32896 and 255
    // becomes 65535.
    return static_cast<guint16>(value * 257);
}

// Applies the attribute to the bytes from `start` up to but not including `end`. The list takes
// ownership, so callers must not free the attribute.
void insert(PangoAttrList* list, PangoAttribute* attribute, std::size_t start, std::size_t end) {
    attribute->start_index = static_cast<guint>(start);
    attribute->end_index = static_cast<guint>(end);
    pango_attr_list_insert(list, attribute);
}

void setSource(cairo_t* cairo, Color color) {
    cairo_set_source_rgba(cairo, color.r / 255.0, color.g / 255.0, color.b / 255.0, color.a / 255.0);
}

}  // namespace

// Decodes one sequence at a time and copies it only if it is valid. After a bad one it moves on by
// a single byte, so good text right behind is kept: E4 BD followed by "A" gives two replacement
// characters and then "A".
std::string validUtf8(std::string_view bytes) {
    std::string result;
    result.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        std::size_t length = 0;
        char32_t code = 0;
        // A zero byte matches no branch and is replaced as well. C0 and C1 are left out because
        // they could only start overlong forms, and F5 and up because they would pass U+10FFFF.
        if (lead >= 0x01 && lead < 0x80) {
            length = 1;
            code = lead;
        } else if (lead >= 0xC2 && lead < 0xE0) {
            length = 2;
            code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead < 0xF0) {
            length = 3;
            code = lead & 0x0F;
        } else if (lead >= 0xF0 && lead < 0xF5) {
            length = 4;
            code = lead & 0x07;
        }
        // The length check comes before the loop so that a sequence cut off at the end is never
        // read past the buffer.
        bool valid = length > 0 && i + length <= bytes.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            valid = (next & 0xC0) == 0x80;
            // Each continuation byte adds six bits: E4 BD A0 goes from 0x4 to 0x13D to 0x4F60.
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and code points past Unicode's end are invalid too.
        static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        // kSmallest is indexed by sequence length: E0 80 80 decodes to 0, below the 0x800 that
        // three bytes must reach, and is refused.
        valid = valid && code >= kSmallest[length] && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
        if (valid) {
            result.append(bytes.substr(i, length));
            i += length;
        } else {
            result.append(kReplacement);
            ++i;
        }
    }
    return result;
}

std::size_t characterCount(std::string_view utf8) {
    // Continuation bytes have the form 10xxxxxx; counting the others counts each code point once.
    // A combining mark counts as a character of its own.
    return static_cast<std::size_t>(std::ranges::count_if(utf8, [](char c) { return (c & 0xC0) != 0x80; }));
}

struct TextLayout::Impl {
    PangoLayout* layout = pango_layout_new(fonts().context);
    std::string text;
    // Runs parallel to imageShapes: entry i of both belongs to the i-th picture, and the offset is
    // the byte in `text` where its placeholder starts.
    std::vector<std::size_t> imageOffsets;
    std::vector<PangoRectangle> imageShapes;
    float wrapWidth = 0;
    TextEffects effects;

    // Breaks between words, and inside a word only when it does not fit on a line by itself.
    Impl() { pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR); }
    ~Impl() { g_object_unref(layout); }
    // A copy would release the same PangoLayout twice.
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    PangoRectangle logical() const {
        PangoRectangle rect;
        pango_layout_get_extents(layout, nullptr, &rect);
        return rect;
    }

    Size size() const {
        const PangoRectangle rect = logical();
        // The wrap width is reported even when the lines are shorter, because alignment happens
        // within it. Otherwise the right edge is rounded up, so 100.3 points become 101.
        const float width = wrapWidth > 0 ? wrapWidth : std::ceil(toPoints(rect.x + rect.width));
        return {width, std::ceil(toPoints(rect.y + rect.height))};
    }

    // Returns the baseline in points down from the top of the layout. It takes the first line that
    // ends after `offset`: with lines of bytes 0-9 and 10-19, offset 12 gives the second. An
    // offset past the last line gets that line's baseline.
    float baselineOfLineHolding(std::size_t offset) const {
        PangoLayoutIter* iter = pango_layout_get_iter(layout);
        int baseline = pango_layout_iter_get_baseline(iter);
        do {
            const PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter);
            baseline = pango_layout_iter_get_baseline(iter);
            if (offset < static_cast<std::size_t>(line->start_index) + static_cast<std::size_t>(line->length))
                break;
        } while (pango_layout_iter_next_line(iter));
        pango_layout_iter_free(iter);
        return toPoints(baseline);
    }
};

TextLayout::TextLayout() : m_impl(std::make_unique<Impl>()) {}
// Defaulted here rather than in the header because unique_ptr needs the complete Impl to delete
// it.
TextLayout::~TextLayout() = default;
// The moved-from layout is left without an Impl, so it may only be destroyed or assigned to.
TextLayout::TextLayout(TextLayout&&) noexcept = default;
TextLayout& TextLayout::operator=(TextLayout&&) noexcept = default;

void TextLayout::setText(std::string_view utf8, const TextStyle& style) {
    const TextSpan span{.text = std::string(utf8), .style = style};
    setSpans({&span, 1});
}

void TextLayout::setSpans(std::span<const TextSpan> spans) {
    Impl& impl = *m_impl;
    impl.text.clear();
    impl.imageOffsets.clear();
    impl.imageShapes.clear();
    PangoAttrList* attributes = pango_attr_list_new();
    for (const TextSpan& span : spans) {
        const std::size_t start = impl.text.size();
        if (!span.imageSize.empty()) {
            impl.text.append(kObjectReplacement);
            // The picture stands on the baseline and sinks a fifth of its height below it, as glyphs do.
            const PangoRectangle shape{0, -toPango(span.imageSize.height * 0.8F), toPango(span.imageSize.width),
                                       toPango(span.imageSize.height)};
            // The shape serves as both ink and logical box, so the line makes room for it. A
            // picture 10 points high spans from 8 above the baseline to 2 below.
            insert(attributes, pango_attr_shape_new(&shape, &shape), start, impl.text.size());
            impl.imageOffsets.push_back(start);
            impl.imageShapes.push_back(shape);
            continue;
        }
        // The end is taken after cleaning, since replacements change the length and the attributes
        // must cover the bytes really stored.
        impl.text.append(validUtf8(span.text));
        const std::size_t end = impl.text.size();
        PangoFontDescription* description = describe(span.style);
        insert(attributes, pango_attr_font_desc_new(description), start, end);
        pango_font_description_free(description);
        const Color color = span.style.color;
        insert(attributes, pango_attr_foreground_new(channel16(color.r), channel16(color.g), channel16(color.b)), start,
               end);
        // Pango's foreground attribute has no alpha, which therefore needs an attribute of its
        // own.
        insert(attributes, pango_attr_foreground_alpha_new(channel16(color.a)), start, end);
    }
    // An empty text still has the height of a line in the first span's font.
    if (!spans.empty()) {
        // With no spans at all, the layout keeps the font it had before.
        PangoFontDescription* description = describe(spans.front().style);
        pango_layout_set_font_description(impl.layout, description);
        pango_font_description_free(description);
    }
    pango_layout_set_text(impl.layout, impl.text.data(), static_cast<int>(impl.text.size()));
    pango_layout_set_attributes(impl.layout, attributes);
    // The layout holds its own reference to the list, so this one is given up.
    pango_attr_list_unref(attributes);
}

void TextLayout::setWrapWidth(float points) {
    m_impl->wrapWidth = std::max(0.0F, points);
    // Pango takes -1 as no width. The stored width becomes 0 in the same cases, which keeps size()
    // in step with the layout.
    pango_layout_set_width(m_impl->layout, points > 0 ? toPango(points) : -1);
}

void TextLayout::setAlignment(HorizontalAlignment alignment) {
    // Indexed by HorizontalAlignment, so the table must follow the order of that enum.
    static constexpr PangoAlignment kAlignments[] = {PANGO_ALIGN_LEFT, PANGO_ALIGN_CENTER, PANGO_ALIGN_RIGHT};
    pango_layout_set_alignment(m_impl->layout, kAlignments[static_cast<int>(alignment)]);
}

void TextLayout::setLineSpacing(float points) {
    pango_layout_set_spacing(m_impl->layout, toPango(points));
}

void TextLayout::setEffects(const TextEffects& effects) {
    // Effects do not touch the shaping: size() stays the same, and only margin() and render() read
    // them.
    m_impl->effects = effects;
}

const std::string& TextLayout::text() const {
    return m_impl->text;
}

Size TextLayout::size() const {
    return m_impl->size();
}

int TextLayout::lineCount() const {
    return pango_layout_get_line_count(m_impl->layout);
}

int TextLayout::missingGlyphCount() const {
    return pango_layout_get_unknown_glyphs_count(m_impl->layout);
}

std::vector<Rect> TextLayout::imageRects() const {
    const float height = size().height;
    std::vector<Rect> rects;
    for (std::size_t i = 0; i < m_impl->imageOffsets.size(); ++i) {
        const std::size_t offset = m_impl->imageOffsets[i];
        PangoRectangle place;
        // Only x is used from here; the height comes from the baseline, since a line may be taller
        // than its picture.
        pango_layout_index_to_pos(m_impl->layout, static_cast<int>(offset), &place);
        const PangoRectangle& shape = m_impl->imageShapes[i];
        const float top = m_impl->baselineOfLineHolding(offset) + toPoints(shape.y);
        // Flips y: in a paragraph 40 high with the baseline at 30, a picture 20 high has its top
        // at 14 and its lower edge at 40 - 14 - 20 = 6.
        rects.push_back({{toPoints(place.x), height - top - toPoints(shape.height)},
                         {toPoints(shape.width), toPoints(shape.height)}});
    }
    return rects;
}

Rect TextLayout::caretRect(std::size_t offset) const {
    // Offsets past the end put the caret behind the last character.
    offset = std::min(offset, m_impl->text.size());
    PangoRectangle strong;
    pango_layout_get_cursor_pos(m_impl->layout, static_cast<int>(offset), &strong, nullptr);
    return {{toPoints(strong.x), size().height - toPoints(strong.y + strong.height)}, {0, toPoints(strong.height)}};
}

float TextLayout::margin() const {
    const TextEffects& effects = m_impl->effects;
    float reach = effects.outlineWidth;
    if (effects.shadowColor.a > 0)
        reach = std::max({reach, std::abs(effects.shadowOffset.x), std::abs(effects.shadowOffset.y)});
    // Without effects this gives 2; an outline of 1.5 gives 3.5, rounded up to 4.
    return std::ceil(reach + kInkAllowance);
}

TextBitmap TextLayout::render(float scale) const {
    const Size box = size();
    const float margin = this->margin();
    TextBitmap bitmap;
    // A box 100 wide with a margin of 2 at scale 1.5 needs 104 * 1.5 = 156 pixels. At least one
    // pixel is kept so that an empty text still has a bitmap.
    bitmap.width = std::max(1, static_cast<int>(std::ceil((box.width + 2 * margin) * scale)));
    bitmap.height = std::max(1, static_cast<int>(std::ceil((box.height + 2 * margin) * scale)));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, bitmap.width, bitmap.height);
    cairo_t* cairo = cairo_create(surface);
    cairo_scale(cairo, scale, scale);
    // Comes after the scaling, so the margin is in points like everything drawn below.
    cairo_translate(cairo, margin, margin);
    // With a wrap width, Pango aligns inside it; without one, inside the widest line.
    PangoLayout* layout = m_impl->layout;
    const TextEffects& effects = m_impl->effects;
    if (effects.shadowColor.a > 0) {
        cairo_save(cairo);
        // The offset has y up and Cairo has y down, hence the minus: the default (2, -2) falls to
        // the lower right.
        cairo_translate(cairo, effects.shadowOffset.x, -effects.shadowOffset.y);
        pango_cairo_layout_path(cairo, layout);
        setSource(cairo, effects.shadowColor);
        if (effects.outlineWidth > 0) {
            cairo_set_line_width(cairo, effects.outlineWidth * 2);
            cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
            // Keeps the path for the fill below, which then clears it.
            cairo_stroke_preserve(cairo);
        }
        cairo_fill(cairo);
        cairo_restore(cairo);
    }
    if (effects.outlineWidth > 0 && effects.outlineColor.a > 0) {
        pango_cairo_layout_path(cairo, layout);
        setSource(cairo, effects.outlineColor);
        // A stroke is centred on the glyph's edge, so twice the width leaves outlineWidth outside.
        // The text is drawn afterwards, over the inner half.
        cairo_set_line_width(cairo, effects.outlineWidth * 2);
        cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cairo);
    }
    cairo_move_to(cairo, 0, 0);
    pango_cairo_show_layout(cairo, layout);
    cairo_destroy(cairo);
    // Pending drawing must reach the pixels before they are read, and they must be read before the
    // surface is destroyed.
    cairo_surface_flush(surface);
    bitmap.rgba = straightRgbaOf(cairo_image_surface_get_data(surface), cairo_image_surface_get_stride(surface),
                                 bitmap.width, bitmap.height);
    cairo_surface_destroy(surface);
    return bitmap;
}

}  // namespace engine
