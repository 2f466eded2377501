#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

// A point or a direction, in points of the design canvas.
struct Vec2 {
    float x = 0;
    float y = 0;

    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend Vec2 operator/(Vec2 a, float s) { return {a.x / s, a.y / s}; }
    Vec2& operator+=(Vec2 b) { return *this = *this + b; }
    Vec2& operator-=(Vec2 b) { return *this = *this - b; }
    friend bool operator==(Vec2, Vec2) = default;

    float length() const { return std::hypot(x, y); }
    float distance(Vec2 other) const { return (*this - other).length(); }
};

struct Size {
    float width = 0;
    float height = 0;

    friend Size operator*(Size a, float s) { return {a.width * s, a.height * s}; }
    friend bool operator==(Size, Size) = default;
    bool empty() const { return width <= 0 || height <= 0; }
};

// An axis-aligned rectangle; `origin` is its lower left corner.
struct Rect {
    Vec2 origin;
    Size size;

    float minX() const { return origin.x; }
    float minY() const { return origin.y; }
    float maxX() const { return origin.x + size.width; }
    float maxY() const { return origin.y + size.height; }
    Vec2 centre() const { return {origin.x + size.width / 2, origin.y + size.height / 2}; }
    bool contains(Vec2 point) const {
        return point.x >= minX() && point.x <= maxX() && point.y >= minY() && point.y <= maxY();
    }
    bool intersects(const Rect& other) const {
        return !(maxX() < other.minX() || other.maxX() < minX() || maxY() < other.minY() || other.maxY() < minY());
    }
    // The smallest rectangle that holds both.
    Rect united(const Rect& other) const {
        const float left = std::min(minX(), other.minX());
        const float bottom = std::min(minY(), other.minY());
        return {{left, bottom}, {std::max(maxX(), other.maxX()) - left, std::max(maxY(), other.maxY()) - bottom}};
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// How far in from each edge of a picture the stretchable middle of a nine-slice begins, in picture pixels. The order
// is that of the layout files' `insets`: left, top, right, bottom.
struct Insets {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    friend bool operator==(const Insets&, const Insets&) = default;
};

// An 8-bit RGBA colour.
struct Color {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    friend bool operator==(Color, Color) = default;

    static constexpr Color rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return {r, g, b, 255}; }
    // The product of two colours, channel by channel, as tints combine.
    friend Color operator*(Color x, Color y) {
        const auto mul = [](std::uint8_t p, std::uint8_t q) { return static_cast<std::uint8_t>((p * q + 127) / 255); };
        return {mul(x.r, y.r), mul(x.g, y.g), mul(x.b, y.b), mul(x.a, y.a)};
    }
};

namespace colors {
inline constexpr Color kWhite{255, 255, 255, 255};
inline constexpr Color kBlack{0, 0, 0, 255};
inline constexpr Color kClear{0, 0, 0, 0};
}  // namespace colors

// A 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty.
struct Transform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // First `inner`, then this.
    Transform operator*(const Transform& inner) const {
        // clang-format off
        return {a * inner.a + c * inner.b,          b * inner.a + d * inner.b,
                a * inner.c + c * inner.d,          b * inner.c + d * inner.d,
                a * inner.tx + c * inner.ty + tx,   b * inner.tx + d * inner.ty + ty};
        // clang-format on
    }
    Transform inverse() const {
        const float det = a * d - b * c;
        if (det == 0)
            return {};
        return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
    }
    // The bounding box of a rectangle after the map.
    Rect apply(const Rect& r) const {
        const Vec2 corners[] = {apply(r.origin), apply(Vec2{r.maxX(), r.minY()}), apply(Vec2{r.minX(), r.maxY()}),
                                apply(Vec2{r.maxX(), r.maxY()})};
        Rect box{corners[0], {}};
        for (const Vec2 corner : corners)
            box = box.united({corner, {}});
        return box;
    }

    static Transform translation(Vec2 by) { return {1, 0, 0, 1, by.x, by.y}; }
};

}  // namespace engine
