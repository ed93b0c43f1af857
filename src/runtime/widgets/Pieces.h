// The plain pieces of a layout: shapes, pictures and groups.
#pragma once

#include <string_view>

#include "runtime/widgets/Widget.h"

namespace Runtime {

class SceneObject;
class Texture;

// A shape, or a holder that shows a scene object among the widgets.
class Graph : public Widget {
public:
    void SetRect(Vec2 size, Color fill, float lineWidth = 0, Color lineColor = {0, 0, 0, 1});
    void SetEllipse(Vec2 size, Color fill);
    void SetColor(Color fill);

    // Draws the object at Position(), one unit to a pixel, and destroys it when the graph is disposed.
    // Null, or another object, lets go of the present one, which is left at the top of the scene.
    void SetObject(SceneObject* object);
    SceneObject* Object() const;

protected:
    void DrawContent(Canvas& canvas) override;
    void OnDisposed() override;

private:
    Handle<SceneObject> object_, mount_;
    int objectLayer_ = 0;
};

struct Picture {
    std::shared_ptr<Texture> texture;
    float density = 1;  // Pixels to a screen unit.
    Margins slice;

    Vec2 Size() const;
};

enum class PictureFit { Contain, Stretch, Cover };

class Image : public Widget {
public:
    // A "ui://" URL or a resource path. Empty shows nothing; so does a missing picture, which is logged once.
    const std::string& Source() const { return source_; }
    void SetSource(std::string_view source);
    const std::shared_ptr<Texture>& GetTexture() const { return picture_.texture; }
    void SetTexture(std::shared_ptr<Texture> texture);
    Color Tint() const { return tint_; }
    void SetTint(Color tint) { tint_ = tint; }

protected:
    void DrawContent(Canvas& canvas) override;
    bool CatchesTouches() const override;

private:
    friend class LayoutBuilder;

    std::string source_;
    Picture picture_;
    Color tint_{1, 1, 1, 1};
    PictureFit fit_ = PictureFit::Contain;
    Vec2 flip_{1, 1};
};

// An image whose picture the game chooses.
class Loader : public Image {};

enum class Arrangement { Free, Row, Column, Flow };

// Moves, fades and hides the widgets written inside it, and can line them up.
class Group : public Widget {
protected:
    void OnResized() override { OnMemberChanged(); }
    void OnMemberChanged() override;

private:
    friend class LayoutBuilder;

    Arrangement arrangement_ = Arrangement::Free;
    Vec2 gap_{0, 0};
    Vec2 align_{0.5f, 0.5f};
};

}  // namespace Runtime
