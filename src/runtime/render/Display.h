// Where frames go and input comes from: a window, or an unseen surface that is only set up when first drawn on.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "runtime/base/Delegate.h"
#include "runtime/render/Texture.h"

namespace Runtime {

struct FrameStats {
    int drawCalls = 0;
    int triangles = 0;
};

// Drawing throws std::runtime_error, with the reason, on a machine that offers no OpenGL ES 3.0.
class Display : public Tracked {
public:
    static Display& Instance();
    Display();
    ~Display() override;

    // A resizable window that fits the desktop and letterboxes the screen. From then on every frame is drawn in it.
    void OpenWindow(const std::string& title);
    bool HasWindow() const;
    void SetTitle(const std::string& title);

    // Call it before each frame: hands the window's events to Input and to the listeners below.
    void PumpEvents();
    Event<> quitRequested;
    Event<bool> focusChanged;
    Event<bool> minimisedChanged;

    // Draws every enabled camera and shows the result in the window; without one, waits until it is drawn.
    void DrawFrame();
    // Draws the scene as it is now, at 720 x 1280, with smooth edges if a camera allows them.
    Bitmap Capture();
    void SavePng(const std::filesystem::path& file);  // Throws when it cannot be written.
    FrameStats LastFrame() const;
    // Makes room for more pictures now, when a long frame goes unseen, and not in the frame that first shows them.
    void ReservePictureSpace();
    // The driver's name for the graphics device; empty until there is a window or something has been drawn.
    std::string GraphicsName() const;

    // Without a window the clipboard is private to this process, and no link opens.
    std::string ClipboardText() const;
    void SetClipboardText(const std::string& text);
    bool OpenLink(const std::string& url);  // Web and mail links only.

private:
    struct Surface;
    Surface& Prepared();

    std::unique_ptr<Surface> surface_;
    std::string privateClipboard_;
};

}  // namespace Runtime
