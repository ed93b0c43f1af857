// Silent video, shown behind everything that a camera sees.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/render/Camera.h"
#include "runtime/render/Texture.h"

namespace Runtime {

// A ".video" file is this record as JSON.
struct FrameSequence {
    // Throws unless there is a rate, and at least one frame.
    static FrameSequence Parse(std::string_view fileBytes);

    float framesPerSecond = 0;
    std::vector<std::string> frames;  // PNG or JPEG files, in Base64.
};

// Plays a file once, on unscaled time, whole and centred.
class VideoPlayer : public Component {
public:
    VideoPlayer() = default;
    VideoPlayer(const VideoPlayer&) = delete;

    std::string file;
    float speed = 1;
    float alpha = 1;
    Handle<Camera> camera;
    // It has stopped by then.
    Event<VideoPlayer&, const std::string&> failed;

    // Reads the file in a later frame.
    void Prepare() { state_ = State::Preparing; }
    bool IsPrepared() const { return state_ == State::Ready || IsPlaying(); }
    // Does nothing unless it is prepared.
    void Play();
    bool IsPlaying() const { return state_ == State::Playing; }
    void Stop();

    void Update() override;
    void OnDestroy() override { Stop(); }

private:
    enum class State { Stopped, Preparing, Ready, Playing };

    void Load();
    void Advance();
    void Draw(Canvas& canvas) const;

    State state_ = State::Stopped;
    FrameSequence clip_;
    double position_ = 0;  // In frames.
    std::shared_ptr<Texture> picture_;
    Handle<Camera> backdrop_;
};

}  // namespace Runtime
