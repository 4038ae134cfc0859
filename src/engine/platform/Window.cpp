/*
 * Connects SDL to the runtime through one system that owns the video library, the window with its
 * OpenGL context, and the input device. Opening it starts the library, tries desktop OpenGL and
 * then OpenGL ES, and only afterwards attaches the results to graphics and input. From then on
 * each frame begins by emptying SDL's event queue, which becomes key presses, pointer and touch
 * positions or calls on the scenes' components, and then reports the window's size in pixels.
 */
#include "engine/platform/Window.h"

#include <SDL.h>
#include <malloc.h>

#include "engine/base/QuietLibraries.h"
#include "engine/graphics/Graphics.h"
#include "engine/input/Input.h"
#include "engine/platform/OnlineServices.h"
#include "engine/platform/SdlKeys.h"
#include "engine/scene/Scene.h"

namespace Torvane::Engine {
namespace {

constexpr int kLeastWidth = 640;
constexpr int kLeastHeight = 360;

/// Software rendering allocates and frees megabytes a frame. Left alone, malloc hands them back to the system each
/// time.
void KeepFreedMemory() {
    constexpr int kMegabyte = 1 << 20;
    // Blocks below 32 MiB then come from the heap instead of a mapping of their own, which would
    // be given back as soon as it is freed; the heap shrinks only once more than 256 MiB lies free
    // at its top.
    mallopt(M_MMAP_THRESHOLD, 32 * kMegabyte);
    mallopt(M_TRIM_THRESHOLD, 256 * kMegabyte);
}

/// With a broken graphics driver Xlib would end the process over the refused context, before we could say why.
void SurviveDriverErrors() {
    setenv("LIBGL_DEBUG", "quiet", 0);
    setenv("EGL_LOG_LEVEL", "fatal", 0);
    // It stays loaded, or the handler would be forgotten.
    void* xlib = SDL_LoadObject("libX11.so.6");
    using Handler = int (*)(void* display, void* error);
    const auto setHandler = xlib ? SDL_LoadFunction(xlib, "XSetErrorHandler") : nullptr;
    // Without Xlib, or without this function in it, there is nothing to replace. The new handler
    // returns, so Xlib carries on and a refused context shows up as an ordinary failure.
    if (setHandler) reinterpret_cast<Handler (*)(Handler)>(setHandler)([](void*, void*) { return 0; });
}

class VideoLibrary {
public:
    explicit VideoLibrary(bool offScreen) {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        // Otherwise a finger would arrive twice, as a touch and as a simulated mouse.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        // Drops the driver that an earlier window in this process may have asked for, such as the
        // off-screen one.
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        if (offScreen) {
            // The override priority wins even over an SDL_VIDEODRIVER set in the environment, to
            // which a plain hint gives way.
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        } else if (!kIsMobilePlatform && !std::getenv("XDG_RUNTIME_DIR")) {
            // There can be no Wayland, and trying it would print a complaint of its own.
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm");
        }
        if (!offScreen) SurviveDriverErrors();
        if (SDL_Init(SDL_INIT_VIDEO) != 0) Fail("there is no display to open a window on ({})", SDL_GetError());
        // SDL falls back to these without a word.
        const std::string_view driver = SDL_GetCurrentVideoDriver();
        if (offScreen || (driver != "offscreen" && driver != "dummy" && driver != "evdev")) return;
        // A constructor that throws gets no destructor call, so the library has to be closed by
        // hand here.
        SDL_Quit();
        Fail("there is no display to open a window on");
    }
    ~VideoLibrary() { SDL_Quit(); }
    VideoLibrary(const VideoLibrary&) = delete;
    VideoLibrary& operator=(const VideoLibrary&) = delete;
};

class SdlDisplay final : public Display {
public:
    explicit SdlDisplay(const WindowOptions& options) : shown(!options.offScreen) {
        bool opened = false;
        {
            // A broken driver explains itself on stderr, in terms that mean nothing to a player.
            const QuietLibraries quiet;
            // The second attempt runs only when the first gave no context: core 3.3, then ES 3.0.
            opened = Open(options, SDL_GL_CONTEXT_PROFILE_CORE, 3) || Open(options, SDL_GL_CONTEXT_PROFILE_ES, 0);
        }
        if (!opened) Fail("neither OpenGL 3.3 nor OpenGL ES 3.0 is available ({})", SDL_GetError());
        SDL_GL_SetSwapInterval(0);
        if (shown) SDL_SetWindowMinimumSize(window.get(), kLeastWidth, kLeastHeight);
    }

    bool IsShown() const override { return shown && !(SDL_GetWindowFlags(window.get()) & SDL_WINDOW_MINIMIZED); }
    void Present() override { SDL_GL_SwapWindow(window.get()); }

    Vector2 Pixels() const { return Measure(SDL_GL_GetDrawableSize); }
    /// The window system counts in points, of which a dense screen has fewer than pixels.
    Vector2 ToPixels(int x, int y) const { return Vector2(x, y) * Pixels() / Measure(SDL_GetWindowSize); }

    void ToggleFullScreen() {
        const bool full = (SDL_GetWindowFlags(window.get()) & SDL_WINDOW_FULLSCREEN) != 0;
        SDL_SetWindowFullscreen(window.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    }

private:
    bool Open(const WindowOptions& options, int profile, int minorVersion) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, minorVersion);
        for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
            SDL_GL_SetAttribute(channel, 8);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        // The attributes above count when a window is created, so that of a failed attempt is not
        // reused. It is destroyed first, because the next reset alone would create the new window
        // while the old one still existed.
        window.reset();
        window.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      options.width, options.height,
                                      SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
        if (window) context.reset(SDL_GL_CreateContext(window.get()));
        return context != nullptr;
    }

    Vector2 Measure(void (*query)(SDL_Window*, int*, int*)) const {
        int width = 0, height = 0;
        query(window.get(), &width, &height);
        // At least one each way, since ToPixels divides by this.
        return {std::max(width, 1), std::max(height, 1)};
    }

    bool shown;
    // Members are destroyed in reverse, so the context goes before the window it was made for.
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window{nullptr, SDL_DestroyWindow};
    std::unique_ptr<void, void (*)(SDL_GLContext)> context{nullptr, SDL_GL_DeleteContext};
};

class SdlInputDevice final : public InputDevice {
public:
    SdlInputDevice() {
        if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return;
        // An open sensor reports through the events, and closes with the library.
        for (int i = 0; i < SDL_NumSensors(); ++i) {
            if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_GYRO || !SDL_SensorOpen(i)) continue;
            Input::Current().SetRotationRate(kZero);
            return;
        }
    }

    void LockPointer(bool locked) override { SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE); }
    void AcceptText(bool accept) override { accept ? SDL_StartTextInput() : SDL_StopTextInput(); }
    void SetClipboard(const std::string& text) override { SDL_SetClipboardText(text.c_str()); }

    std::string Clipboard() const override {
        const std::unique_ptr<char, void (*)(void*)> text(SDL_GetClipboardText(), SDL_free);
        return text ? text.get() : "";
    }
};

/// Hands the window system's events to the runtime at the start of every frame.
class Window final : public System {
public:
    explicit Window(const WindowOptions& options) : library(options.offScreen), display(options) {}

    void Connect() {
        Graphics::Current().SetScreenSize(display.Pixels());
        Graphics::Current().Attach(display);
        Input::Current().SetDevice(device);
    }

    int Order() const override { return Input::kOrder - 1; }

    void BeginFrame() override {
        Input& input = Input::Current();
        for (SDL_Event event; SDL_PollEvent(&event);) Handle(event, input);
        // Measured after the events, so a resize among them counts for this very frame.
        Graphics::Current().SetScreenSize(display.Pixels());
    }

private:
    void Handle(const SDL_Event& event, Input& input) {
        switch (event.type) {
            case SDL_QUIT: return Runtime::Current().Quit();
            case SDL_WINDOWEVENT: return HandleWindow(event.window.event, input);
            case SDL_KEYDOWN:
                // Alt+Enter is kept from the input, and its repeats are swallowed, or holding it
                // would flip the mode again and again. The release still goes through Feed.
                if (event.key.keysym.sym == SDLK_RETURN && (event.key.keysym.mod & KMOD_ALT))
                    return event.key.repeat ? void() : display.ToggleFullScreen();
                [[fallthrough]];
            case SDL_KEYUP: return Feed(input, KeyOfScancode(event.key.keysym.scancode), event.key.state);
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: return Feed(input, KeyOfMouseButton(event.button.button), event.button.state);
            case SDL_TEXTINPUT: return input.Type(event.text.text);
            case SDL_MOUSEMOTION:
                // With a window of 1280 by 720 points drawn in 2560 by 1440 pixels, (100, 50)
                // becomes (200, 100). The relative motion below stays unscaled.
                input.MovePointerTo(display.ToPixels(event.motion.x, event.motion.y));
                return input.AddPointerMotion(Vector2(event.motion.xrel, event.motion.yrel));
            case SDL_MOUSEWHEEL: return input.Scroll(event.wheel.preciseY);
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
                // Finger positions run from 0 to 1 across the window: (0.5, 0.25) on 1280 by 720
                // pixels is (640, 180).
                return input.TouchAt(static_cast<int>(event.tfinger.fingerId),
                                     Vector2(event.tfinger.x, event.tfinger.y) * display.Pixels());
            case SDL_FINGERUP: return input.Lift(static_cast<int>(event.tfinger.fingerId));
            case SDL_SENSORUPDATE:
                return input.SetRotationRate({event.sensor.data[0], event.sensor.data[1], event.sensor.data[2]});
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_DIDENTERFOREGROUND:
                return Scenes::Current().Broadcast([paused = event.type == SDL_APP_WILLENTERBACKGROUND](
                                                       Component& component) { component.OnApplicationPause(paused); });
            default: return;  // The rest are of no interest.
        }
    }

    static void HandleWindow(int change, Input& input) {
        if (change != SDL_WINDOWEVENT_FOCUS_GAINED && change != SDL_WINDOWEVENT_FOCUS_LOST) return;
        const bool focused = change == SDL_WINDOWEVENT_FOCUS_GAINED;
        // Releases that happen from now on go to another window, so held keys would stay down.
        // Components hear of the lost focus after this.
        if (!focused) input.ReleaseAll();
        Scenes::Current().Broadcast([focused](Component& component) { component.OnApplicationFocus(focused); });
    }

    static void Feed(Input& input, std::optional<Key> key, int state) {
        if (key) state == SDL_PRESSED ? input.Press(*key) : input.Release(*key);
    }

    // The order matters: the library must start before the window and the sensors use it and,
    // being destroyed last, shuts down after the window and its context are gone.
    VideoLibrary library;
    SdlDisplay display;
    SdlInputDevice device;
};

}  // namespace

void OpenWindow(const WindowOptions& options) {
    // Comes first so that the memory taken while the window opens falls under the new thresholds.
    KeepFreedMemory();
    Runtime::Current().Provide(std::make_shared<Window>(options)).Connect();
}

}  // namespace Torvane::Engine

#ifdef __SANITIZE_ADDRESS__
// Graphics drivers keep memory in their globals. Were they unloaded, it would look leaked, and by nobody.
extern "C" int dlclose(void*) { return 0; }
// Leaks with libdbus in their call stack are left out of the report.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus\n"; }
// A start that fails says so in one line, and the tally of what was suppressed would add a table to it.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif
