#include "core/view/LoadingView.h"

#include "core/Languages.h"
#include "core/view/ViewManager.h"
#include "engine/scene/Armature.h"
#include "engine/scene/Director.h"
#include "engine/ui/Text.h"

namespace zavolo {
namespace {

constexpr const char* kArmatureFile = "res/ui/loading/HuxLoading.ExportJson";
constexpr float kArmatureDrop = 160;
constexpr float kMessageDrop = 100;
constexpr float kMessageSize = 30;
constexpr float kTransitionSeconds = 0.35F;

}  // namespace

LoadingView* LoadingView::create() {
    return make<LoadingView>();
}

LoadingView::~LoadingView() = default;

bool LoadingView::init() {
    if (!ViewBase::init())
        return false;
    const Size visible = director().visibleSize();

    auto* armature = make<Armature>(kArmatureFile);
    armature->setTag(kArmatureTag);
    armature->play("loading", true);
    armature->setPosition(visible.width / 2, visible.height / 2 - kArmatureDrop);
    addChild(armature, 2);

    Text* message = Text::create(Languages::getInstance()->getStringForKey("NetworkError"), "Inter", kMessageSize);
    message->setTag(kMessageTag);
    message->setOpacity(0);
    message->setPosition(visible.width / 2, visible.height / 2 - kMessageDrop);
    addChild(message);
    return true;
}

void LoadingView::onEnter() {
    ViewBase::onEnter();
    ViewManager::getInstance()->GotoView("LoginView", ViewManager::MoveInFromBottom, kTransitionSeconds);
}

}  // namespace zavolo
