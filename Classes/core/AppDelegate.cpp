/*
 * Hands the engine its application object and turns the engine's lifecycle calls into calls on the
 * game's singletons. libraryLoaded() works without that object, so the crash handler can be in
 * place before didLaunch() points it at the configured folder. didLaunch() sets up what the views
 * draw on before it goes to the first one, and answers false when no window can be had.
 */
#include "core/AppDelegate.h"

#include "core/CrashReport.h"
#include "core/Languages.h"
#include "core/Sounds.h"
#include "core/VxRunLoop.h"
#include "core/view/ViewFactory.h"
#include "core/view/ViewManager.h"
#include "debug/Tour.h"
#include "engine/Engine.h"
#include "engine/io/Files.h"
#include "engine/scene/Director.h"
#include "hall/ui/lobby/create/UITexasHoldemConfig.h"
#include "hall/ui/lobby/waiting/UIPrepareGame.h"
#include "platform/GamePlugin.h"
#include "platform/QzSoundRecord.h"
#include "protocol/table/GameFactory.h"
#include "table/TexasHoldemView.h"

namespace zavolo {
namespace {

// The window opens at three fifths of the design size, which fits a laptop's screen.
constexpr float kWindowScale = 3.0F / 5;

}  // namespace

// Constructor and destructor are defined here, where Tour is a complete type: the header only
// declares it, and unique_ptr must be able to delete it.
AppDelegate::AppDelegate() = default;
AppDelegate::~AppDelegate() = default;

GlContextAttributes AppDelegate::glContextAttributes() const {
    return {.red = 8, .green = 8, .blue = 8, .alpha = 8, .depth = 24, .stencil = 8};
}

bool AppDelegate::didLaunch() {
    // Comes first, so that a crash in the rest of the launch already goes to the configured
    // folder.
    CrashReport::applySettings();
    // A window that is already open keeps its size. Otherwise 750 by 1334 becomes 450 by 800, as
    // the cast drops the fraction of 800.4.
    if (!window::isOpen() && !window::open("Zavolo", static_cast<int>(kDesignSize.width * kWindowScale),
                                           static_cast<int>(kDesignSize.height * kWindowScale), glContextAttributes()))
        return false;
    director().setDesignResolution(kDesignSize);
    director().setFrameInterval(kFrameInterval);
    files().addSearchPath("res");
    files().addSearchPath("configs");
    // Made here, on the GL thread, before anything that may post to it from another thread.
    VxRunLoop::getInstance();
    // Replaces the stored language at each launch, so one chosen in an earlier run gives way to
    // the device's.
    Languages::getInstance()->setLocalLanguage(deviceLanguage());
    GamePlugin::getInstance()->prepare();
    ViewManager::getInstance()->SetViewFactory(new ViewFactory);
    // The lambdas capture nothing, so they stay valid after this function returns; each makes its
    // screen only when called.
    GameFactory::getInstance()->setGameScreens(
        {.tableView = [](GameConfig* config) -> ViewBase* { return TexasHoldemView::create(config); },
         .configForm = [](GameConfig::CreateType createType, int fromID, std::string fromName) -> UIBase* {
             return UITexasHoldemConfig::create(createType, fromID, std::move(fromName));
         },
         .waitingRoomPanel = [](GameConfig* config) -> UIBase* { return UIPrepareGame::create(config); }});
    ViewManager::getInstance()->GotoView(kFirstView, ViewManager::Default, kFirstViewSeconds);
    m_tour = Tour::startIfAsked();
    return true;
}

void AppDelegate::didEnterBackground() {
    Sounds::getInstance()->pauseBgMusic();
    QzSoundRecord::getInstance()->stopRecord();
    QzSoundRecord::getInstance()->stopPlay();
    logInfo("the client went to the background");
}

void AppDelegate::willEnterForeground() {
    Sounds::getInstance()->resumeBgMusic();
    logInfo("the client came back to the foreground");
}

}  // namespace zavolo

void engine::libraryLoaded() {
    zavolo::CrashReport::install();
    logInfo("Zavolo's library is loaded");
}

std::unique_ptr<engine::Application> engine::createApplication() {
    return std::make_unique<zavolo::AppDelegate>();
}
