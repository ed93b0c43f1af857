// The screen's widgets as a whole: their root, their camera, and the touches and keys that reach them.
#pragma once

#include <map>

#include "runtime/scene/Component.h"
#include "runtime/widgets/Container.h"

namespace Runtime {

class AudioClip;
class Button;
class Camera;
class Font;
class List;
class TextField;
class TextInput;
struct Touch;

// What outlives a stage.
struct WidgetSettings {
    static WidgetSettings& Instance();

    std::string defaultFont;
    std::map<std::string, std::shared_ptr<Font>> fonts;
    std::shared_ptr<AudioClip> buttonSound;
    float soundVolume = 1;

    // The registered default font, or else the renderer's.
    const Font& TextFont() const;
    // A resource path; empty for the button sound.
    void PlaySound(const std::string& path) const;
};

struct VisibleText {
    std::string path;  // As Container::FindByPath takes it.
    TextField* field = nullptr;
};

// Lives on a scene object of its own; destroying that disposes every widget, and the next use makes a new stage.
class Stage : public Component {
public:
    static Stage& Instance();
    static bool Exists();
    Stage();
    ~Stage() override;

    // As large as the screen, so its coordinates are the screen's, origin top left.
    Container& Root() { return *root_; }
    Window& AddWindow(std::string name, int sortingOrder);
    // Made on first use, on an object of its own. Nothing is drawn without it.
    Camera& StageCamera();

    Widget* HitTest(Vec2 screenPoint);
    // What lay under the pointer as this frame began, whatever listeners have closed since.
    Widget* TouchTarget();
    bool IsPointerOnWidget() { return TouchTarget() != nullptr; }
    // Of that finger while it is down, otherwise of the pointer.
    Vec2 TouchPosition(int fingerId = -1) const;

    // The widget follows the finger (-1: the first one down) until it lifts, and then hears onDragEnd.
    void StartDrag(Widget& widget, int fingerId = -1);
    void StopDrag(Widget& widget);
    // Gives the data to the nearest drop listener under the point; false when there is none.
    bool Drop(Vec2 screenPoint, Payload data);

    Widget* Focused() const;
    void SetFocus(Widget* widget);

    // The texts inside `top` that are not empty, hidden, faded out, clipped away or off the screen.
    static std::vector<VisibleText> VisibleTexts(Container& top);
    // The widget at that path, as Container::FindByPath takes it, once every list on the way has scrolled it into view.
    // An item of a virtual list gets its cell so. Null when there is no such widget.
    static Widget* Reveal(Container& top, std::string_view path);

    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    struct Finger;

    // Also gives the widgets whose holes the point goes through, above what it finds.
    Widget* HitTest(Vec2 screenPoint, std::vector<Widget*>& holesCrossed);
    void Press(const Touch& touch);
    void Move(Finger& finger, Vec2 position);
    void Hold(Finger& finger);
    void Release(Finger finger, bool cancelled);
    void ClaimForDrag(Finger& finger);
    static void EndPress(Finger& finger);
    void TurnWheel();
    void Type();
    void Glide(List& list);
    static void CollectTexts(Container& container, const std::string& path, Rect view, std::vector<VisibleText>& texts);

    WidgetPtr<Container> root_;
    Handle<Camera> camera_;
    std::vector<Finger> fingers_;
    std::vector<Handle<List>> gliding_;
    Handle<Widget> focused_, touchTarget_;
    std::int64_t touchTargetFrame_ = -1;
};

}  // namespace Runtime
