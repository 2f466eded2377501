// The effects of makeTransition(), one per TransitionKind.

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <random>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionScene.h"

namespace engine {
namespace {

using Pose = TransitionPainter::Pose;
using Effect = TransitionScene::Effect;

constexpr float kPi = std::numbers::pi_v<float>;
// Tiles are about this many points across.
constexpr float kTileSide = 125;
// The part of the change during which one tile of a fading wave shrinks away.
constexpr float kWaveWidth = 0.3F;
constexpr int kSplitParts = 3;
constexpr int kCurlStrips = 12;
constexpr float kPageBackBrightness = 0.8F;
constexpr Color kPageShadow{0, 0, 0, 70};

float clamp01(float value) {
    return std::clamp(value, 0.0F, 1.0F);
}

float easeOut(float t) {
    return 1 - (1 - t) * (1 - t);
}

float easeInOut(float t) {
    return t < 0.5F ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
}

// Where progress stands within the part of the change from `begin` to `end`.
float within(float progress, float begin, float end) {
    return clamp01((progress - begin) / (end - begin));
}

Vec2 scaled(Vec2 direction, Size size) {
    return {direction.x * size.width, direction.y * size.height};
}

// The incoming scene comes in from `side` over the outgoing one.
Effect moveIn(Vec2 side) {
    return [side](TransitionPainter& painter, float progress) {
        painter.drawScene(painter.outgoing());
        painter.drawScene(painter.incoming(), {.offset = scaled(side, painter.size()) * (1 - easeOut(progress))});
    };
}

// The incoming scene comes in from `side` and pushes the outgoing one out.
Effect slideIn(Vec2 side) {
    return [side](TransitionPainter& painter, float progress) {
        const Vec2 travel = scaled(side, painter.size());
        const float moved = easeOut(progress);
        painter.drawScene(painter.outgoing(), {.offset = travel * -moved});
        painter.drawScene(painter.incoming(), {.offset = travel * (1 - moved)});
    };
}

// The outgoing scene shrinks towards the left third while the incoming one grows from the right third.
Effect shrinkGrow() {
    return [](TransitionPainter& painter, float progress) {
        const float grown = easeOut(progress);
        painter.drawScene(painter.outgoing(), {.scaleX = 1 - grown, .scaleY = 1 - grown, .pivot = {1.0F / 3, 0.5F}});
        painter.drawScene(painter.incoming(), {.scaleX = grown, .scaleY = grown, .pivot = {2.0F / 3, 0.5F}});
    };
}

// A squash across the line of slope 1 through the centre: how a card turning about that diagonal looks.
Transform squashAcrossDiagonal(Size size, float factor) {
    const float half = (factor - 1) / 2;
    const Transform squash{1 + half, -half, -half, 1 + half, 0, 0};
    const Vec2 centre{size.width / 2, size.height / 2};
    return Transform::translation(centre) * squash * Transform::translation({-centre.x, -centre.y});
}

enum class Axis { Vertical, Horizontal, Diagonal };

// The outgoing scene turns edge on in the first half, the incoming one turns to face the viewer in the second; with
// `zoom`, both are half their size at the turning point.
Effect flip(Axis axis, bool zoom) {
    return [axis, zoom](TransitionPainter& painter, float progress) {
        const bool isFirstHalf = progress < 0.5F;
        const float degrees = 90 * (isFirstHalf ? within(progress, 0, 0.5F) : 1 - within(progress, 0.5F, 1));
        const float scale = zoom ? 1 - 0.5F * std::sin(kPi * progress) : 1;
        Pose pose{.scaleX = scale, .scaleY = scale};
        const float turned = std::cos(degrees * kPi / 180);
        if (axis == Axis::Vertical)
            pose.rotationY = degrees;
        else if (axis == Axis::Horizontal)
            pose.scaleY *= turned;
        else
            pose.around = squashAcrossDiagonal(painter.size(), turned);
        painter.drawScene(isFirstHalf ? painter.outgoing() : painter.incoming(), pose);
    };
}

// The height of two hops over a run from 0 to 1.
float hops(float run, float height) {
    const float hop = 2 * run - std::floor(2 * run);
    return 4 * height * hop * (1 - hop);
}

// The outgoing scene shrinks and hops off to the left; the incoming one hops in from the right and grows.
Effect jumpZoom() {
    return [](TransitionPainter& painter, float progress) {
        const Size size = painter.size();
        const float height = size.width / 4;
        if (progress < 0.5F) {
            const float shrink = within(progress, 0, 0.25F);
            const float run = within(progress, 0.25F, 0.5F);
            const float scale = 1 - 0.5F * shrink;
            painter.drawScene(painter.outgoing(),
                              {.offset = {-size.width * run, hops(run, height)}, .scaleX = scale, .scaleY = scale});
        } else {
            const float run = within(progress, 0.5F, 0.75F);
            const float scale = 0.5F + 0.5F * within(progress, 0.75F, 1);
            painter.drawScene(
                painter.incoming(),
                {.offset = {size.width * (1 - run), hops(run, height)}, .scaleX = scale, .scaleY = scale});
        }
    };
}

// Maps the strip of the page from `fromX` to `toX` onto the strip from `intoFromX` to `intoToX`, both full height.
Transform stripMap(float fromX, float toX, float intoFromX, float intoToX) {
    const float stretch = (intoToX - intoFromX) / (toX - fromX);
    return {stretch, 0, 0, 1, intoFromX - fromX * stretch, 0};
}

Rect columnBetween(float x1, float x2, float height) {
    return {{std::min(x1, x2), 0}, {std::abs(x2 - x1), height}};
}

// A page lying flat left of the fold line `fold`; to its right the page rolls over a cylinder and lies face down
// back over itself. Drawn as the flat part, strips round the cylinder, lowest first, and the back on top.
void drawCurledPage(TransitionPainter& painter, Scene* page, float fold) {
    const Size size = painter.size();
    const float radius = size.width / 8;
    const float rollEnd = fold + kPi * radius;
    if (fold >= size.width) {
        painter.drawScene(page);
        return;
    }
    painter.fill({{fold + radius, 0}, {radius / 2, size.height}}, kPageShadow);
    if (fold > 0)
        painter.withClip({{0, 0}, {fold, size.height}}, [&] { painter.drawScene(page); });

    const float rollFrom = std::max(fold, 0.0F);
    const float rollTo = std::min(rollEnd, size.width);
    for (int i = 0; i < kCurlStrips && rollFrom < rollTo; ++i) {
        const float x1 = rollFrom + (rollTo - rollFrom) * static_cast<float>(i) / kCurlStrips;
        const float x2 = rollFrom + (rollTo - rollFrom) * static_cast<float>(i + 1) / kCurlStrips;
        const float angle1 = (x1 - fold) / radius;
        const float angle2 = (x2 - fold) / radius;
        const float into1 = fold + radius * std::sin(angle1);
        const float into2 = fold + radius * std::sin(angle2);
        const float facing = std::cos((angle1 + angle2) / 2);
        const Pose pose{.brightness = facing >= 0 ? 1 - 0.25F * (1 - facing) : kPageBackBrightness,
                        .around = stripMap(x1, x2, into1, into2)};
        painter.withClip(columnBetween(into1, into2, size.height), [&] { painter.drawScene(page, pose); });
    }

    if (rollEnd < size.width) {
        const Pose back{.brightness = kPageBackBrightness,
                        .around = stripMap(rollEnd, size.width, fold, fold - (size.width - rollEnd))};
        painter.withClip(columnBetween(fold - (size.width - rollEnd), fold, size.height),
                         [&] { painter.drawScene(page, back); });
    }
}

// The incoming page is turned back over the outgoing one, from the left.
Effect pageTurnBack() {
    return [](TransitionPainter& painter, float progress) {
        const Size size = painter.size();
        const float radius = size.width / 8;
        const float turnedAway = 1 - progress;
        painter.drawScene(painter.outgoing());
        drawCurledPage(painter, painter.incoming(), size.width - (size.width + 2 * radius) * turnedAway);
    };
}

struct Grid {
    int columns;
    int rows;
    Size tile;

    explicit Grid(Size size)
        : columns(std::max(1, static_cast<int>(std::lround(size.width / kTileSide)))),
          rows(std::max(1, static_cast<int>(std::lround(size.height / kTileSide)))),
          tile{size.width / static_cast<float>(columns), size.height / static_cast<float>(rows)} {}

    int count() const { return columns * rows; }
    Rect tileAt(int column, int row) const {
        return {{tile.width * static_cast<float>(column), tile.height * static_cast<float>(row)}, tile};
    }
};

// Draws the outgoing scene in the tiles of one row that `scaleOf` leaves whole, a run of whole tiles through one
// clip, and in every shrunken tile shrunk about the tile's centre.
template <class ScaleOf>
void drawTileRow(TransitionPainter& painter, const Grid& grid, int row, ScaleOf scaleOf) {
    int runStart = -1;
    const auto flushRun = [&](int end) {
        if (runStart < 0)
            return;
        const Rect first = grid.tileAt(runStart, row);
        painter.withClip({first.origin, {grid.tile.width * static_cast<float>(end - runStart), grid.tile.height}},
                         [&] { painter.drawScene(painter.outgoing()); });
        runStart = -1;
    };
    for (int column = 0; column < grid.columns; ++column) {
        const Vec2 scale = scaleOf(column);
        if (scale.x >= 1 && scale.y >= 1) {
            if (runStart < 0)
                runStart = column;
            continue;
        }
        flushRun(column);
        if (scale.x <= 0 || scale.y <= 0)
            continue;
        const Vec2 centre = grid.tileAt(column, row).centre();
        const Size shrunk{grid.tile.width * scale.x, grid.tile.height * scale.y};
        const Transform around = Transform::translation(centre) * Transform{scale.x, 0, 0, scale.y, 0, 0} *
                                 Transform::translation({-centre.x, -centre.y});
        painter.withClip({{centre.x - shrunk.width / 2, centre.y - shrunk.height / 2}, shrunk},
                         [&] { painter.drawScene(painter.outgoing(), {.around = around}); });
    }
    flushRun(grid.columns);
}

// How much of a tile is left when the wave has reached `progress` and the tile lies at `place` along its way.
float waveScale(float progress, float place) {
    return 1 - clamp01((progress * (1 + kWaveWidth) - place) / kWaveWidth);
}

enum class Wave { TowardsTopRight, TowardsBottomLeft, Up, Down };

// The tiles, or the rows, of the outgoing scene shrink away in a wave, uncovering the incoming one.
Effect fadeTiles(Wave wave) {
    return [wave](TransitionPainter& painter, float progress) {
        const Grid grid(painter.size());
        painter.drawScene(painter.incoming());
        const float diagonal = static_cast<float>(std::max(1, grid.columns + grid.rows - 2));
        const float height = static_cast<float>(std::max(1, grid.rows - 1));
        for (int row = 0; row < grid.rows; ++row) {
            drawTileRow(painter, grid, row, [&](int column) {
                const auto rowPlace = static_cast<float>(row) / height;
                const auto cornerPlace = static_cast<float>(column + row) / diagonal;
                switch (wave) {
                    case Wave::TowardsTopRight:
                        return Vec2{waveScale(progress, cornerPlace), waveScale(progress, cornerPlace)};
                    case Wave::TowardsBottomLeft:
                        return Vec2{waveScale(progress, 1 - cornerPlace), waveScale(progress, 1 - cornerPlace)};
                    case Wave::Up:
                        return Vec2{1, waveScale(progress, rowPlace)};
                    case Wave::Down:
                        return Vec2{1, waveScale(progress, 1 - rowPlace)};
                }
                return Vec2{1, 1};
            });
        }
    };
}

// The tiles of the outgoing scene go out one by one in a scattered order that is the same every time.
Effect turnOffTiles(Size size) {
    const Grid grid(size);
    auto turnAt = std::make_shared<std::vector<int>>(grid.count());
    for (int i = 0; i < grid.count(); ++i)
        (*turnAt)[i] = i;
    std::mt19937 scatter(grid.count());
    for (int i = grid.count() - 1; i > 0; --i)
        std::swap((*turnAt)[i], (*turnAt)[scatter() % (i + 1)]);
    return [grid, turnAt](TransitionPainter& painter, float progress) {
        painter.drawScene(painter.incoming());
        const float goneCount = progress * static_cast<float>(grid.count());
        for (int row = 0; row < grid.rows; ++row) {
            drawTileRow(painter, grid, row, [&](int column) {
                const bool isOn = static_cast<float>((*turnAt)[row * grid.columns + column]) >= goneCount;
                return isOn ? Vec2{1, 1} : Vec2{0, 0};
            });
        }
    };
}

// Alternate columns (or rows) of the outgoing scene slide out, up and down (or left and right), each followed by
// the same part of the incoming scene.
Effect split(bool columns) {
    return [columns](TransitionPainter& painter, float progress) {
        const Size size = painter.size();
        const float moved = easeInOut(progress);
        for (int part = 0; part < kSplitParts; ++part) {
            const float sign = part % 2 == 0 ? 1.0F : -1.0F;
            const float share = 1.0F / kSplitParts;
            const float from = static_cast<float>(part) * share;
            const Rect strip = columns ? Rect{{size.width * from, 0}, {size.width * share, size.height}}
                                       : Rect{{0, size.height * from}, {size.width, size.height * share}};
            const Vec2 travel = columns ? Vec2{0, size.height * sign} : Vec2{size.width * sign, 0};
            painter.withClip(strip, [&] {
                painter.drawScene(painter.outgoing(), {.offset = travel * moved});
                painter.drawScene(painter.incoming(), {.offset = travel * (moved - 1)});
            });
        }
    };
}

// Out to black, and in from black.
Effect fade() {
    return [](TransitionPainter& painter, float progress) {
        if (progress < 0.5F)
            painter.drawScene(painter.outgoing(), {.opacity = 1 - within(progress, 0, 0.5F)});
        else
            painter.drawScene(painter.incoming(), {.opacity = within(progress, 0.5F, 1)});
    };
}

Effect crossFade() {
    return [](TransitionPainter& painter, float progress) {
        painter.drawScene(painter.outgoing());
        painter.withLayer(progress, [&] { painter.drawScene(painter.incoming()); });
    };
}

// The outgoing scene spins away into the centre; the incoming one spins out of it.
Effect rotoZoom() {
    return [](TransitionPainter& painter, float progress) {
        const bool isFirstHalf = progress < 0.5F;
        const float size = isFirstHalf ? 1 - within(progress, 0, 0.5F) : within(progress, 0.5F, 1);
        painter.drawScene(isFirstHalf ? painter.outgoing() : painter.incoming(),
                          {.scaleX = size, .scaleY = size, .rotation = 720 * (1 - size)});
    };
}

constexpr Vec2 kLeft{-1, 0};
constexpr Vec2 kRight{1, 0};
constexpr Vec2 kTop{0, 1};
constexpr Vec2 kBottom{0, -1};

Effect effectOf(TransitionKind kind, Size size) {
    switch (kind) {
        case TransitionKind::JumpZoom:
            return jumpZoom();
        case TransitionKind::PageTurnBack:
            return pageTurnBack();
        case TransitionKind::MoveInFromLeft:
            return moveIn(kLeft);
        case TransitionKind::MoveInFromRight:
            return moveIn(kRight);
        case TransitionKind::MoveInFromTop:
            return moveIn(kTop);
        case TransitionKind::MoveInFromBottom:
            return moveIn(kBottom);
        case TransitionKind::SlideInFromLeft:
            return slideIn(kLeft);
        case TransitionKind::SlideInFromRight:
            return slideIn(kRight);
        case TransitionKind::SlideInFromTop:
            return slideIn(kTop);
        case TransitionKind::SlideInFromBottom:
            return slideIn(kBottom);
        case TransitionKind::ShrinkGrow:
            return shrinkGrow();
        case TransitionKind::FlipX:
            return flip(Axis::Vertical, false);
        case TransitionKind::FlipY:
            return flip(Axis::Horizontal, false);
        case TransitionKind::FlipAngular:
            return flip(Axis::Diagonal, false);
        case TransitionKind::ZoomFlipX:
            return flip(Axis::Vertical, true);
        case TransitionKind::ZoomFlipY:
            return flip(Axis::Horizontal, true);
        case TransitionKind::ZoomFlipAngular:
            return flip(Axis::Diagonal, true);
        case TransitionKind::FadeTopRight:
            return fadeTiles(Wave::TowardsTopRight);
        case TransitionKind::FadeBottomLeft:
            return fadeTiles(Wave::TowardsBottomLeft);
        case TransitionKind::FadeUp:
            return fadeTiles(Wave::Up);
        case TransitionKind::FadeDown:
            return fadeTiles(Wave::Down);
        case TransitionKind::SplitColumns:
            return split(true);
        case TransitionKind::SplitRows:
            return split(false);
        case TransitionKind::Fade:
            return fade();
        case TransitionKind::CrossFade:
            return crossFade();
        case TransitionKind::TurnOffTiles:
            return turnOffTiles(size);
        case TransitionKind::RotoZoom:
            return rotoZoom();
    }
    return fade();
}

}  // namespace

Scene* makeTransition(TransitionKind kind, float seconds, Scene* incoming) {
    if (!incoming) {
        logError("makeTransition: no scene to change to");
        return nullptr;
    }
    return make<TransitionScene>(seconds, incoming, effectOf(kind, director().designSize()));
}

}  // namespace engine
