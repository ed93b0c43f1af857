// pexa-layout: draws one component of a layout without the game, or checks them all.
#include <CLI/CLI.hpp>
#include <iostream>

#include "runtime/base/Log.h"
#include "runtime/io/Files.h"
#include "runtime/render/Display.h"
#include "runtime/scene/Clock.h"
#include "runtime/scene/FrameLoop.h"
#include "runtime/widgets/Stage.h"
#include "runtime/widgets/Widgets.h"

using namespace Runtime;

namespace {

// Creating a component is the whole check: the widget is dropped at once, and what went wrong is
// known only from the error log.
void CheckAll() {
    for (const auto& file : std::filesystem::directory_iterator(Paths::Assets() / "UI")) {
        const std::string package = file.path().stem();
        // The tests run left to right, so Add is tried only on .xml files other than the theme.
        if (file.path().extension() != ".xml" || package == "theme" || !Packages::Add("UI/" + package)) continue;
        for (const std::string& component : Packages::ComponentNames(package)) {
            // The count is compared around each creation, so the line naming the component follows
            // directly after the errors it caused.
            const int errors = Log::ErrorCount();
            Packages::Create(package, component);
            if (Log::ErrorCount() > errors) std::cerr << "  in " << package << "/" << component << "\n";
        }
    }
}

// Takes the part before the last slash as the owner and the rest as the controller: "a/b/state"
// looks for "state" in "a/b". Returns false if there is none, so that Assign can try the path as a
// widget.
bool TurnPage(Container& top, const std::string& path, const std::string& page) {
    const size_t slash = path.rfind('/');
    auto* owner = dynamic_cast<Container*>(slash == path.npos ? &top : top.FindByPath(path.substr(0, slash)));
    // Without a slash, npos + 1 wraps to 0 and the whole path is the controller's name, looked up
    // in top.
    Controller* controller = owner ? owner->FindController(path.substr(slash + 1)) : nullptr;
    // A page's name wins over its number. If the text is neither, stoi throws and Preview logs it.
    if (controller) controller->SetPage(controller->FindPage(page) >= 0 ? controller->FindPage(page) : std::stoi(page));
    return controller != nullptr;
}

// Tries the path as a transition, then a controller, then a widget, so an earlier kind hides a
// later one of the same name.
void Assign(Container& top, const std::string& assignment) {
    const size_t equals = assignment.find('=');
    const std::string path = assignment.substr(0, equals), value = assignment.substr(equals + 1);
    if (Transition* transition = top.FindTransition(path)) return transition->Play();
    if (TurnPage(top, path, value)) return;

    Widget* widget = top.FindByPath(path);
    if (!widget) throw std::runtime_error("nothing is called " + path);
    // These words are taken before the widget's type is looked at, so a text field given "hidden"
    // disappears instead of showing the word.
    if (value == "shown" || value == "hidden") return widget->SetVisible(value == "shown");
    if (value == "disabled") return widget->SetEnabled(false);
    if (auto* text = widget->As<TextField>()) return text->SetText(value);
    if (auto* image = widget->As<Image>()) return image->SetSource(value);
    if (auto* list = widget->As<List>()) return list->SetItemCount(std::stoi(value));
    if (auto* bar = widget->As<ProgressBar>()) return bar->SetValue(std::stod(value));
    if (auto* button = widget->As<Button>()) return button->SetTitle(value);
    throw std::runtime_error(path + " takes no value");
}

void Preview(const std::vector<std::string>& words, double seconds) {
    // The clock is shared with the loop below, which moves it by hand, so the picture does not
    // depend on how fast the machine draws.
    const auto clock = std::make_shared<SteppedClock>(0);
    Clock::Use(clock);
    Packages::Add("UI/" + words[0]);
    WidgetPtr<Container> made = Packages::Create(words[0], words[1]);
    if (!made) return;

    Container& root = Stage::Instance().Root();
    Stage::Instance().StageCamera();
    root.Background().fill = Color::FromRgb(0x3d5a3a);
    Container& top = root.AddChild(std::move(made));
    // Shifts by the distance between the two centres: a component at x 0 with its centre at 50,
    // under a root centred at 200, moves to 150.
    top.SetPosition(top.Position() + root.Center() - top.Center());
    for (size_t i = 3; i < words.size(); ++i) {
        try {
            Assign(top, words[i]);
        } catch (const std::exception& error) {
            // One bad assignment does not stop the others or the picture, but the logged error
            // makes main return 1.
            Log::Error(words[i] + ": " + error.what());
        }
    }

    // Steps first and advances afterwards, so the first frame is at time 0. One second takes about
    // 60 steps; zero seconds takes none.
    for (; clock->Seconds() < seconds; clock->Advance(1.0 / 60)) FrameLoop::Step();
    Display::Instance().SavePng(words[2]);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app(
        "Draws a component of a layout. Each PATH=VALUE gives a controller its page, a text its words, a loader its "
        "picture, a list its count, a bar its value or a button its title; makes any widget shown, hidden or "
        "disabled; or, as NAME=play, starts a transition.");
    bool check = false;
    double seconds = 1;
    std::vector<std::string> words;
    app.add_flag("--check", check, "Build every component and report what is wrong");
    app.add_option("--after", seconds, "Seconds of animation before the picture is taken");
    app.add_option("words", words, "PACKAGE COMPONENT OUT.png [PATH=VALUE...]");
    CLI11_PARSE(app, argc, argv);
    if (!check && words.size() < 3) {
        std::cerr << app.help();
        return 2;
    }

    CatchAndLog([&] { check ? CheckAll() : Preview(words, seconds); });
    // Read before Shutdown, so errors logged while closing down do not change the exit code. Wrong
    // usage returns 2 instead.
    const bool failed = Log::ErrorCount() > 0;
    FrameLoop::Shutdown();
    return failed ? 1 : 0;
}
