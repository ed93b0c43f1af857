// The window of the LogViewer beside it, and the gesture that opens it: circles, drawn without lifting the finger.
#pragma once

#include <optional>
#include <vector>

#include "framework/core/app/EngineLauncher.h"
#include "framework/core/ui/TopPanel.h"

namespace Corvel {

// Counts the circles of one stroke by how far its heading has turned.
class CircleCounter {
public:
    void MoveTo(Vec2 point);
    int Count() const;

private:
    std::optional<Vec2> point_, heading_;
    float turn_ = 0;  // Radians.
};

class LogViewerWindow final : public Component {
public:
    void Open();

    void Update() override;
    void OnDisable() override { panel_.Close(); }

private:
    void WatchGesture();
    void Refresh();
    void FillRow(int index, Container& cell);

    CircleCounter stroke_;
    TopPanel panel_;
    std::vector<LogViewer::Line> lines_;  // As they were when last fetched, so that they hold still to be read.
    int selected_ = -1;
};

}  // namespace Corvel
