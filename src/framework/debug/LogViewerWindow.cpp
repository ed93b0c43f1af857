/*
 * While the pointer is held, its positions feed a counter of circles, and enough of them open the
 * window. The window then shows a copy of the viewer's lines, replaced only by Refresh, and a tap
 * on a row shows its text in full up to a limit.
 */
#include "framework/debug/LogViewerWindow.h"

#include <numbers>

#include "framework/debug/LogRow.h"
#include "runtime/input/Input.h"

namespace Corvel {
namespace {

constexpr float kMinStep = 16;  // Pixels; a shorter move has no heading to speak of.
constexpr float kQuarterTurn = std::numbers::pi_v<float> / 2;
constexpr size_t kMaxDetailBytes = 8000;

}  // namespace

// Adds up the signed angle between successive steps. From heading (20, 0), a step of (20, 20) adds
// an eighth of a turn, while (-20, 0) is a half turn and resets the sum. Short moves leave point_
// where it was, so slow drawing builds up until it makes a step.
void CircleCounter::MoveTo(Vec2 point) {
    if (!point_) point_ = point;
    const Vec2 step = point - *point_;
    if (glm::length(step) < kMinStep) return;
    if (heading_) {
        const float bend = std::atan2(heading_->x * step.y - heading_->y * step.x, glm::dot(*heading_, step));
        turn_ = std::abs(bend) > kQuarterTurn ? 0 : turn_ + bend;  // Rubbing to and fro is not circling.
    }
    point_ = point;
    heading_ = step;
}

// Either direction counts. The first circle is reached at 270 degrees, the second at 630.
int CircleCounter::Count() const {
    // The last circle need not quite close.
    return static_cast<int>((std::abs(turn_) + kQuarterTurn) / (4 * kQuarterTurn));
}

void LogViewerWindow::Update() {
    if (Input::IsPointerHeld() && !panel_.IsOpen()) return WatchGesture();
    // Lifting the finger or opening the window discards the stroke, so turns never carry over.
    stroke_ = {};
}

void LogViewerWindow::WatchGesture() {
    stroke_.MoveTo(Input::PointerPosition());
    // At least one circle is required, since a fresh stroke counts 0 and would meet a setting of 0
    // at once.
    if (stroke_.Count() >= std::max(1, Object().GetComponent<LogViewer>()->GestureCount())) Open();
}

void LogViewerWindow::Open() {
    panel_.Open("log_viewer");
    panel_.At("btn_close").onTap.Add({this, [this] { panel_.Close(); }});
    panel_.At("btn_refresh").onTap.Add({this, &LogViewerWindow::Refresh});
    auto& list = panel_.At<List>("list_log");
    list.itemRenderer = {this, &LogViewerWindow::FillRow};
    list.MakeVirtual();
    Refresh();
}

// The copy is replaced before the item count, because FillRow reads from it. The selection goes
// too, as its index belonged to the old copy.
void LogViewerWindow::Refresh() {
    lines_ = Object().GetComponent<LogViewer>()->Lines();
    selected_ = -1;
    panel_.At<TextField>("list_detail/0").SetText("");
    auto& list = panel_.At<List>("list_log");
    list.SetItemCount(static_cast<int>(lines_.size()));
    if (!lines_.empty()) list.ScrollIntoView(list.ItemCount() - 1);
}

void LogViewerWindow::FillRow(int index, Container& cell) {
    const auto select = [this, index] {
        selected_ = index;
        panel_.At<TextField>("list_detail/0").SetText(lines_[index].text.substr(0, kMaxDetailBytes));
        panel_.At<List>("list_detail").ScrollTo(0);
        panel_.At<List>("list_log").SetItemCount(static_cast<int>(lines_.size()));
    };
    LogRow::Fill(cell, lines_[index].level, lines_[index].text, index == selected_, {this, select});
}

}  // namespace Corvel
