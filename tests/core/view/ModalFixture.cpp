/*
 * Gives the modal tests a minimal stack of views whose single button shows whether a touch got
 * past what lies above it. The constructor installs a factory and opens the first view, so a test
 * body starts on a settled screen. Moving forward or back runs the real view manager and then
 * waits until the change is over.
 */
#include "tests/core/view/ModalFixture.h"

#include "core/view/IViewFactory.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

namespace zavolo {
namespace {

// Shorter than the 0.5 s that openView and back wait, so the change has ended when they return.
constexpr float kTransition = 0.35F;
constexpr Color kGround = Color::rgb(242, 243, 245);

// A screen with nothing on it but a button as large as itself.
class PlainView : public ViewBase {
public:
    bool init() override {
        if (!ViewBase::init())
            return false;
        auto* ground = make<Layout>();
        ground->setBackgroundColor(kGround);
        ground->setAnchor({0, 0});
        ground->setContentSize(director().visibleSize());
        addChild(ground);
        under = make<Button>("res/ui/common/dialog_btn.png");
        under->setName("btn_under");
        under->setContentSize(director().visibleSize());
        under->setPosition(director().visibleSize().width / 2, director().visibleSize().height / 2);
        under->onClick([this] { ++taps; });
        addChild(under);
        return true;
    }

    Button* under = nullptr;
    int taps = 0;
};

class PlainViews : public IViewFactory {
public:
    // The name is ignored: every request makes a new view, whose tap count starts at 0.
    ViewBase* GetView(std::string /*name*/, Ref* /*data*/) override { return make<PlainView>(); }
};

}  // namespace

ModalTest::ModalTest() {
    openFirstView();
}

void ModalTest::openFirstView() {
    // The factory has to be in place before the first GotoView, which needs it to make the view.
    ViewManager::getInstance()->SetViewFactory(new PlainViews);
    openView("A");
}

void ModalTest::openView(const std::string& name) {
    ViewManager::getInstance()->GotoView(name, ViewManager::Default, kTransition);
    advance(0.5F);
}

void ModalTest::back() {
    ViewManager::getInstance()->Back(ViewManager::Default, kTransition);
    advance(0.5F);
}

int ModalTest::tapsUnder() const {
    // -1 stands for no current view or one of another class, so it can't be mistaken for zero
    // taps.
    const auto* view = dynamic_cast<const PlainView*>(current());
    return view ? view->taps : -1;
}

void ModalTest::useChinese() {
    Languages::getInstance()->setLocalLanguage(Languages::kChinese);
}

Node* ModalTest::shown(std::string_view name) const {
    Node* node = current() ? current()->descendantByName(name) : nullptr;
    return node && node->isShown() ? node : nullptr;
}

}  // namespace zavolo
