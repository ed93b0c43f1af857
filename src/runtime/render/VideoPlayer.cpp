/*
 * Plays a sequence of still pictures through a camera of its own. Prepare only sets the state; a
 * later Update loads the file, after which Play can start and further Updates move the position
 * and swap the picture. The extra camera's overlay draws whichever picture is current. Reaching
 * the end, a failure and destruction all go through Stop, which gives the target camera its
 * clearing back.
 */
#include "runtime/render/VideoPlayer.h"

#include "runtime/base/Json.h"
#include "runtime/io/Codec.h"
#include "runtime/io/Files.h"
#include "runtime/render/Canvas.h"
#include "runtime/render/Screen.h"
#include "runtime/scene/Clock.h"
#include "runtime/scene/SceneObject.h"

namespace Runtime {
namespace {

constexpr float kJustBehind = 0.001f;

std::shared_ptr<Texture> DecodeFrame(const std::string& frame) {
    auto picture = Texture::FromEncoded(Base64::Decode(frame));
    if (!picture) throw std::runtime_error("A frame is not a picture");
    return picture;
}

}  // namespace

FrameSequence FrameSequence::Parse(std::string_view fileBytes) {
    const JsonValue json = JsonValue::Parse(fileBytes);
    FrameSequence clip{json["framesPerSecond"].As<float>(), json["frames"].As<std::vector<std::string>>()};
    if (clip.framesPerSecond <= 0 || clip.frames.empty()) throw std::runtime_error("A video needs a rate and frames");
    return clip;
}

void VideoPlayer::Play() {
    if (state_ != State::Ready) return;
    state_ = State::Playing;
    if (!camera) return;

    // A camera that draws just before the target takes over its clearing, and shows nothing but the video.
    backdrop_ = SceneObject::Create("Video Backdrop", &Object()).AddComponent<Camera>();
    backdrop_->depth = camera->depth - kJustBehind;
    backdrop_->cullingMask = 0;
    backdrop_->background = camera->background;
    backdrop_->clear = camera->clear;
    backdrop_->overlay = {this, &VideoPlayer::Draw};
    if (camera->clear == CameraClear::SolidColor) camera->clear = CameraClear::DepthOnly;
}

// The backdrop still holds the target's original clear mode, which Play may have changed.
// Afterwards Play does nothing until Prepare has had the file loaded again.
void VideoPlayer::Stop() {
    state_ = State::Stopped;
    if (!backdrop_) return;
    if (camera) camera->clear = backdrop_->clear;
    backdrop_->SetEnabled(false);
    std::exchange(backdrop_, nullptr)->Object().Destroy();
}

void VideoPlayer::Update() {
    try {
        if (state_ == State::Preparing) return Load();
        if (IsPlaying()) Advance();
    } catch (const std::runtime_error& error) {
        Stop();
        failed(*this, error.what());
    }
}

void VideoPlayer::Load() {
    const std::optional<std::string> bytes = Files::Read(file);
    if (!bytes) throw std::runtime_error("Cannot read " + file);
    clip_ = FrameSequence::Parse(*bytes);
    position_ = 0;
    picture_ = DecodeFrame(clip_.frames.front());
    state_ = State::Ready;
}

// At 25 frames a second and speed 1, an update of 0.1 s moves 2.5 frames: from 0 the picture goes
// straight to frame 2, and frame 1 is not decoded. A negative speed holds the picture.
void VideoPlayer::Advance() {
    const auto shown = static_cast<size_t>(position_);
    position_ += Clock::UnscaledDeltaTime() * std::max(speed, 0.f) * clip_.framesPerSecond;
    if (position_ >= static_cast<double>(clip_.frames.size())) return Stop();
    if (const auto due = static_cast<size_t>(position_); due != shown) picture_ = DecodeFrame(clip_.frames[due]);
}

// The smaller ratio makes the whole picture fit: 1440 by 1280 has room 0.5 and 1, so it is drawn
// 720 by 640 with its corner at 0, 320.
void VideoPlayer::Draw(Canvas& canvas) const {
    const Vec2 screen(Screen::kWidth, Screen::kHeight), room = screen / picture_->Size();
    const Vec2 size = picture_->Size() * std::min(room.x, room.y), corner = (screen - size) / 2.f;
    canvas.DrawImage(*picture_, {corner.x, corner.y, size.x, size.y}, {1, 1, 1, alpha});
}

}  // namespace Runtime
