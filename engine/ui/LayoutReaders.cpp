/*
 * Turns the attributes of a layout element into setter calls on the node built for it.
 * `addEngineElementReaders` fills a table that gives each element name a function to make the
 * node, one to read attributes into it and, for some containers, one to take in children. A
 * class's reader deals with its own attributes and passes the same `LayoutAttributes` on to its
 * base reader, so the path ends in `readNode`. An absent attribute comes back as an empty optional
 * and its setter is skipped, which leaves the node's default. Getters mark what they read, so an
 * attribute no reader asks for fails the load.
 */
#include "engine/ui/LayoutReaders.h"

#include "engine/scene/Clipper.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/ProgressRing.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelItem.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/PageView.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Switch.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

namespace engine {
namespace {

// A word outside the table, "center" for instance, makes `choice` report a failure and return
// nothing. The caller then skips its setter as if the attribute were absent, but the load fails
// all the same.
std::optional<HorizontalAlignment> horizontalAlignment(LayoutAttributes& a) {
    return a.choice<HorizontalAlignment>("align", {{"left", HorizontalAlignment::Left},
                                                   {"centre", HorizontalAlignment::Centre},
                                                   {"right", HorizontalAlignment::Right}});
}

std::optional<VerticalAlignment> verticalAlignment(LayoutAttributes& a) {
    return a.choice<VerticalAlignment>("valign", {{"top", VerticalAlignment::Top},
                                                  {"centre", VerticalAlignment::Centre},
                                                  {"bottom", VerticalAlignment::Bottom}});
}

// The text attributes that labels and fields share.
struct TextLooks {
    // Each is empty when the element and its styles don't give it, so `applyTo` can tell "not
    // given" from a value that happens to equal the default.
    std::optional<std::string> font;
    std::optional<float> fontSize;
    std::optional<Color> color;

    // All three attributes are read, and so marked, as soon as the object is built, whatever is
    // applied later.
    explicit TextLooks(LayoutAttributes& a)
        : font(a.string("font")), fontSize(a.number("fontSize")), color(a.color("color")) {}

    // A template, since the targets need no common base here: a type fits if it has `setFontName`,
    // `setFontSize` and `setTextColor`.
    template <class T>
    void applyTo(T& target) const {
        if (font)
            target.setFontName(*font);
        if (fontSize)
            target.setFontSize(*fontSize);
        if (color)
            target.setTextColor(*color);
    }
};

// Adds nothing to `readNode`, but `add` takes a pointer to a function whose parameter is exactly
// `T&`, so a class with no attributes of its own still needs a reader of its own. `readMenu` and
// `readPageView` are here for the same reason.
void readLayer(Layer& layer, LayoutAttributes& a) {
    readNode(layer, a);
}

void readColorLayer(ColorLayer& layer, LayoutAttributes& a) {
    if (const auto color = a.color("color"))
        layer.setColor(*color);
    readNode(layer, a);
}

void readLayout(Layout& layout, LayoutAttributes& a) {
    if (const auto color = a.color("background"))
        layout.setBackgroundColor(*color);
    if (const auto picture = a.string("picture"))
        layout.setBackgroundPicture(*picture);
    // There is no separate attribute for nine-slicing: giving `insets` is what turns it on. Image
    // views, buttons and sliders follow the same rule.
    if (const auto insets = a.insets("insets")) {
        layout.setBackgroundNineSliced(true);
        layout.setBackgroundInsets(*insets);
    }
    if (const auto arrangement =
            a.choice<Layout::Arrangement>("arrange", {{"none", Layout::Arrangement::None},
                                                      {"vertical", Layout::Arrangement::Vertical},
                                                      {"horizontal", Layout::Arrangement::Horizontal}}))
        layout.setArrangement(*arrangement);
    if (const auto spacing = a.number("spacing"))
        layout.setSpacing(*spacing);
    // The base reader comes after the class's own attributes, so a `size` in the file is set after
    // the background picture.
    readWidget(layout, a);
}

void readImageView(ImageView& image, LayoutAttributes& a) {
    if (const auto picture = a.string("picture"))
        image.setPicture(*picture);
    if (const auto insets = a.insets("insets")) {
        image.setNineSliced(true);
        image.setInsets(*insets);
    }
    readWidget(image, a);
}

void readText(Text& label, LayoutAttributes& a) {
    TextLooks(a).applyTo(label);
    if (const auto alignment = horizontalAlignment(a))
        label.setHorizontalAlignment(*alignment);
    if (const auto alignment = verticalAlignment(a))
        label.setVerticalAlignment(*alignment);
    if (const auto spacing = a.number("lineSpacing"))
        label.setLineSpacing(*spacing);
    // Both halves are fetched before the test. Written inside the `||`, the second getter would
    // not run when the first had a value, and its attribute would be reported as unread.
    const auto outlineColor = a.color("outlineColor");
    const auto outlineWidth = a.number("outlineWidth");
    // Either attribute alone switches the outline on and the other takes its fallback:
    // `outlineWidth="3"` gives a black outline of 3, and `outlineColor` by itself gives that
    // colour at width 2.
    if (outlineColor || outlineWidth)
        label.enableOutline(outlineColor.value_or(colors::kBlack), outlineWidth.value_or(2));
    const auto shadowColor = a.color("shadowColor");
    const auto shadowOffset = a.pair("shadowOffset");
    // Works like the outline: `shadowOffset="1,-1"` alone gives black at alpha 128 moved by (1,
    // -1), while `shadowColor` alone is moved by (2, -2).
    if (shadowColor || shadowOffset)
        label.enableShadow(shadowColor.value_or(Color{0, 0, 0, 128}), shadowOffset.value_or(Vec2{2, -2}));
    if (const auto text = a.text("text"))
        label.setString(*text);
    readWidget(label, a);
}

void readRichText(RichText& rich, LayoutAttributes& a) {
    // The font, size and colour belong to the text element here and not to the widget, so they are
    // gathered into a style before the element is made. Whatever isn't given keeps the default of
    // `TextStyle`.
    TextStyle style;
    if (const auto font = a.string("font"))
        style.font = *font;
    if (const auto size = a.number("fontSize"))
        style.size = *size;
    if (const auto color = a.color("color"))
        style.color = *color;
    if (const auto alignment = horizontalAlignment(a))
        rich.setHorizontalAlignment(*alignment);
    if (const auto spacing = a.number("lineSpacing"))
        rich.setLineSpacing(*spacing);
    // The whole text becomes one element in one style. Without a `text` attribute nothing is
    // pushed and the style is not used.
    if (const auto text = a.text("text"))
        rich.pushBack(RichElement::makeText(*text, style));
    readWidget(rich, a);
}

void readButton(Button& button, LayoutAttributes& a) {
    // All three names are fetched first because `setPictures` takes them together. If one is
    // given, the absent ones are passed as empty strings; if none is, the call is skipped and the
    // button's pictures are not touched.
    const auto normal = a.string("picture");
    const auto pressed = a.string("pressedPicture");
    const auto disabled = a.string("disabledPicture");
    if (normal || pressed || disabled)
        button.setPictures(normal.value_or(""), pressed.value_or(""), disabled.value_or(""));
    if (const auto insets = a.insets("insets")) {
        button.setNineSliced(true);
        button.setInsets(*insets);
    }
    if (const auto font = a.string("titleFont"))
        button.setTitleFontName(*font);
    if (const auto size = a.number("titleSize"))
        button.setTitleFontSize(*size);
    if (const auto color = a.color("titleColor"))
        button.setTitleColor(*color);
    if (const auto title = a.text("title"))
        button.setTitleText(*title);
    if (const auto zoom = a.number("pressedZoom"))
        button.setPressedZoom(*zoom);
    readWidget(button, a);
}

void readCheckBox(CheckBox& box, LayoutAttributes& a) {
    // Five getters run before the test so that each attribute is marked as read; a chain of `||`
    // over the getters themselves would stop at the first one present.
    const auto ground = a.string("ground");
    const auto groundSelected = a.string("groundSelected");
    const auto mark = a.string("mark");
    const auto groundDisabled = a.string("groundDisabled");
    const auto markDisabled = a.string("markDisabled");
    if (ground || groundSelected || mark || groundDisabled || markDisabled)
        box.setPictures({.ground = ground.value_or(""),
                         .groundSelected = groundSelected.value_or(""),
                         .mark = mark.value_or(""),
                         .groundDisabled = groundDisabled.value_or(""),
                         .markDisabled = markDisabled.value_or("")});
    if (const auto selected = a.boolean("selected"))
        box.setSelected(*selected);
    readWidget(box, a);
}

void readSwitch(Switch& toggle, LayoutAttributes& a) {
    const auto on = a.string("trackOn");
    const auto off = a.string("trackOff");
    const auto thumb = a.string("thumb");
    if (on || off || thumb)
        toggle.setPictures(on.value_or(""), off.value_or(""), thumb.value_or(""));
    readWidget(toggle, a);
}

void readSlider(Slider& slider, LayoutAttributes& a) {
    const auto track = a.string("track");
    const auto progress = a.string("progress");
    const auto thumb = a.string("thumb");
    const auto thumbPressed = a.string("thumbPressed");
    const auto thumbDisabled = a.string("thumbDisabled");
    if (track || progress || thumb || thumbPressed || thumbDisabled)
        slider.setPictures({.track = track.value_or(""),
                            .progress = progress.value_or(""),
                            .thumb = thumb.value_or(""),
                            .thumbPressed = thumbPressed.value_or(""),
                            .thumbDisabled = thumbDisabled.value_or("")});
    if (const auto insets = a.insets("insets")) {
        slider.setNineSliced(true);
        slider.setInsets(*insets);
    }
    // The maximum goes in before the percent, so that with `maxPercent="200" percent="150"` the
    // slider already has its range of 200 when it is given 150.
    if (const auto maximum = a.integer("maxPercent"))
        slider.setMaxPercent(*maximum);
    if (const auto percent = a.integer("percent"))
        slider.setPercent(*percent);
    readWidget(slider, a);
}

void readTextField(TextField& field, LayoutAttributes& a) {
    TextLooks(a).applyTo(field);
    if (const auto color = a.color("placeholderColor"))
        field.setPlaceholderColor(*color);
    if (const auto alignment = horizontalAlignment(a))
        field.setHorizontalAlignment(*alignment);
    if (const auto password = a.boolean("password"))
        field.setPasswordEnabled(*password);
    if (const auto character = a.string("passwordCharacter"))
        field.setPasswordCharacter(*character);
    if (const auto length = a.integer("maxLength"))
        field.setMaxLength(*length);
    // `groundInsets` is read only when there is a `ground`. On its own it stays unread and so
    // fails the load; a `ground` without it gets default insets.
    if (const auto ground = a.string("ground"))
        field.setGroundPicture(*ground, a.insets("groundInsets").value_or(Insets{}));
    if (const auto placeholder = a.text("placeholder"))
        field.setPlaceholder(*placeholder);
    // The text comes after the password settings and the length limit, so the field already has
    // them when its first string arrives.
    if (const auto text = a.text("text"))
        field.setString(*text);
    readWidget(field, a);
}

void readMenu(Menu& menu, LayoutAttributes& a) {
    readNode(menu, a);
}

void readMenuItem(MenuItem& item, LayoutAttributes& a) {
    const auto normal = a.string("picture");
    const auto selected = a.string("selectedPicture");
    const auto disabled = a.string("disabledPicture");
    if (normal || selected || disabled)
        item.setPictures(normal.value_or(""), selected.value_or(""), disabled.value_or(""));
    readWidget(item, a);
}

void readLabelItem(LabelItem& item, LayoutAttributes& a) {
    TextLooks(a).applyTo(item);
    if (const auto color = a.color("disabledColor"))
        item.setDisabledColor(*color);
    if (const auto text = a.text("text"))
        item.setString(*text);
    readWidget(item, a);
}

// Shared by scroll views and lists. It stops short of calling `readWidget`, which is left to the
// callers so that the widget's attributes are applied once and at the point each caller chooses.
void readScrollSettings(ScrollView& view, LayoutAttributes& a) {
    if (const auto direction = a.choice<ScrollDirection>("direction", {{"vertical", ScrollDirection::Vertical},
                                                                       {"horizontal", ScrollDirection::Horizontal},
                                                                       {"both", ScrollDirection::Both}}))
        view.setDirection(*direction);
    if (const auto bounces = a.boolean("bounce"))
        view.setBounces(*bounces);
    if (const auto inertia = a.boolean("inertia"))
        view.setInertia(*inertia);
    if (const auto color = a.color("background"))
        view.setBackgroundColor(*color);
}

void readScrollView(ScrollView& view, LayoutAttributes& a) {
    readScrollSettings(view, a);
    // Read here but applied after `readWidget`, so that the inner container gets its size once the
    // view has its own. The other way round, setting the view's `size` would come after the inner
    // size was chosen.
    const auto inner = a.size("innerSize");
    readWidget(view, a);
    if (inner)
        view.setInnerContainerSize(*inner);
}

void readListView(ListView& list, LayoutAttributes& a) {
    readScrollSettings(list, a);
    if (const auto margin = a.number("margin"))
        list.setItemsMargin(*margin);
    if (const auto gravity = a.choice<ListGravity>(
            "gravity", {{"start", ListGravity::Start}, {"centre", ListGravity::Centre}, {"end", ListGravity::End}}))
        list.setGravity(*gravity);
    readWidget(list, a);
}

void readPageView(PageView& pages, LayoutAttributes& a) {
    // A page view takes just what a list takes. What sets it apart is how it adopts children,
    // given where it is registered.
    readListView(pages, a);
}

void readSprite(Sprite& sprite, LayoutAttributes& a) {
    if (const auto picture = a.string("picture"))
        sprite.setTexture(*picture);
    if (const auto flip = a.boolean("flipX"))
        sprite.setFlipX(*flip);
    if (const auto flip = a.boolean("flipY"))
        sprite.setFlipY(*flip);
    readNode(sprite, a);
}

void readNineSlice(NineSlice& slice, LayoutAttributes& a) {
    if (const auto picture = a.string("picture"))
        slice.setTexture(*picture);
    if (const auto insets = a.insets("insets"))
        slice.setInsets(*insets);
    readNode(slice, a);
}

void readProgressRing(ProgressRing& ring, LayoutAttributes& a) {
    // The ring is handed a texture from the texture store, where sprites and nine-slices are given
    // the picture's name.
    if (const auto picture = a.string("picture"))
        ring.setTexture(textures().get(*picture));
    if (const auto percentage = a.number("percentage"))
        ring.setPercentage(*percentage);
    if (const auto reversed = a.boolean("reversed"))
        ring.setReversed(*reversed);
    readNode(ring, a);
}

void readClipper(Clipper& clipper, LayoutAttributes& a) {
    if (const auto threshold = a.number("threshold"))
        clipper.setAlphaThreshold(*threshold);
    if (const auto inverted = a.boolean("inverted"))
        clipper.setInverted(*inverted);
    readNode(clipper, a);
}

// A clipper's child named "stencil" is its stencil; the others are what it clips.
void adoptIntoClipper(Node& clipper, Node* child) {
    // The child's name decides, so its own attributes must have been read before it is adopted.
    // The match is exact, and a child with any other name or none is clipped like the rest.
    if (child->name() == "stencil")
        static_cast<Clipper&>(clipper).setStencil(child);
    else
        clipper.addChild(child);
}

// Wraps typed functions into the untyped `ElementReader`. The unchecked casts to `T&` hold because
// the same entry makes the node, so `read` must be called with a node from that entry's `make`. A
// null `adopt` becomes an empty `std::function`, which means that children are added as they are.
// An entry already under that name is replaced.
template <class T>
void add(ElementReaders& readers, std::string_view element, void (*read)(T&, LayoutAttributes&),
         void (*adopt)(Node&, Node*) = nullptr) {
    readers[std::string(element)] = {
        .make = [] { return static_cast<Node*>(make<T>()); },
        .read = [read](Node& node, LayoutAttributes& a) { read(static_cast<T&>(node), a); },
        .adopt = adopt,
    };
}

}  // namespace

// Every reader ends up here, directly or through `readWidget`. Call it once per element: a second
// call would only set the same values again, over anything changed in between.
void readNode(Node& node, LayoutAttributes& a) {
    if (const auto name = a.string("name"))
        node.setName(*name);
    if (const auto tag = a.integer("tag"))
        node.setTag(*tag);
    if (const auto anchor = a.pair("anchor"))
        node.setAnchor(*anchor);
    if (const auto size = a.size("size"))
        node.setContentSize(*size);
    // `point` has already turned percentages into points of the parent's size: in a parent 640
    // wide, an x of "100%-88" arrives as 552.
    if (const auto position = a.point("position"))
        node.setPosition(*position);
    // One number scales both axes, so "2" arrives as (2, 2).
    if (const auto scale = a.pair("scale"))
        node.setScale(scale->x, scale->y);
    if (const auto rotation = a.number("rotation"))
        node.setRotation(*rotation);
    if (const auto visible = a.boolean("visible"))
        node.setVisible(*visible);
    if (const auto opacity = a.integer("opacity")) {
        // A value out of range fails the load, yet the code goes on to the next line, so it is
        // clamped there. Without the clamp, 300 would wrap to 44 in the cast to eight bits.
        if (*opacity < 0 || *opacity > 255)
            a.fail("opacity", "is not from 0 to 255");
        node.setOpacity(static_cast<std::uint8_t>(std::clamp(*opacity, 0, 255)));
    }
    if (const auto tint = a.color("tint"))
        node.setTint(*tint);
    if (const auto z = a.integer("z"))
        node.setZ(*z);
    if (const auto clip = a.boolean("clip"))
        node.setClipsChildren(*clip);
}

// The step between widget classes and `readNode`. A reader for a widget should call this one and
// not both, as it passes on to `readNode` itself.
void readWidget(Widget& widget, LayoutAttributes& a) {
    if (const auto touch = a.boolean("touch"))
        widget.setTouchEnabled(*touch);
    if (const auto enabled = a.boolean("enabled"))
        widget.setEnabled(*enabled);
    if (const auto swallows = a.boolean("swallow"))
        widget.setSwallowTouches(*swallows);
    if (const auto propagates = a.boolean("propagate"))
        widget.setPropagateTouches(*propagates);
    readNode(widget, a);
}

// The template argument must be the class that the reader takes, as it also decides which node is
// made. The names are what layout files write, so changing one breaks the files that use it.
void addEngineElementReaders(ElementReaders& readers) {
    add<Node>(readers, "Node", readNode);
    add<Layer>(readers, "Layer", readLayer);
    add<ColorLayer>(readers, "ColorLayer", readColorLayer);
    add<Widget>(readers, "Widget", readWidget);
    add<Layout>(readers, "Layout", readLayout);
    add<ImageView>(readers, "ImageView", readImageView);
    add<Text>(readers, "Text", readText);
    add<RichText>(readers, "RichText", readRichText);
    add<Button>(readers, "Button", readButton);
    add<CheckBox>(readers, "CheckBox", readCheckBox);
    add<Switch>(readers, "Switch", readSwitch);
    add<Slider>(readers, "Slider", readSlider);
    add<TextField>(readers, "TextField", readTextField);
    add<Sprite>(readers, "Sprite", readSprite);
    add<NineSlice>(readers, "NineSlice", readNineSlice);
    add<ProgressRing>(readers, "ProgressRing", readProgressRing);
    add<Clipper>(readers, "Clipper", readClipper, adoptIntoClipper);
    add<Menu>(readers, "Menu", readMenu);
    add<MenuItem>(readers, "MenuItem", readMenuItem);
    add<LabelItem>(readers, "LabelItem", readLabelItem);
    // Children go into the inner container, the part that scrolls, and not onto the view itself.
    // The lambda must capture nothing, or it could not convert to the plain function pointer that
    // `add` takes.
    add<ScrollView>(readers, "ScrollView", readScrollView,
                    [](Node& view, Node* child) { static_cast<ScrollView&>(view).innerContainer()->addChild(child); });
    // Going through `pushBackItem` puts the child into the list's own order as well as into the
    // container. A plain `addChild` would leave it out of the layout.
    add<ListView>(readers, "ListView", readListView,
                  [](Node& list, Node* child) { static_cast<ListView&>(list).pushBackItem(child); });
    add<PageView>(readers, "PageView", readPageView,
                  [](Node& pages, Node* child) { static_cast<PageView&>(pages).addPage(child); });
}

}  // namespace engine
