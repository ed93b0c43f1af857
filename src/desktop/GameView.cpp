/*
 * Gives scripts a view of the open windows, the widgets in them and the objects in the world. The
 * constructor lists the windows once, bottom first, and the lookups by path and Dump work from
 * that list. It holds plain pointers, so a view is good only until a window closes and should be
 * made anew after the game has stepped.
 */
#include "desktop/GameView.h"

#include <ranges>

#include "desktop/WorldSnapshot.h"
#include "framework/core/app/AppConst.h"
#include "framework/core/ui/BaseUI.h"
#include "framework/core/ui/UIMgr.h"
#include "game/data/PreferencesMgr.h"
#include "net/WSNetMgr.h"
#include "runtime/base/Log.h"
#include "runtime/render/Camera.h"
#include "runtime/render/Physics.h"
#include "runtime/render/Screen.h"
#include "runtime/widgets/Stage.h"
#include "runtime/widgets/Text.h"

namespace Desktop {
namespace {

using namespace ProjectApp;

// The field names become the keys of the dump, and JSON_FIELDS decides which of them are written.
struct Snapshot {
    double time = 0;
    bool started = false;
    bool online = false;
    std::vector<std::string> windows;
    OrderedMap<std::string, std::string> texts;
    std::shared_ptr<Preferences> save;
    int shoppers = 0;
    WorldSnapshot world;
    int errors = 0;
    JSON_FIELDS(time, started, online, windows, texts, save, shoppers, world, errors)
};

}  // namespace

GameView::GameView(const HostOverlay& overlay) : toast_(overlay.Toast()) {
    for (const Handle<BaseUI>& ui : UIMgr::Instance().OpenWindows()) windows_.push_back({ui->uiName, &*ui->baseUI});
    // Added last, so the advert counts as the topmost window.
    if (overlay.Advert()) windows_.push_back({"TestAdvert", overlay.Advert()});
}

const GameView::Window* GameView::Find(const std::string& name) const {
    const auto topFirst = windows_ | std::views::reverse;
    const auto window = std::ranges::find(topFirst, name, &Window::name);
    // The reverse iterator refers to the element in windows_ itself, so the pointer stays good
    // after the local view is gone.
    return window == topFirst.end() ? nullptr : &*window;
}

Widget* GameView::FindWidget(const std::string& path) const {
    // "Shop/list/item" splits into the window "Shop" and the path "list/item". Without a slash the
    // whole text is the window's name, and its root is the result.
    const size_t slash = path.find('/');
    const Window* window = Find(path.substr(0, slash));
    if (!window) return nullptr;
    return slash == std::string::npos ? window->root : window->root->FindByPath(path.substr(slash + 1));
}

Vec2 GameView::CenterOfWidget(const std::string& path) const {
    const size_t slash = path.find('/');
    const Window* window = Find(path.substr(0, slash));
    if (!window) throw std::runtime_error(path.substr(0, slash) + " is not open");
    // Unlike FindWidget this can change the game, since Reveal may scroll a list.
    Widget* widget = slash == std::string::npos ? window->root : Stage::Reveal(*window->root, path.substr(slash + 1));
    if (!widget) throw std::runtime_error(window->name + " has no such widget");
    // Only a warning: the position of a hidden widget is still returned.
    if (!widget->IsOnStage()) Log::Warning("[Script]Tapping where the hidden " + path + " lies");
    return widget->CenterOnScreen();
}

Vec2 GameView::CenterOfObject(const std::string& path) {
    const SceneObject* object = SceneObject::FindInScene(path);
    const Camera* camera = Camera::Main();
    if (!object || !camera) throw std::runtime_error("there is no such object in the world");
    // A collider on the object or below it gives a better point than the object's origin; its
    // centre is local and has to be turned into world space.
    const auto* collider = object->GetComponentInChildren<BoxCollider>();
    const Vec3 center = collider ? collider->Object().TransformPoint(collider->center) : object->Position();
    return Screen::FlipY(camera->WorldToScreenPoint(center));
}

JsonValue GameView::Dump() const {
    // Rounded to milliseconds: 12.34567 becomes 12.346.
    Snapshot snapshot{
        .time = std::round(Clock::UnscaledTime() * 1000) / 1000,
        .started = AppGlobal::IsGameStart,
        .online = WSNetMgr::Instance().isConnected && AppGlobal::IsLoginSucceed,
        .save = PreferencesMgr::Instance().preferences,
        .world = WorldSnapshot::Take(),
        .errors = Log::ErrorCount(),
    };
    snapshot.shoppers = static_cast<int>(snapshot.world.shoppers.size());
    const auto addTexts = [&](const std::string& name, Container& root) {
        for (const VisibleText& text : Stage::VisibleTexts(root)) {
            // Windows are visited bottom first, so of two with the same name and path the upper
            // one's text remains.
            snapshot.texts[name + "/" + text.path] = text.field->PlainText();
        }
    };
    for (const Window& window : windows_) {
        snapshot.windows.push_back(window.name);
        addTexts(window.name, *window.root);
    }
    // The toast is missing from the list of windows, but its texts are dumped under a name of
    // their own.
    if (toast_) addTexts("HostToast", *toast_);
    return JsonValue::From(snapshot);
}

}  // namespace Desktop
