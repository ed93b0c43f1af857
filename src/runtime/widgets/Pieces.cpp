/*
 * Implements the simple visible pieces: a graph that draws a shape or holds a scene object, an
 * image, and a group that lines up its members. A graph moves its object under a holder on a layer
 * of its own and draws it as part of its content. An image looks up its picture when the source is
 * set and fits it to the box on each draw. A group places its members anew in OnMemberChanged.
 */
#include "runtime/widgets/Pieces.h"

#include "runtime/render/Canvas.h"
#include "runtime/scene/SceneObject.h"
#include "runtime/widgets/Packages.h"
#include "runtime/widgets/Stage.h"

namespace Runtime {
namespace {

// No camera shows this layer, so an object inside a graph is drawn only there.
constexpr int kHeldObjectLayer = 30;

}  // namespace

void Graph::SetRect(Vec2 size, Color fill, float lineWidth, Color lineColor) {
    Background().isEllipse = false;
    Background().border = {lineWidth, lineColor};
    SetColor(fill);
    SetSize(size);
}

void Graph::SetEllipse(Vec2 size, Color fill) {
    SetRect(size, fill);
    // Has to follow SetRect, which resets the flag.
    Background().isEllipse = true;
}

void Graph::SetColor(Color fill) {
    Background().fill = fill;
    // A second colour from before would otherwise remain beside the new fill.
    Background().fillBottom.reset();
}

// The object counts as held only while its parent is this graph's holder. The parent is tested for
// null first, since an object without a parent would otherwise match a holder that was never made.
SceneObject* Graph::Object() const {
    // Its owner may have taken it back, to a pool, without telling the graph.
    return object_ && object_->Parent() && object_->Parent() == mount_.Get() ? object_.Get() : nullptr;
}

void Graph::SetObject(SceneObject* object) {
    if (Object()) object_->SetParent(nullptr, false);
    // The old object gets its former layer back, unless it now hangs under a parent on the holder
    // layer, such as another graph's holder, where it has to keep that layer to be drawn.
    if (object_ && !(object_->Parent() && object_->Parent()->Layer() == kHeldObjectLayer)) {
        object_->SetLayerRecursively(objectLayer_);
    }
    object_ = object;
    if (!object) return;

    if (!mount_) {
        mount_ = SceneObject::Create("Holder", &Stage::Instance().Object());
        mount_->SetLayer(kHeldObjectLayer);
    }
    // Remembered before the layer is overwritten, for the time when the object is released.
    objectLayer_ = object->Layer();
    object->SetLayerRecursively(kHeldObjectLayer);
    object->SetParent(mount_.Get(), false);
    object->SetLocalPosition({0, 0, 0});
    // OnDisposed has already run on a disposed graph and will not clean up this holder.
    if (IsDisposed()) mount_->Destroy();
}

void Graph::DrawContent(Canvas& canvas) {
    if (!Object()) return;
    // The centre less half the size is the graph's corner, so the object is drawn at the graph's
    // position, wherever that lies in its box.
    const Vec2 origin = Position() - (Center() - Size() * 0.5f);
    canvas.state.transform = canvas.state.transform * Transform2D{.origin = origin};
    canvas.DrawObject(*object_);
}

void Graph::OnDisposed() {
    if (mount_) mount_->Destroy();
}

// Gives the size in layout units: 200 pixels at density 2 measure 100. It is zero without a
// texture, which makes Image::DrawContent return before it uses one.
Vec2 Picture::Size() const {
    return texture ? texture->Size() / density : Vec2(0);
}

void Image::SetSource(std::string_view source) {
    // An empty source is not skipped, because SetTexture leaves source_ empty while a picture is
    // set, and that picture must still be cleared.
    if (source == source_ && !source.empty()) return;
    source_ = source;
    picture_ = source.empty() ? Picture() : Packages::FindPicture(source);
}

void Image::SetTexture(std::shared_ptr<Texture> texture) {
    source_.clear();
    picture_ = {std::move(texture)};
}

bool Image::CatchesTouches() const {
    return picture_.texture || Widget::CatchesTouches();
}

void Image::DrawContent(Canvas& canvas) {
    const Vec2 box = Size(), natural = picture_.Size();
    if (box.x <= 0 || box.y <= 0 || natural.x <= 0 || natural.y <= 0) return;
    const Texture& texture = *picture_.texture;
    Transform2D& transform = canvas.state.transform;
    // Moves the origin to the middle of the box, so that a flip mirrors the picture in place.
    transform = transform * Transform2D::From(box * 0.5f, 0, flip_);
    const auto centred = [](Vec2 size) { return Rect{-size.x / 2, -size.y / 2, size.x, size.y}; };

    if (const auto& [left, top, right, bottom] = picture_.slice; left + top + right + bottom > 0) {
        const float density = picture_.density;
        // Draws in texture pixels and scales back down: a box of 100 at density 2 is laid out as
        // 200 and drawn at half scale, so the slice borders fall on texture pixels.
        transform = transform * Transform2D::From({0, 0}, 0, Vec2(1 / density));
        return canvas.DrawNineSlice(texture, centred(box * density),
                                    {left * density, top * density, right * density, bottom * density}, tint_);
    }

    const Vec2 stretch = box / natural;
    switch (fit_) {
        case PictureFit::Stretch: return canvas.DrawImage(texture, centred(box), tint_);
        case PictureFit::Contain:
            return canvas.DrawImage(texture, centred(natural * std::min(stretch.x, stretch.y)), tint_);
        case PictureFit::Cover:
            // Cover crops the picture evenly on both sides. For a box of 200 by 100 and a picture
            // of 100 by 100, stretch is (2, 1) and seen is (1, 0.5), so the middle half of the
            // height is drawn.
            const Vec2 seen = stretch / std::max(stretch.x, stretch.y);
            return canvas.DrawImagePart(texture, centred(box), {(1 - seen.x) / 2, (1 - seen.y) / 2, seen.x, seen.y},
                                        tint_);
    }
}

void Group::OnMemberChanged() {
    if (arrangement_ == Arrangement::Free) return;
    const int along = arrangement_ == Arrangement::Column ? 1 : 0;
    // Starts one gap short, because n members have n - 1 gaps: three members of 20 with gap 5 give
    // 70.
    float length = -gap_[along];
    for (const Widget* member : Members()) {
        if (IsShown(*member)) length += member->Size()[along] + gap_[along];
    }

    // The space left over is shared out by the alignment: 100 less 70 at 0.5 starts at 15. When
    // the members are longer than the group, the start is zero or negative.
    float next = (Size()[along] - length) * align_[along];
    for (Widget* member : Members()) {
        if (!IsShown(*member)) continue;
        // Aligns each member by its own size across the line; the value along the line is then
        // replaced by the running position.
        Vec2 corner = (Size() - member->Size()) * align_;
        corner[along] = next;
        Arrange(*member, corner);
        next += member->Size()[along] + gap_[along];
    }
}

}  // namespace Runtime
