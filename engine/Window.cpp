/*
 * Opens the engine's one window through SDL, turns SDL's events into touches, keys and text for
 * the engine, and draws the director's scene into it. The window is kept as an engine service:
 * open() builds it completely before handing it over, and the other functions look it up on each
 * call, so they also work when there is none. Without a display, drawing goes to a hidden GL
 * window or, failing that, to a surface in memory. start() has to come before open(), which reads
 * the launch options. SDL's video outlives the window, as its state sits in startVideo() and not
 * in the service.
 */
#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <memory>
#include <optional>
#include <string_view>

#include "engine/Engine.h"
#include "engine/base/Bytes.h"
#include "engine/base/Log.h"
#include "engine/base/Services.h"
#include "engine/input/Touch.h"
#include "engine/io/Files.h"
#include "engine/render/CountingCanvas.h"
#include "engine/render/RendererCanvas.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"

namespace engine::window {
namespace {

constexpr Color kCanvasGround = colors::kBlack;
constexpr Color kBars = Color::rgb(18, 20, 23);
// The mouse plays a single finger: began, moved and ended all carry this id, which ties them into
// one touch.
constexpr int kMouseFinger = 0;
constexpr std::string_view kIconPath = "res/icon.png";

// Marks the GL libraries and drivers now loaded as never to be unloaded: they keep caches for the life of the process,
// which the leak checker names by their library (and the sanitizer options leave out), as it can no longer once the
// library is unloaded.
void keepGlDriversLoaded() {
    // Visits each object loaded in the process. The main program usually reports an empty name,
    // which matches none of the patterns.
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            const std::string_view path = info->dlpi_name ? info->dlpi_name : "";
            const bool driver =
                path.find("_dri.so") != std::string_view::npos || path.find("libglapi") != std::string_view::npos ||
                path.find("libGL") != std::string_view::npos || path.find("libEGL") != std::string_view::npos;
            // RTLD_NOLOAD finds the library only if it is already loaded, so the walk brings in
            // nothing new; RTLD_NODELETE then pins that copy.
            if (driver)
                dlopen(std::string(path).c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            // Zero continues the walk; any other value would end it at this library.
            return 0;
        },
        nullptr);
}

// SDL's video is started once in the process and kept across engine restarts; it is started again only to change
// between a display and none.
bool startVideo(bool headless, std::string& problem) {
    // These are statics of the function so that they survive stop(), which destroys the services
    // and the window with them.
    static bool started = false;
    static bool startedHeadless = false;
    if (started && startedHeadless == headless)
        return true;
    if (started) {
        // The driver's library, loaded for the video's life below, is let go before the video quits, which would
        // otherwise leave SDL's record of it behind.
        keepGlDriversLoaded();
        SDL_GL_UnloadLibrary();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // Cleared before the new attempt, so that after a failure the next call starts afresh and does
    // not quit a subsystem that is not running.
    started = false;
    // SDL reads the hint while it initialises, so it has to be set first. With a display it is
    // reset, or the "offscreen" of an earlier headless run would still hold.
    if (headless)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    else
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        problem = SDL_GetError();
        return false;
    }
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // Initialising can succeed with a driver that shows nothing. For a run that needs a display
    // this counts as failure, and the subsystem is given back because `started` is still false.
    if (!headless && (driver == "offscreen" || driver == "dummy")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        problem = "only the \"" + std::string(driver) + "\" video driver is at hand";
        return false;
    }
    // Held for the life of the video: unloading the GL driver with each window would lose the driver's caches, and
    // with them what the leak checker needs to name them.
    SDL_GL_LoadLibrary(nullptr);
    started = true;
    startedHeadless = headless;
    return true;
}

// SDL applies these attributes when it creates a GL window, so this has to run before
// SDL_CreateWindow.
void askForContext(const GlContextAttributes& attributes) {
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attributes.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attributes.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attributes.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attributes.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attributes.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attributes.stencil);
}

// The window, its renderer and the canvas on it; or, headless without GL, a software renderer on a surface. A
// service, so that stopping the engine closes it. GL thread only.
struct OpenWindow {
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<RendererCanvas> canvas;
    bool headless = false;
    bool mouseDown = false;
    bool inBackground = false;

    ~OpenWindow() {
        // The canvas works on the renderer, and the renderer on the window or surface, so they go
        // in that order. Members are destroyed only after this body, so without the explicit reset
        // the canvas would outlive its renderer.
        canvas.reset();
        if (renderer)
            SDL_DestroyRenderer(renderer);
        if (window)
            SDL_DestroyWindow(window);
        if (surface)
            SDL_FreeSurface(surface);
        // The video may not be running here: open() also drops a half-made window after
        // startVideo() has failed.
        if (!headless && SDL_WasInit(SDL_INIT_VIDEO))
            SDL_StopTextInput();
    }

    // On failure both `window` and `renderer` are null again, so that open() can go on to
    // openInMemory() with the same object.
    bool openOnScreen(const std::string& title, int width, int height, const GlContextAttributes& attributes) {
        askForContext(attributes);
        const Uint32 flags = SDL_WINDOW_OPENGL | (headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE);
        window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
        if (!window) {
            // The context asked for may be beyond the driver; the default one still draws.
            SDL_GL_ResetAttributes();
            window =
                SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
        }
        if (!window)
            return false;
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (!renderer && !headless) {
            // A display without GL still shows a window, drawn by the CPU.
            logWarning("no GL renderer, drawing the window in software: {}", SDL_GetError());
            // open() sets this hint back to "opengl" each time, so the software choice lasts for
            // this opening only.
            SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
            renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE);
        }
        if (!renderer) {
            SDL_DestroyWindow(window);
            window = nullptr;
            return false;
        }
        showIcon();
        return true;
    }

    // The art's icon, for the title bar and the task switcher; without one the system's own stands.
    void showIcon() const {
        const std::optional<std::string> bytes = files().read(kIconPath);
        if (!bytes)
            return;
        const RefPtr<Texture> icon = TextureCache::decode(bytesOfText(*bytes));
        if (!icon) {
            logWarning("the window's icon \"{}\" is no picture", kIconPath);
            return;
        }
        // The surface borrows the texture's pixels without copying them, and SDL's signature wants
        // them non-const. `icon` keeps them alive until the function returns. Rows are taken as
        // tightly packed, four bytes a pixel: a 64-pixel-wide icon has a pitch of 256.
        auto* pixels = const_cast<std::uint8_t*>(icon->pixels().data());
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels, icon->width(), icon->height(), 32,
                                                                  icon->width() * 4, SDL_PIXELFORMAT_RGBA32);
        if (!surface)
            return;
        SDL_SetWindowIcon(window, surface);
        // SDL keeps its own copy of the icon, so the surface can go at once.
        SDL_FreeSurface(surface);
    }

    // When only the renderer fails, the surface stays set and the destructor frees it.
    bool openInMemory(int width, int height) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        return renderer != nullptr;
    }

    Vec2 toDesign(int x, int y) const {
        return director().windowToDesign({static_cast<float>(x), static_cast<float>(y)});
    }

    void drawFrame() {
        Director& stage = director();
        // The director's show-all mapping, from design points to window pixels, scaled to the output's pixels.
        const Vec2 origin = stage.designToWindow({0, 0});
        // The mapping's columns are found by probing it with unit steps. If (0,0) lands on (0,80),
        // (1,0) on (2,80) and (0,1) on (0,82), the origin is (0,80) and the steps are (2,0) and
        // (0,2). Design point (10,10) is then window point (20,100), and pixel (40,200) where the
        // output is twice the window's size.
        const Vec2 alongX = stage.designToWindow({1, 0}) - origin;
        const Vec2 alongY = stage.designToWindow({0, 1}) - origin;
        // Output pixels and window units differ on high-density displays. The lower bound of 1
        // keeps a window size of zero from dividing by zero.
        const float scaleX =
            static_cast<float>(canvas->outputWidth()) / static_cast<float>(std::max(1, stage.windowWidth()));
        const float scaleY =
            static_cast<float>(canvas->outputHeight()) / static_cast<float>(std::max(1, stage.windowHeight()));
        const Transform toPixels = Transform{scaleX, 0, 0, scaleY, 0, 0} *
                                   Transform{alongX.x, alongX.y, alongY.x, alongY.y, origin.x, origin.y};
        canvas->beginFrame(toPixels, toPixels.apply(Rect{{0, 0}, stage.designSize()}), kCanvasGround, kBars);
        stage.draw(*canvas);
        canvas->flush();
    }

    // Compares the engine's wish with SDL's own state, so that text input is switched only on a
    // change. SDL_TEXTINPUT events come only while it is on.
    void followKeyboard() const {
        if (headless)
            return;
        const bool wanted = input::isKeyboardWanted();
        if (wanted && !SDL_IsTextInputActive())
            SDL_StartTextInput();
        else if (!wanted && SDL_IsTextInputActive())
            SDL_StopTextInput();
    }

    void handle(const SDL_Event& event, Events& events);
    void handleWindow(const SDL_WindowEvent& event, Events& events);
    static void handleKey(SDL_Keycode code, KeyPhase phase);
};

// Kept outside the window so that present() can record a count without one; it is 0 until a first
// frame is drawn.
int& lastDraws() {
    static int count = 0;
    return count;
}

void OpenWindow::handle(const SDL_Event& event, Events& events) {
    switch (event.type) {
        case SDL_QUIT:
            events.quit = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            // `mouseDown` pairs each began with one ended: a second press is ignored, and so are
            // moves or releases without a press.
            if (event.button.button == SDL_BUTTON_LEFT && !mouseDown) {
                mouseDown = true;
                // Capturing keeps motion and the release coming when the pointer is dragged out of
                // the window; otherwise the touch might never end.
                SDL_CaptureMouse(SDL_TRUE);
                input::touchBegan(kMouseFinger, toDesign(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (mouseDown)
                input::touchMoved(kMouseFinger, toDesign(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && mouseDown) {
                mouseDown = false;
                SDL_CaptureMouse(SDL_FALSE);
                input::touchEnded(kMouseFinger, toDesign(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEWHEEL: {
            int x = 0;
            int y = 0;
            SDL_GetMouseState(&x, &y);
            // A flipped wheel reports the opposite sign, so -1.5 becomes 1.5 and both settings
            // scroll alike.
            const float amount =
                event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.preciseY : event.wheel.preciseY;
            input::wheel(toDesign(x, y), amount);
            break;
        }
        case SDL_KEYDOWN:
            // Backspace is taken before the repeat test, so holding it goes on deleting. Other
            // keys report Pressed once however long they are held.
            if (event.key.keysym.sym == SDLK_BACKSPACE)
                input::backspace();
            else if (!event.key.repeat)
                handleKey(event.key.keysym.sym, KeyPhase::Pressed);
            break;
        case SDL_KEYUP:
            handleKey(event.key.keysym.sym, KeyPhase::Released);
            break;
        case SDL_TEXTINPUT:
            input::text(event.text.text);
            break;
        case SDL_WINDOWEVENT:
            handleWindow(event.window, events);
            break;
        default:
            break;
    }
}

// Passes on only Enter and Back; typed characters arrive through SDL_TEXTINPUT instead.
void OpenWindow::handleKey(SDL_Keycode code, KeyPhase phase) {
    switch (code) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            input::key(Key::Enter, phase);
            break;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            input::key(Key::Back, phase);
            break;
        default:
            break;
    }
}

void OpenWindow::handleWindow(const SDL_WindowEvent& event, Events& events) {
    switch (event.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            // The flag reports a change once: a window that is minimised and then hidden goes to
            // the background a single time, and the first SHOWN of a new window is no return to
            // the foreground.
            if (!inBackground)
                events.wentToBackground = true;
            inBackground = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            if (inBackground)
                events.cameToForeground = true;
            inBackground = false;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            director().setWindowSize(event.data1, event.data2);
            break;
        default:
            break;
    }
}

OpenWindow* openWindow() {
    return Services::find<OpenWindow>();
}

}  // namespace

bool open(const std::string& title, int width, int height, const GlContextAttributes& attributes) {
    if (isOpen())
        return true;
    width = std::max(width, 1);
    height = std::max(height, 1);
    const bool headless = launchOptions().headless;
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    std::string problem;
    // Held by the unique_ptr until everything has worked, so each early return closes whatever was
    // opened so far.
    auto opened = std::make_unique<OpenWindow>();
    opened->headless = headless;
    const bool hasVideo = startVideo(headless, problem);
    if (!hasVideo || !opened->openOnScreen(title, width, height, attributes)) {
        if (!headless) {
            if (hasVideo)
                logError("cannot open the window: {}", SDL_GetError());
            else
                logError("no display: {}", problem);
            return false;
        }
        // `problem` is filled only when the video failed to start. If the window or renderer
        // failed instead, the reason is SDL's last error, read before openInMemory() can replace
        // it.
        if (problem.empty())
            problem = SDL_GetError();
        logInfo("drawing in software, for want of GL without a display: {}", problem);
        if (!opened->openInMemory(width, height)) {
            logError("cannot draw off screen: {}", SDL_GetError());
            return false;
        }
    }
    opened->canvas = std::make_unique<RendererCanvas>(opened->renderer);
    // The system may grant another size than the one asked for, and the director needs the real
    // one. The surface in memory has exactly the size asked for.
    if (opened->window)
        SDL_GetWindowSize(opened->window, &width, &height);
    director().setWindowSize(width, height);
    opened->followKeyboard();
    // Ownership passes to the services here, with the canvas already in place; from now on
    // isOpen() is true.
    Services::get<OpenWindow>([&] { return opened.release(); });
    return true;
}

bool isOpen() {
    return openWindow() != nullptr;
}

Events poll() {
    Events events;
    OpenWindow* opened = openWindow();
    if (!opened || opened->headless)
        return events;
    SDL_Event event;
    while (SDL_PollEvent(&event))
        opened->handle(event, events);
    // Comes after the events, since a touch among them may have changed whether the keyboard is
    // wanted.
    opened->followKeyboard();
    return events;
}

void present() {
    OpenWindow* opened = openWindow();
    if (!opened) {
        // No window, as in a benchmark: the draws are issued and counted all the same.
        CountingCanvas counting;
        director().draw(counting);
        lastDraws() = counting.drawCount();
        return;
    }
    opened->drawFrame();
    lastDraws() = opened->canvas->drawCount();
    opened->canvas->present();
}

bool saveFrame(const std::string& path) {
    // A headless run may save a frame without having opened a canvas, so one is made at the
    // director's window size. With a display no window is opened here, and the call answers false
    // if there is none.
    if (!isOpen() && launchOptions().headless)
        open("", director().windowWidth(), director().windowHeight());
    OpenWindow* opened = openWindow();
    if (!opened)
        return false;
    opened->drawFrame();
    lastDraws() = opened->canvas->drawCount();
    // Read straight after drawing and without presenting, because the back buffer's content is
    // undefined once it has been presented.
    const RefPtr<Texture> frame = opened->canvas->readPixels();
    if (!frame || !frame->save(path)) {
        logError("cannot save the frame as \"{}\": {}", path, SDL_GetError());
        return false;
    }
    return true;
}

int lastDrawCount() {
    return lastDraws();
}

}  // namespace engine::window
