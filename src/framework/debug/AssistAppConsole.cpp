/*
 * Warnings and errors from any thread are stamped and queued under a mutex, and the next Update
 * moves them into the history that the main thread owns. From there ShowLog picks the entries that
 * pass the filter buttons and keeps their indices, through which the list draws its rows and
 * reports taps. The other tabs each have a function that builds a page of text and up to two
 * actions, built anew every half second while the window is expanded. OnStart must have opened the
 * window before Update does anything.
 */
#include "framework/debug/AssistAppConsole.h"

#include "framework/core/app/AppConst.h"
#include "framework/core/app/DeviceConst.h"
#include "framework/debug/LogRow.h"
#include "runtime/io/SystemInfo.h"
#include "runtime/render/Screen.h"

namespace Corvel {
namespace {

// Indexed by Severity, so both must keep the same order.
constexpr const char* kSeverityNames[] = {"Warning", "Error", "Fatal"};
constexpr const char* kCompanyName = "Pexa";
constexpr Color kCalm{0, 1, 0};
constexpr double kFactsSeconds = 0.5;
// The layout needs a btn_action widget for each index below this, and a page's actions beyond it
// would not be shown.
constexpr size_t kActionButtons = 2;
const Vec2 kCollapsedSize{80, 46}, kExpandedSize{600, 360};

// Quality is how large frames are drawn before they are stretched to the window.
constexpr struct {
    // Kept from the smallest scale to the largest, because QualityLevel searches down from the
    // end.
    const char* name;
    float bufferScale;
} kQualityLevels[] = {{"Low", 0.5f}, {"Medium", 0.75f}, {"High", 1}};
constexpr int kTopQuality = std::size(kQualityLevels) - 1;

// Finds the highest level whose scale does not exceed the current one. A scale of 0.8 passes over
// High (1) and stops at Medium (0.75); anything under 0.5 still counts as Low, since the loop ends
// at index 0.
int QualityLevel() {
    int level = kTopQuality;
    while (level > 0 && kQualityLevels[level].bufferScale > Screen::Settings().bufferScale.x) --level;
    return level;
}

// Steps from the level that QualityLevel finds, so a scale between two levels snaps to one of
// them: 0.8 counts as Medium, and one step down gives 0.5. At either end the clamp keeps the index
// inside the table.
void ChangeQuality(int steps) {
    const int level = std::clamp(QualityLevel() + steps, 0, kTopQuality);
    Screen::Settings().bufferScale = Vec2(kQualityLevels[level].bufferScale);
}

struct FactsPage {
    std::string heading;
    std::string facts;
    std::vector<std::pair<std::string, Action>> actions;
};

FactsPage MemoryPage() {
    const SystemInfo::MemoryUse use = SystemInfo::ProcessMemory();
    return {"Memory Information",
            Format("总内存：{0}MB\n已占用内存：{1}MB\n空闲中内存：{2}MB\n总堆内存：{3}MB\n已占用堆内存：{4}MB",
                   use.reserved, use.allocated, use.reserved - use.allocated, use.heapSize, use.heapUsed),
            {{"卸载未使用的资源", [] { Resources::Packaged().UnloadUnused(); }},
             {"使用GC垃圾回收", &SystemInfo::TrimHeap}}};  // The nearest thing to a collection.
}

FactsPage SystemPage() {
    using namespace SystemInfo;
    return {"System Information",
            Format("操作系统：{0}\n系统内存：{1}MB\n处理器：{2}\n处理器数量：{3}\n", OperatingSystem(),
                   MemoryMegabytes(), ProcessorName(), Device::ProcessorCount()) +
                Format("显卡：{0}\n显卡类型：{1}\n显存：{2}MB\n显卡标识：{3}\n显卡供应商：{4}\n显卡供应商标识码：{5}\n",
                       DeviceConst::GraphicsDeviceName(), DeviceConst::GraphicsDeviceType(), GraphicsMegabytes(),
                       GraphicsDeviceId(), GraphicsVendor(), GraphicsVendorId()) +
                Format("设备模式：{0}\n设备名称：{1}\n设备类型：Desktop\n设备标识：{2}", Device::Model(), HostName(),
                       Device::Identifier())};
}

FactsPage ScreenPage() {
    const ScreenSettings now = Screen::Settings();
    // Holds a copy of the settings from when the page was built. ShowFacts builds the page again
    // after each press, so the next press switches back.
    const auto toggle = [now] { Screen::SetResolution(now.resolutionWidth, now.resolutionHeight, !now.fullScreen); };
    // The screen is virtual, so it has no density.
    return {"Screen Information",
            Format("DPI：Unknown\n分辨率：{0} x {1}\n屏幕窗口分辨率: {2}x{3}", now.resolutionWidth,
                   now.resolutionHeight, Screen::kWidth, Screen::kHeight),
            {{"全屏", toggle}}};
}

FactsPage QualityPage() {
    const int level = QualityLevel();
    const char* limit = level == 0 ? " [最低]" : level == kTopQuality ? " [最高]" : "";
    return {"Quality Information",
            Format("图形质量：{0}{1}", kQualityLevels[level].name, limit),
            {{"降低一级图形质量", [] { ChangeQuality(-1); }}, {"提升一级图形质量", [] { ChangeQuality(1); }}}};
}

FactsPage EnvironmentPage() {
    return {"Environment Information",
            Format("项目名称：{0}\n项目版本：{1}\n框架版本：{2}\n公司名称：{3}", AppInfoConst::AppName,
                   AppInfoConst::AppVersion, AppConst::FrameVersion, kCompanyName),
            {{"退出程序", &FrameLoop::RequestQuit}}};
}

// By DebugType.
constexpr FactsPage (*kFactsPages[])() = {nullptr, MemoryPage, SystemPage, ScreenPage, QualityPage, EnvironmentPage};

Button& FilterOf(const TopPanel& panel, int severity) {
    return panel.At<Button>(Format("btn_filter{0}", severity));
}

}  // namespace

// The flag decides here whether there is a window at all; setting it later cannot open one.
// Clearing it later only hides the window, while lines go on being collected.
void AssistAppConsole::OnStart() {
    if (!allowDebugging) return;
    Log::AddHandler({this, &AssistAppConsole::OnLog});
    OpenWindow();
}

void AssistAppConsole::OnDestroy() {
    Log::RemoveHandler({this, &AssistAppConsole::OnLog});
    panel_.Close();
}

// The stack is taken here because Update, which files the entry later, runs on a different one.
// Info lines leave first and so cost no trace. Fatal never comes this way, only from a call to
// Record with an Assert.
void AssistAppConsole::OnLog(LogLevel level, const std::string& text) {
    if (level == LogLevel::Info) return;
    Record(text, SystemInfo::StackTrace(), level == LogLevel::Warning ? LogKind::Warning : LogKind::Error);
}

// Assert becomes Fatal, Warning stays Warning, and the other kinds that get past the first line
// become Error. The time is formatted before the lock is taken, to hold it only for the push.
void AssistAppConsole::Record(const std::string& message, const std::string& stackTrace, LogKind kind) {
    if (kind == LogKind::Log) return;
    const Severity type = kind == LogKind::Assert ? Fatal : kind == LogKind::Warning ? Warning : Error;
    const std::string time = DateTime::FromUnixSeconds(clock_->UnixSeconds()).ToString("HH:mm:ss");
    const std::lock_guard lock(mutex_);
    arrivals_.push_back({time, type, message, stackTrace});
}

void AssistAppConsole::OpenWindow() {
    panel_.Open("console");
    panel_.At("gh_title").onPress.Add({this, [this](WidgetEvent& event) {
                                           Stage::Instance().StartDrag(panel_.Root(), event.fingerId);
                                       }});
    panel_.At("btn_fps").onTap.Add({this, [this] { SetExpanded(!_expansion); }});
    panel_.At("btn_clear").onTap.Add({this, &AssistAppConsole::Clear});
    for (int i = 0; i < SeverityCount; ++i) FilterOf(panel_, i).onTap.Add({this, &AssistAppConsole::ShowLog});
    panel_.Root().FindController("cont_tab")->onChanged.Add({this, &AssistAppConsole::ShowFacts});

    auto& list = panel_.At<List>("list_log");
    list.itemRenderer = {this, &AssistAppConsole::FillRow};
    list.MakeVirtual();
    // These two calls set the first state, so that the size, the filter titles and the colour are
    // right before a line has arrived.
    SetExpanded(false);
    ShowLog();
}

void AssistAppConsole::SetExpanded(bool expanded) {
    _expansion = expanded;
    panel_.Root().SetSize(expanded ? kExpandedSize : kCollapsedSize);
    // The flag doubles as the page number: 0 is collapsed, 1 is expanded.
    panel_.Root().FindController("cont_size")->SetPage(expanded);
}

// A hidden window is still open, so the queue is emptied and the counts stay right while
// allowDebugging is off.
void AssistAppConsole::Update() {
    if (!panel_.IsOpen()) return;
    panel_.Root().SetVisible(allowDebugging);
    meter_.Tick();
    panel_.At<Button>("btn_fps").SetTitle(meter_.Text());
    if (_expansion && Clock::UnscaledTime() >= nextFactsTime_) ShowFacts();

    std::vector<LogData> arrived;
    {
        // Held only for the swap. Record locks the same mutex, so a line recorded during ShowLog
        // on this thread would deadlock if the lock were still held, and other threads would wait
        // for the drawing.
        const std::lock_guard lock(mutex_);
        arrived.swap(arrivals_);
    }
    // Counts go up as entries are filed, whatever the filters say.
    for (LogData& entry : arrived) ++counts_[_logInformations.emplace_back(std::move(entry)).type];
    if (!arrived.empty()) ShowLog();
}

// Select comes last because it redraws through ShowLog, which replaces the indices in listed_ that
// point into the emptied history. Lines still waiting in arrivals_ are kept and appear at the next
// Update.
void AssistAppConsole::Clear() {
    _logInformations.clear();
    counts_ = {};
    Select(-1);
}

// Takes an index into the history, not a row number; -1 selects nothing and empties the detail
// text. The list is redrawn so that the highlight moves.
void AssistAppConsole::Select(int index) {
    _currentLogIndex = index;
    const LogData* entry = index < 0 ? nullptr : &_logInformations[index];
    panel_.At<TextField>("list_detail/0").SetText(entry ? entry->message + "\r\n\r\n" + entry->stackTrace : "");
    panel_.At<List>("list_detail").ScrollTo(0);
    ShowLog();
}

// Rebuilds listed_ from the whole history. With entries Warning, Error, Warning and only the Error
// filter selected, listed_ becomes {1}, while the titles still count two warnings and one error.
void AssistAppConsole::ShowLog() {
    std::array<bool, SeverityCount> isShown;
    for (int i = 0; i < SeverityCount; ++i) {
        FilterOf(panel_, i).SetTitle(Format("{0} [{1}]", kSeverityNames[i], counts_[i]));
        isShown[i] = FilterOf(panel_, i).IsSelected();
    }
    listed_.clear();
    for (int i = 0; i < std::ssize(_logInformations); ++i) {
        if (isShown[_logInformations[i].type]) listed_.push_back(i);
    }
    panel_.At<List>("list_log").SetItemCount(static_cast<int>(listed_.size()));

    // Errors outrank warnings: three warnings and one error give the error colour.
    const Color alarm = LogRow::ColorOf(counts_[Error] > 0 ? LogLevel::Error : LogLevel::Warning);
    panel_.At<TextField>("btn_fps/title").SetTextColor(counts_[Error] + counts_[Warning] > 0 ? alarm : kCalm);
}

// The tap captures the history index, since a change of filter can move the entry to another row.
// The index holds until Clear, because entries are otherwise only appended.
void AssistAppConsole::FillRow(int row, Container& cell) {
    const int index = listed_[row];
    const LogData& entry = _logInformations[index];
    LogRow::Fill(cell, entry.type == Warning ? LogLevel::Warning : LogLevel::Error,
                 Format("[{0}] [{1}] {2}", kSeverityNames[entry.type], entry.time, entry.message),
                 index == _currentLogIndex, {this, [this, index] { Select(index); }});
}

void AssistAppConsole::ShowFacts() {
    // Set before the early return and on every call, so a tab change or a pressed action also
    // restarts the half-second wait.
    nextFactsTime_ = Clock::UnscaledTime() + kFactsSeconds;
    const int tab = panel_.Root().FindController("cont_tab")->Page();
    // The Log tab must leave here, as its entry in the table is null.
    if (static_cast<DebugType>(tab) == DebugType::Log) return;

    const FactsPage page = kFactsPages[tab]();
    panel_.At<TextField>("text_heading").SetText(page.heading);
    panel_.At<TextField>("list_facts/0").SetText(page.facts);
    for (size_t i = 0; i < kActionButtons; ++i) {
        auto& button = panel_.At<Button>(Format("btn_action{0}", i));
        button.SetVisible(i < page.actions.size());
        if (i >= page.actions.size()) continue;
        button.SetTitle(page.actions[i].first);
        // Set replaces the listener of the previous refresh; adding one instead would run an
        // action several times per press. The action is copied because the page is gone when the
        // tap comes.
        button.onTap.Set({this, [this, action = page.actions[i].second] {
                              action();
                              ShowFacts();
                          }});
    }
}

}  // namespace Corvel
