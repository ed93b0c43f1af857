// pexa-preview: draws models and effects as the market's camera sees them, side by side, to a PNG file.
#include <CLI/CLI.hpp>
#include <iostream>

#include "runtime/anim/Animator.h"
#include "runtime/base/Format.h"
#include "runtime/base/Log.h"
#include "runtime/io/Files.h"
#include "runtime/render/Camera.h"
#include "runtime/render/Canvas.h"
#include "runtime/render/Display.h"
#include "runtime/render/Mesh.h"
#include "runtime/render/Renderers.h"
#include "runtime/render/Screen.h"
#include "runtime/scene/FrameLoop.h"
#include "runtime/scene/SceneTemplate.h"

using namespace Runtime;

namespace {

// Zero or empty means the option was not given: no size zooms to fit, no clip leaves the animator
// alone, and no lookAt arranges the models in a grid.
struct Options {
    std::string picture;
    std::vector<std::string> models;
    std::string clip;
    float size = 0;
    float time = 0;
    float turn = 0;
    std::vector<float> lookAt;
};

// Replaces a folder by the .glb files directly inside it, without their extension: "props" holding
// tree.glb gives "props/tree". Other names pass through unchecked, and Spawn throws if they cannot
// be loaded.
std::vector<std::string> WithFoldersOpened(const std::vector<std::string>& names) {
    std::vector<std::string> paths;
    for (const std::string& name : names) {
        if (!std::filesystem::is_directory(Paths::Assets() / name)) {
            paths.push_back(name);
            continue;
        }
        // A directory is listed in no fixed order; the set sorts it, so the grid comes out the
        // same on each run.
        std::set<std::filesystem::path> files(std::filesystem::directory_iterator(Paths::Assets() / name), {});
        for (const auto& file : files) {
            if (file.extension() == ".glb") paths.push_back((name / file.stem()).generic_string());
        }
    }
    return paths;
}

Camera& MakeMarketCamera() {
    Camera& camera = SceneObject::Create("Camera").AddComponent<Camera>();
    camera.Object().SetLocalEulerAngles({35, -45, 0});
    camera.orthographic = camera.allowMsaa = true;
    // The camera stays at the origin, among the models, when they are arranged in a grid. A near
    // plane behind it keeps the parts on its near side from being cut off, which an orthographic
    // view allows.
    camera.nearClip = -300;
    camera.farClip = 300;
    camera.background = Color::FromRgb(0x84B42E);
    return camera;
}

SceneObject& Spawn(const std::string& path, const Options& options) {
    const auto model = Resources::Load<SceneTemplate>(path);
    if (!model) throw std::runtime_error("No model " + path);
    SceneObject& object = model->Instantiate();
    object.SetName(model->Name());
    // Multiplying from the left turns the model about the world's vertical axis, on top of
    // whatever rotation it came with.
    object.SetRotation(FromEuler({0, options.turn, 0}) * object.Rotation());
    if (auto* animator = object.GetComponentInChildren<Animator>(); animator && !options.clip.empty()) {
        animator->Play(options.clip);
    }

    std::size_t corners = 0;
    const auto renderers = object.GetComponentsInChildren<MeshRenderer>();
    for (const MeshRenderer* renderer : renderers) {
        // Each triangle takes three indices, so 36 corners are reported as 12 triangles. A
        // renderer without a mesh adds none but is still counted among the meshes.
        if (renderer->mesh) corners += renderer->mesh->solid.indices.size() + renderer->mesh->seeThrough.indices.size();
    }
    std::cout << path << ": " << corners / 3 << " triangles in " << renderers.size() << " meshes\n";
    return object;
}

// Advances the clock before each step, so the first frame is already 1/60 second in. With zero
// seconds no frame runs, but PoseAll is still called.
void RunFor(float seconds) {
    const auto clock = std::make_shared<SteppedClock>(0);
    Clock::Use(clock);
    for (float elapsed = 0; elapsed < seconds; elapsed += 1 / 60.f) {
        clock->Advance(1 / 60.0);
        FrameLoop::Step();
    }
    Animator::PoseAll();
}

// In the camera's axes.
Bounds SeenBounds(const SceneObject& object, const Camera& camera) {
    // Only the camera's rotation is undone, not its position. The box therefore has x and y along
    // the picture's sides but is measured from the world's origin, as Arrange expects.
    const Mat4 toView = glm::mat4_cast(glm::inverse(camera.Object().Rotation()));
    Bounds bounds;
    for (const Renderer* renderer : object.GetComponentsInChildren<Renderer>()) {
        const Mat4 placed = toView * renderer->Object().WorldMatrix();
        const auto* solid = dynamic_cast<const MeshRenderer*>(renderer);
        if (solid && solid->mesh) {
            // Going through the vertices keeps the box tight. A ball of width 1 stays 1 wide,
            // whereas its box turned by 45 degrees would measure 1.41.
            for (const MeshVertex& vertex : solid->mesh->vertices) bounds.Include(placed * Vec4(vertex.position, 1));
        } else {
            bounds.Include(renderer->LocalBounds().Transformed(placed));
        }
    }
    return bounds;
}

// Gives each object a cell of a grid, with its name under it, and zooms to fit unless told a size.
void Arrange(const std::vector<SceneObject*>& objects, Camera& camera, float size) {
    // All cells share one size: the largest width and height seen, plus a tenth. The minimum of
    // 0.5 keeps the division by cell.x valid for objects with no extent.
    Vec2 cell(0.5f);
    for (const SceneObject* object : objects) cell = glm::max(cell, Vec2(SeenBounds(*object, camera).Size()) * 1.1f);
    const int count = static_cast<int>(objects.size());
    // Picks the columns that bring the grid closest to the picture's shape. Six square cells at
    // aspect 1.5 give sqrt(9) = 3 columns, and (6 + 3 - 1) / 3 rounds down to 2 rows. The clamp
    // needs a count of at least 1, which Preview ensures.
    const int columns = std::clamp<int>(std::lround(std::sqrt(count * camera.Aspect() * cell.y / cell.x)), 1, count);
    const Vec2 grid(columns, (count + columns - 1) / columns);
    // The size is half the visible height. Three by two cells of 2 x 2 at aspect 1.5 need a height
    // of 4 for the rows and 6 / 1.5 = 4 for the columns, so the size is 2.
    camera.orthographicSize = size > 0 ? size : std::max(grid.y * cell.y, grid.x * cell.x / camera.Aspect()) / 2;

    std::vector<std::pair<std::string, Vec2>> labels;
    for (int i = 0; i < count; ++i) {
        // The grid is centred on the origin and y is negated to put the first row on top. In that
        // 3 x 2 grid, object 0 goes to (-2, 1).
        const Vec3 center((Vec2(i % columns, i / columns) + 0.5f - grid / 2.0f) * Vec2(cell.x, -cell.y), 0);
        const Quat view = camera.Object().Rotation();
        // The move is worked out in the camera's axes, then rotated back into the world's.
        objects[i]->SetPosition(objects[i]->Position() + view * (center - SeenBounds(*objects[i], camera).Center()));
        // Needs the camera's final size, set above. An object fills at most 1 / 1.1 of its cell
        // and so ends 0.455 of the height below the centre; its name is placed just past that, at
        // 0.47.
        labels.emplace_back(objects[i]->Name(),
                            Screen::FlipY(camera.WorldToScreenPoint(view * (center - kUp * cell.y * 0.47f))));
    }
    // The labels are captured by copy because the overlay is drawn after this function has
    // returned.
    camera.overlay = [labels](Canvas& canvas) {
        const TextStyle style{.size = 16, .outline = 2};
        for (const auto& [name, place] : labels) {
            canvas.DrawText(name, place - Vec2(Font::Default()->Measure(name, style.size) / 2, 0), style);
        }
    };
}

void Preview(const Options& options) {
    Camera& camera = MakeMarketCamera();
    std::vector<SceneObject*> objects;
    for (const std::string& path : WithFoldersOpened(options.models)) objects.push_back(&Spawn(path, options));
    if (objects.empty()) throw std::runtime_error("No model to draw");
    // Runs before Arrange, since animation and particles can change the bounds that the grid is
    // measured from.
    RunFor(options.time);
    if (options.lookAt.empty()) {
        Arrange(objects, camera, options.size);
    } else {
        camera.orthographicSize = options.size > 0 ? options.size : 19.2f;
        // lookAt holds either nothing or exactly two numbers, as main demands, so both indices
        // exist here.
        camera.Object().SetPosition({options.lookAt[0], 0, options.lookAt[1]});
    }
    Display::Instance().SavePng(options.picture);
    const FrameStats stats = Display::Instance().LastFrame();
    std::cout << Format("{0}: {1} triangles in {2} draw calls\n", options.picture, stats.triangles, stats.drawCalls);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    CLI::App app("Draws models and effects from the market's camera angle.");
    app.add_option("picture", options.picture, "The PNG file to write")->required();
    app.add_option("models", options.models, "Asset paths, or folders of them")->required();
    app.add_option("--size", options.size, "The camera's size: the game starts at 19.2 and zooms from 10 to 30");
    app.add_option("--at", options.lookAt, "Look at this x and z, leaving the models where they are")->expected(2);
    app.add_option("--time", options.time, "Seconds of animation and particles to run first");
    app.add_option("--clip", options.clip, "The clip to play in place of the default one");
    app.add_option("--turn", options.turn, "Degrees to turn each model; 135 shows the +z side");
    CLI11_PARSE(app, argc, argv);

    CatchAndLog([&] { Preview(options); });
    FrameLoop::Shutdown();
    // Read after Shutdown, so errors logged while closing down also make the run fail.
    return Log::ErrorCount() == 0 ? 0 : 1;
}
