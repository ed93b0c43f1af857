/*
 * Draws the scene into an SDL window or a hidden surface and turns SDL's events into calls on
 * Input and the display's own events. A frame goes through Surface::Render, which leaves a
 * single-sample picture in `plain`; DrawFrame then copies that into the window, while Capture
 * reads it back as a bitmap. Display holds at most one Surface, which OpenWindow makes, or
 * Prepared when something is drawn without a window. Letterbox places both the picture and the
 * pointer, so a press lands on what is shown under it.
 */
#include "runtime/render/Display.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "runtime/anim/Animator.h"
#include "runtime/input/Input.h"
#include "runtime/render/Camera.h"
#include "runtime/render/SceneDrawing.h"
#include "runtime/render/Screen.h"
#include "runtime/scene/FrameLoop.h"

namespace Runtime {
namespace {

using Pixels = glm::ivec2;

constexpr Pixels kScreenPixels{Screen::kWidth, Screen::kHeight};
constexpr int kSmoothSamples = 4;

// Adds SDL's last error, which tells the true cause only while no other SDL call has failed in
// between.
[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error(what + ": " + SDL_GetError());
}

// The largest area of the screen's shape that fits, centred.
Rect Letterbox(Pixels window) {
    // The smaller zoom decides: a 1000 x 640 window gives 1.39 and 0.5, so a 720 x 1280 screen
    // becomes 360 x 640 at x = 320. The size stays at least 1 even for an empty window, because
    // ToScreen divides by it.
    const Vec2 zoom = Vec2(window) / Vec2(kScreenPixels);
    const Vec2 size = glm::max(glm::round(Vec2(kScreenPixels) * std::min(zoom.x, zoom.y)), Vec2(1));
    const Vec2 corner = glm::floor((Vec2(window) - size) / 2.0f);
    return {corner.x, corner.y, size.x, size.y};
}

// One such camera is enough, as all cameras of a frame draw into the same target.
bool CameraWantsSmoothEdges() {
    return std::ranges::any_of(Camera::Running(), &Camera::allowMsaa);
}

// A framebuffer with colour and depth.
class Target {
public:
    // The GL names are made on first use, because Surface constructs its targets before it has a
    // context. Storage is allocated again only when the size or the sample count changes.
    void Bind(Pixels size, int samples) {
        if (framebuffer_ == 0) {
            glGenFramebuffers(1, &framebuffer_);
            glGenRenderbuffers(2, buffers_);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        if (size == size_ && samples == samples_) return;
        size_ = size;
        samples_ = samples;
        Attach(buffers_[0], GL_RGBA8, GL_COLOR_ATTACHMENT0);
        Attach(buffers_[1], GL_DEPTH_COMPONENT24, GL_DEPTH_ATTACHMENT);
    }

    // Onto the bound framebuffer.
    void CopyTo(const Rect& area) const {
        const Pixels from(area.Min()), to(area.Max());
        // Only the read binding changes, so the caller's framebuffer still receives the copy. With
        // samples to resolve, GL demands areas of equal size, which Render ensures.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
        glBlitFramebuffer(0, 0, size_.x, size_.y, from.x, from.y, to.x, to.y, GL_COLOR_BUFFER_BIT,
                          to - from == size_ ? GL_NEAREST : GL_LINEAR);
    }

private:
    void Attach(GLuint buffer, GLenum format, GLenum slot) const {
        glBindRenderbuffer(GL_RENDERBUFFER, buffer);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, format, size_.x, size_.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, slot, GL_RENDERBUFFER, buffer);
    }

    // Nothing deletes these names one by one; they go when Surface deletes its context.
    GLuint framebuffer_ = 0;
    GLuint buffers_[2] = {};
    Pixels size_{0};
    int samples_ = 0;
};

std::optional<Key> KeyOf(const SDL_Keysym& pressed) {
    static const std::map<SDL_Keycode, Key> kPlain = {
        {SDLK_ESCAPE, Key::Escape}, {SDLK_AC_BACK, Key::Escape},      {SDLK_HOME, Key::Home},
        {SDLK_END, Key::End},       {SDLK_RETURN, Key::Return},       {SDLK_KP_ENTER, Key::Return},
        {SDLK_TAB, Key::Tab},       {SDLK_BACKSPACE, Key::Backspace}, {SDLK_DELETE, Key::Delete},
        {SDLK_LEFT, Key::Left},     {SDLK_RIGHT, Key::Right},         {SDLK_UP, Key::Up},
        {SDLK_DOWN, Key::Down},     {SDLK_SPACE, Key::Space}};
    static const std::map<SDL_Keycode, Key> kShortcuts = {
        {SDLK_c, Key::Copy}, {SDLK_x, Key::Cut}, {SDLK_v, Key::Paste}};
    // With Ctrl or the GUI key held, only the shortcuts count: Ctrl+C gives Key::Copy and
    // Ctrl+Left gives nothing. A plain C gives no key either, and arrives as text input instead.
    const auto& keys = pressed.mod & (KMOD_CTRL | KMOD_GUI) ? kShortcuts : kPlain;
    const auto found = keys.find(pressed.sym);
    return found == keys.end() ? std::nullopt : std::optional(found->second);
}

// Ends SDL's video again even when making the window fails.
struct VideoSystem {
    explicit VideoSystem(bool isWindow) {
        // Where SDL handles the signals, Ctrl+C in a terminal becomes an SDL_QUIT event. Without a
        // window PumpEvents polls nothing, so the signal must keep its normal effect there.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, isWindow ? "0" : "1");
        // Otherwise SDL would also report each touch as a mouse event, and Input would get it
        // twice.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
        // The override priority beats an SDL_VIDEODRIVER set in the environment. The hint is reset
        // right after the start, so that a window opened later can get a real driver.
        if (!isWindow) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        const int status = SDL_InitSubSystem(SDL_INIT_VIDEO);
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        if (status != 0) Fail("Cannot start the display");
    }
    ~VideoSystem() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

}  // namespace

struct Display::Surface {
    // Any title asks for a window, even an empty one; only a missing title makes the surface
    // hidden.
    explicit Surface(const std::optional<std::string>& title) : isWindow(title), video(isWindow) {
        // With no desktop SDL falls back on a window that nobody can see or close.
        if (isWindow && !SDL_getenv("SDL_VIDEODRIVER") &&
            std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen") {
            throw std::runtime_error("Cannot open a window: there is no desktop to show it on");
        }
        // SDL reads these attributes when it creates the window and the context, so they must be
        // set before both.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
            SDL_GL_SetAttribute(channel, 8);
        // The window needs no depth, since the scene is drawn into a Target with its own and only
        // the colour is copied over.
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

        // These values stand when SDL cannot tell the desktop's bounds.
        SDL_Rect desktop{0, 0, 1366, 768};
        SDL_GetDisplayUsableBounds(0, &desktop);
        // Nine tenths of 1366 x 768 are 1229 x 691; capped by the 720 x 1280 screen that leaves
        // 720 x 691, and the letterbox makes it 389 x 691.
        const Pixels size(Letterbox(glm::min(Pixels(desktop.w, desktop.h) * 9 / 10, kScreenPixels)).Size());
        const Uint32 flags = isWindow ? SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI : SDL_WINDOW_HIDDEN;
        window.reset(SDL_CreateWindow(title.value_or("").c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      size.x, size.y, flags | SDL_WINDOW_OPENGL));
        if (window) context.reset(SDL_GL_CreateContext(window.get()));
        // A failed window leaves the context null as well, so this one check covers both.
        if (!context) Fail("Cannot draw: OpenGL ES 3.0 is not available");
        SDL_SetWindowMinimumSize(window.get(), Screen::kWidth / 4, Screen::kHeight / 4);

        const std::string_view renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        isSoftware = std::ranges::any_of(std::array{"llvmpipe", "softpipe", "SwiftShader"},
                                         [&](const char* name) { return renderer.find(name) != renderer.npos; });
        // Gpu builds its shaders in the constructor and so needs the context, which SDL made
        // current when it created it.
        gpu = std::make_unique<Gpu>();
    }

    // Leaves the picture in `plain`, bound.
    void Render(Pixels size, bool smoothEdges) {
        Animator::PoseAll();
        (smoothEdges ? smooth : plain).Bind(size, smoothEdges ? kSmoothSamples : 0);
        gpu->BeginFrame(size.x, size.y);
        DrawCameras(*gpu);
        // EndFrame also turns the scissor test off, which would otherwise cut the copy below, so
        // it has to come first.
        stats = gpu->EndFrame();
        if (!smoothEdges) return;
        plain.Bind(size, 0);
        smooth.CopyTo({0, 0, static_cast<float>(size.x), static_cast<float>(size.y)});
        // CopyTo left the multisampled framebuffer bound for reading, and glReadPixels fails on
        // one. Binding `plain` again sets it for both reading and drawing.
        plain.Bind(size, 0);
    }

    void ApplySettings() {
        const ScreenSettings& settings = Screen::Settings();
        // Tells SDL only about a change. By the time of the call swapInterval already holds the
        // new value.
        if (std::exchange(swapInterval, settings.vSyncCount) != settings.vSyncCount)
            SDL_GL_SetSwapInterval(swapInterval);
        settings.neverSleep ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
    }

    // In the window's own units, as mouse events are. On a high-density desktop the drawable that
    // DrawFrame asks for has more pixels than this.
    Vec2 WindowSize() const {
        Pixels size;
        SDL_GetWindowSize(window.get(), &size.x, &size.y);
        return size;
    }

    // In a 1440 x 1280 window the screen starts at x = 360, so x = 720 becomes 360. A point on the
    // bars falls outside the screen's range: x = 300 becomes -60.
    Vec2 ToScreen(Vec2 inWindow) const {
        const Rect area = Letterbox(WindowSize());
        return (inWindow - area.Min()) / area.Size() * Vec2(kScreenPixels);
    }

    // A press on the bars beside the screen must not reach what lies out of sight.
    static void PushPress(Vec2 point, int fingerId) {
        // Only presses are held back. Moves and releases pass from anywhere, so a drag that leaves
        // the screen can still end.
        if (Rect{0, 0, Screen::kWidth, Screen::kHeight}.Contains(point)) Input::PushPointerDown(point, fingerId);
    }

    void PushFinger(const SDL_TouchFingerEvent& finger) const {
        // SDL gives finger positions as fractions of the window, from 0 to 1.
        const Vec2 point = ToScreen(Vec2(finger.x, finger.y) * WindowSize());
        // The mask keeps the id within an int, and the 1 keeps it apart from the mouse: finger 0
        // becomes kMouseFinger + 1.
        const int id = Input::kMouseFinger + 1 + static_cast<int>(finger.fingerId & 0xFFFFFF);
        if (finger.type == SDL_FINGERDOWN) PushPress(point, id);
        if (finger.type == SDL_FINGERMOTION) Input::PushPointerMove(point, id);
        if (finger.type == SDL_FINGERUP) Input::PushPointerUp(point, id);
    }

    void PushInput(const SDL_Event& event) const {
        switch (event.type) {
            case SDL_MOUSEMOTION: return Input::PushPointerMove(ToScreen({event.motion.x, event.motion.y}));
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (event.button.button != SDL_BUTTON_LEFT) return;
                const Vec2 point = ToScreen({event.button.x, event.button.y});
                return event.button.state == SDL_PRESSED ? PushPress(point, Input::kMouseFinger)
                                                         : Input::PushPointerUp(point);
            }
            case SDL_MOUSEWHEEL: return Input::PushWheel(event.wheel.preciseY);
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: return PushFinger(event.tfinger);
            case SDL_TEXTINPUT: return Input::PushText(event.text.text);
            case SDL_KEYUP:
                if (const std::optional<Key> key = KeyOf(event.key.keysym)) Input::PushKeyUp(*key);
                return;
            case SDL_KEYDOWN: {
                // Holding Escape must not close one window after another.
                const std::optional<Key> key = KeyOf(event.key.keysym);
                if (key && !(event.key.repeat && key == Key::Escape)) Input::PushKey(*key);
            }
        }
    }

    const bool isWindow;
    // The order of these members matters: they are destroyed from last to first, so the Gpu goes
    // while there is still a context, then the context, the window and at last SDL's video.
    VideoSystem video;
    std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)> window{nullptr, SDL_DestroyWindow};
    std::unique_ptr<void, decltype(&SDL_GL_DeleteContext)> context{nullptr, SDL_GL_DeleteContext};
    std::unique_ptr<Gpu> gpu;
    Target plain, smooth;
    FrameStats stats;
    bool isSoftware = false;
    // Kept up to date by PumpEvents; DrawFrame skips the whole frame while it is set.
    bool isMinimised = false;
    // Differs from a vSyncCount of 0 or more, so the first frame in a window sets the interval.
    int swapInterval = -1;
};

Display& Display::Instance() {
    return Static<Display>();
}

Display::Display() = default;
// Defined here because unique_ptr can only destroy a Surface where its full type is known.
Display::~Display() = default;

Display::Surface& Display::Prepared() {
    if (!surface_) surface_ = std::make_unique<Surface>(std::nullopt);
    return *surface_;
}

void Display::OpenWindow(const std::string& title) {
    // The old surface must end SDL's video before the new one starts it. Otherwise the offscreen
    // driver of a hidden surface would stay in use. If the new surface then throws, there is none
    // at all.
    surface_.reset();
    surface_ = std::make_unique<Surface>(title);
    FrameLoop::On(Phase::Draw).Add({this, &Display::DrawFrame});
}

bool Display::HasWindow() const {
    return surface_ && surface_->isWindow;
}

void Display::ReservePictureSpace() {
    if (surface_) surface_->gpu->atlas.Reserve();
}

void Display::SetTitle(const std::string& title) {
    if (HasWindow()) SDL_SetWindowTitle(surface_->window.get(), title.c_str());
}

void Display::PumpEvents() {
    // HasWindow is asked again before each poll. A hidden surface leaves SDL's queue alone.
    for (SDL_Event event; HasWindow() && SDL_PollEvent(&event);) {
        surface_->PushInput(event);
        if (event.type == SDL_QUIT) quitRequested();
        if (event.type != SDL_WINDOWEVENT) continue;

        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focusChanged(true);
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            // The release of a key or finger may go to another window once the focus is lost, so
            // whatever is held is cancelled before the listeners hear of it.
            Input::PushCancel();
            focusChanged(false);
        }
        // Read from the window's flags after each window event, whatever its kind, and passed on
        // only when it differs from the last state.
        const bool isMinimised = SDL_GetWindowFlags(surface_->window.get()) & SDL_WINDOW_MINIMIZED;
        if (std::exchange(surface_->isMinimised, isMinimised) != isMinimised) minimisedChanged(isMinimised);
    }
}

void Display::DrawFrame() {
    Surface& surface = Prepared();
    if (surface.isMinimised) return;
    Pixels window = kScreenPixels;
    if (surface.isWindow) SDL_GL_GetDrawableSize(surface.window.get(), &window.x, &window.y);
    const Rect area = Letterbox(window);

    // A software rasteriser pays for every pixel and every sample, so it gets no more than the screen has.
    const Vec2 fullSize = surface.isSoftware ? glm::min(area.Size(), Vec2(kScreenPixels)) : area.Size();
    // A window area of 389 x 691 at scale 0.5 gives 195 x 346. Rounding up and the lower limit of
    // 0.01 keep both sides at 1 or more, even for a scale of 0.
    const Vec2 size = glm::ceil(fullSize * glm::clamp(Screen::Settings().bufferScale, 0.01f, 1.0f));
    // The setting smooths the edges on any device, while a camera's wish counts only where the GPU
    // does the work.
    surface.Render(size, Screen::Settings().antiAliasing > 0 || (!surface.isSoftware && CameraWantsSmoothEdges()));
    if (!surface.isWindow) return glFinish();

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Paints the whole window, so that the bars do not keep old contents; the picture then covers
    // the middle.
    surface.gpu->ClearColor(Color::FromRgb(0x1E2230));
    surface.plain.CopyTo(area);
    // Comes before the swap, so that a new interval already holds for it.
    surface.ApplySettings();
    SDL_GL_SwapWindow(surface.window.get());
}

Bitmap Display::Capture() {
    // Renders anew at the full screen size, whatever the window, bufferScale or minimised state.
    // LastFrame reports on this drawing afterwards.
    Prepared().Render(kScreenPixels, Screen::Settings().antiAliasing > 0 || CameraWantsSmoothEdges());
    Bitmap picture(Screen::kWidth, Screen::kHeight);
    glReadPixels(0, 0, picture.width, picture.height, GL_RGBA, GL_UNSIGNED_BYTE, picture.rgba.data());
    const auto row = [&](int y) { return picture.rgba.data() + 4 * picture.width * y; };
    // GL delivers the bottom row first and the bitmap starts at the top: of 1280 rows, 0 trades
    // places with 1279, and 639 with 640.
    for (int y = 0; y < picture.height / 2; ++y) std::swap_ranges(row(y), row(y + 1), row(picture.height - 1 - y));
    // Makes the picture opaque, whatever alpha the drawing left in the framebuffer.
    for (std::uint8_t* pixel = row(0); pixel != row(picture.height); pixel += 4) pixel[3] = 255;
    return picture;
}

void Display::SavePng(const std::filesystem::path& file) {
    // Encoded before the file is opened, so a failed capture does not empty an existing file.
    const std::string png = Capture().EncodePng();
    std::ofstream out(file, std::ios::binary);
    // Without the flush, an error such as a full disk could show up only in the destructor, which
    // does not report it.
    if (!(out << png << std::flush)) throw std::runtime_error("Cannot write " + file.string());
}

std::string Display::GraphicsName() const {
    return surface_ ? reinterpret_cast<const char*>(glGetString(GL_RENDERER)) : "";
}

FrameStats Display::LastFrame() const {
    return surface_ ? surface_->stats : FrameStats{};
}

std::string Display::ClipboardText() const {
    if (!HasWindow()) return privateClipboard_;
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
    return text ? text.get() : "";
}

void Display::SetClipboardText(const std::string& text) {
    // Kept with a window too, though ClipboardText then asks the system instead.
    privateClipboard_ = text;
    if (HasWindow()) SDL_SetClipboardText(text.c_str());
}

bool Display::OpenLink(const std::string& url) {
    const bool isLink = url.starts_with("https://") || url.starts_with("http://") || url.starts_with("mailto:");
    return isLink && HasWindow() && SDL_OpenURL(url.c_str()) == 0;
}

}  // namespace Runtime

#ifdef __SANITIZE_ADDRESS__
// Keeps the graphics driver loaded. Once it is unloaded, the leak check takes what its globals held for lost.
extern "C" int dlclose(void*) {
    return 0;
}
#endif
