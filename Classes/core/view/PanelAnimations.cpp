#include "core/view/PanelAnimations.h"

#include "engine/action/Action.h"

namespace zavolo {
namespace {

constexpr float kShrunk = 0.9F;
constexpr Vec2 kOpen{0, 0};

// Where a slide starts or ends: the root's own size beyond the edge.
Vec2 beyond(const Node& root, SlideAnimation::Edge edge) {
    const Size size = root.contentSize();
    switch (edge) {
        case SlideAnimation::Edge::Left:
            return {-size.width, 0};
        case SlideAnimation::Edge::Right:
            return {size.width, 0};
        case SlideAnimation::Edge::Top:
            return {0, size.height};
    }
    return kOpen;
}

TimedAction* finish(std::function<void()> done) {
    return actions::call([done = std::move(done)] {
        if (done)
            done();
    });
}

}  // namespace

void PopUpAnimation::open(Node& root, Node& content, std::function<void()> done) {
    root.setVisible(true);
    root.setPosition(kOpen);
    root.setOpacity(0);
    root.runAction(actions::fadeIn(kOpenSeconds));
    content.setOpacity(0);
    content.setScale(kShrunk);
    content.runAction(actions::sequence({
        actions::spawn({actions::fadeIn(kOpenSeconds), actions::scaleTo(kOpenSeconds, 1)}),
        finish(std::move(done)),
    }));
}

void PopUpAnimation::close(Node& root, Node& content, std::function<void()> done) {
    content.setOpacity(255);
    content.runAction(actions::spawn({actions::scaleTo(kOpenSeconds, kShrunk), actions::fadeOut(kOpenSeconds)}));
    root.setPosition(kOpen);
    root.setOpacity(255);
    root.runAction(actions::sequence({
        actions::fadeOut(kCloseSeconds),
        actions::place({-root.contentSize().width, 0}),
        finish(std::move(done)),
    }));
}

void SlideAnimation::open(Node& root, Edge from, std::function<void()> done) {
    root.setVisible(true);
    root.setPosition(beyond(root, from));
    root.setOpacity(kParkedOpacity);
    root.runAction(actions::sequence({
        actions::spawn({actions::exponentialOut(actions::moveTo(kSeconds, kOpen)), actions::fadeTo(kSeconds, 255)}),
        finish(std::move(done)),
    }));
}

void SlideAnimation::close(Node& root, Edge to, std::function<void()> done) {
    root.setPosition(kOpen);
    root.setOpacity(255);
    root.runAction(actions::sequence({
        actions::spawn({actions::exponentialIn(actions::moveTo(kSeconds, beyond(root, to))),
                        actions::fadeTo(kSeconds, kParkedOpacity)}),
        finish(std::move(done)),
    }));
}

void ImmediateAnimation::open(Node& root, const std::function<void()>& done) {
    root.setVisible(true);
    if (done)
        done();
}

void ImmediateAnimation::close(Node& root, const std::function<void()>& done) {
    root.setVisible(false);
    if (done)
        done();
}

}  // namespace zavolo
