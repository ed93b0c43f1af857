// The components that make a scene object visible: meshes, sprites and 3D text.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/render/Font.h"
#include "runtime/render/Geometry.h"
#include "runtime/render/Texture.h"
#include "runtime/scene/Roster.h"

namespace Runtime {

class Mesh;
struct FlatView;

// Names a drawing program. The programs themselves are built into the renderer.
class Shader : public Asset {
public:
    static constexpr std::string_view kExtensions[] = {".shader"};
    static std::shared_ptr<Shader> Decode(const AssetFile& file);

    static int PropertyId(std::string_view name);
};

// Values for the drawing of one renderer. "_Progress" (0 to 1) shows only that much of a sprite, from its left;
// "_FillPhase" (0 to 1) blends a mesh towards "_FillColor".
class Material : public Asset {
public:
    // JSON: a "color" of four numbers, and "floats" by name.
    static constexpr std::string_view kExtensions[] = {".material"};
    static std::shared_ptr<Material> Decode(const AssetFile& file);

    Color color{1, 1, 1, 1};
    int renderQueue = 3000;  // Among sprites, text and particles of one sorting order, lower is drawn first.

    void SetFloat(int property, float value);
    float GetFloat(int property, float fallback = 0) const;
    void SetColor(int property, Color value);
    Color GetColor(int property, Color fallback = {0, 0, 0, 0}) const;
    void ClearProperties() { properties_.clear(); }

private:
    std::vector<std::pair<int, Color>> properties_;
};

// Disable it to hide it.
class Renderer : public Enlisted<Renderer> {
public:
    Material material;  // Its own.
    int sortingOrder = 0;
    // Hints for costlier lighting than this renderer has: the kit's models bring their own blob shadows.
    bool castShadows = true, receiveShadows = true, lightProbes = true, reflectionProbes = true;

    virtual Bounds LocalBounds() const = 0;
    Bounds WorldBounds() const;
    // Whether it lies in the view of an enabled camera. Needs no drawing.
    bool IsVisible() const;
};

class MeshRenderer : public Renderer {
public:
    std::shared_ptr<const Mesh> mesh;

    Bounds LocalBounds() const override;
};

// Unlit and see-through: drawn after all meshes, by sorting order and then from far to near.
class FlatRenderer : public Renderer {
public:
    bool onTop = true;        // Never hidden behind a mesh.
    bool faceCamera = false;  // Takes the camera's rotation in place of its own.

    virtual void Draw(const FlatView& view) = 0;
};

// In its object's xy plane, 100 pixels to the unit.
class SpriteRenderer : public FlatRenderer {
public:
    std::shared_ptr<Sprite> sprite;
    Color color{1, 1, 1, 1};
    Vec2 pivot{0.5f, 0.5f};  // Where the object sits in the picture, from its bottom left.
    bool sliced = false;     // Stretched to `size` (units) around the `border` (pixels).
    Vec2 size{1, 1};
    Insets border;

    Bounds LocalBounds() const override;
    void Draw(const FlatView& view) override;
};

// In its object's xy plane; lines break at '\n'.
class TextRenderer : public FlatRenderer {
public:
    static constexpr float kUnitsPerPoint = 0.1f;

    std::string text;
    std::shared_ptr<Font> font;  // The default font when null.
    float fontSize = 4;          // Points.
    Color color{1, 1, 1, 1};
    float outline = 0;  // A fraction of the font size.
    Color outlineColor{0, 0, 0, 1};
    Vec2 pivot{0.5f, 0.5f};

    Bounds LocalBounds() const override;
    void Draw(const FlatView& view) override;
};

// While enabled, the flat renderers at and below its object are sorted as one, at this order and this object's depth.
class SortingGroup : public Component {
public:
    int sortingOrder = 0;
};

// Hears when the renderers at and below its object come into the view of a camera, and when they leave it.
class VisibilityWatcher : public Component {
public:
    void LateUpdate() override;
    void OnDisable() override;

protected:
    virtual void OnVisibilityChanged(bool visible) = 0;

private:
    void Report(bool visible);

    bool visible_ = false;
};

enum class Primitive { Cube, Quad, Plane, Sphere, Cylinder, Capsule };

// A white shape with a box collider, from "Primitive/" + its name.
SceneObject& CreatePrimitive(Primitive kind);

}  // namespace Runtime
