/*
 * Takes script lines, cuts off comments, looks up the first word in a table of commands and hands
 * the remaining words to that command's method. The methods act on the game through pushed input,
 * messages, saved values or the frame loop, and some step frames so that the game can react before
 * the next line. Frames pass in RunUntil, in Focus and, with a window, while no line is waiting.
 * An error in a command becomes one exception that names the line, and this ends Run.
 */
#include "desktop/ScriptDriver.h"

#include <charconv>
#include <ostream>

#include "desktop/GameView.h"
#include "desktop/MessageParameters.h"
#include "desktop/ScriptSource.h"
#include "framework/core/app/AppConst.h"
#include "framework/core/messages/Dispatchers.h"
#include "game/data/PreferencesMgr.h"
#include "runtime/base/Format.h"
#include "runtime/input/Input.h"
#include "runtime/render/Display.h"
#include "runtime/scene/FrameLoop.h"

namespace Desktop {
namespace {

using namespace ProjectApp;

constexpr double kUntilSeconds = 60;
constexpr int kDragSteps = 12;
constexpr int kIdleMilliseconds = 100;

[[noreturn]] void Fail(const std::string& reason) {
    throw std::runtime_error(reason);
}

std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r";
    // Blank text ends up empty: the first search finds nothing, so all is removed, and the second
    // gives npos, which plus 1 is 0.
    text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
    return text.substr(0, text.find_last_not_of(kBlanks) + 1);
}

// A comment starts a line, or follows a blank outside quotes.
std::string_view WithoutComment(std::string_view line) {
    bool isQuoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        // A quote after a backslash does not count, so a # further on in the same JSON text stays
        // quoted.
        if (line[i] == '"' && (i == 0 || line[i - 1] != '\\')) isQuoted = !isQuoted;
        if (line[i] == '#' && !isQuoted && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t'))
            return line.substr(0, i);
    }
    return line;
}

}  // namespace

// What is left of a command line.
class ScriptDriver::Words {
public:
    // Holds only a view, so the line must outlive this object.
    explicit Words(std::string_view text) : rest_(Trimmed(text)) {}

    bool IsEmpty() const { return rest_.empty(); }
    // Looks at the first character alone; on empty text the search gives npos, so the answer is
    // false.
    bool StartsWithNumber() const { return rest_.find_first_of("-.0123456789") == 0; }

    std::string Next(const std::string& what) {
        if (IsEmpty()) Fail(what + " is missing");
        const std::string_view word = rest_.substr(0, rest_.find_first_of(" \t"));
        rest_ = Trimmed(rest_.substr(word.size()));
        return std::string(word);
    }

    std::string OneOf(std::initializer_list<std::string_view> choices) {
        // The choices double as the error text: on and off give "on or off is missing" when no
        // word is left.
        std::string all;
        for (const std::string_view choice : choices) all.append(all.empty() ? "" : " or ").append(choice);
        const std::string word = Next(all);
        if (std::ranges::find(choices, word) == choices.end()) Fail("expected " + all + ", found " + word);
        return word;
    }

    template <class T>
    T Number() {
        const std::string word = Next("a number");
        T number{};
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
        // from_chars stops at the first character that does not fit, so 12x leaves end at the x
        // and fails. Reading *end is valid even after the last character, because std::string
        // keeps a null there. The last test refuses inf and nan, which from_chars accepts for
        // floating-point types.
        if (error != std::errc() || *end != '\0' || !std::isfinite(number)) Fail(word + " is not a usable number");
        return number;
    }

    // Braces evaluate from left to right, so x is read before y.
    Vec2 Point() { return {Number<float>(), Number<float>()}; }

    std::string Rest(const std::string& what) {
        if (IsEmpty()) Fail(what + " is missing");
        return std::string(std::exchange(rest_, {}));
    }

    void End() const {
        if (!IsEmpty()) Fail("did not expect " + std::string(rest_));
    }

private:
    std::string_view rest_;
};

void ScriptDriver::Run(ScriptSource& script) {
    while (!script.IsAtEnd() && !game_.IsQuitRequested()) {
        // A window plays on between lines; a simulated clock stands still.
        if (const auto line = script.NextLine(game_.IsHeadless() ? kIdleMilliseconds : 0)) {
            RunLine(*line);
        } else if (!game_.IsHeadless()) {
            game_.Step();
        }
    }
}

void ScriptDriver::RunLine(std::string_view line) {
    static const std::map<std::string, void (ScriptDriver::*)(Words&)> kCommands = {
        {"wait", &ScriptDriver::Wait}, {"until", &ScriptDriver::Until},      {"tap", &ScriptDriver::Tap},
        {"drag", &ScriptDriver::Drag}, {"type", &ScriptDriver::Type},        {"focus", &ScriptDriver::Focus},
        {"set", &ScriptDriver::Set},   {"send", &ScriptDriver::SendMessage}, {"shot", &ScriptDriver::Shot},
        {"dump", &ScriptDriver::Dump}, {"quit", &ScriptDriver::Quit},
    };
    // Blank and comment lines count too, so the number in an error matches the script's own lines.
    ++lineNumber_;
    Words words(WithoutComment(line));
    if (words.IsEmpty()) return;
    try {
        const auto command = kCommands.find(words.Next("a command"));
        if (command == kCommands.end()) Fail("there is no such command");
        (this->*command->second)(words);
    } catch (const std::exception& error) {
        Fail(Format("script line {0} ({1}): {2}", lineNumber_, Trimmed(line), error.what()));
    }
}

// Tests the condition before each step, so one that already holds costs no frame. A quit also
// gives true, so that a command does not report a timeout while the game is ending.
bool ScriptDriver::RunUntil(double seconds, const Delegate<bool()>& condition) {
    constexpr double kRounding = 1e-6;  // Sixty sixtieths must make a second.
    const double end = Clock::UnscaledTime() + seconds - kRounding;
    while (!condition() && !game_.IsQuitRequested()) {
        if (Clock::UnscaledTime() >= end) return false;
        game_.Step();
    }
    return true;
}

void ScriptDriver::DeliverInput() {
    // The result is dropped, so input that has not settled in time does not fail the command.
    RunUntil(kUntilSeconds, Input::IsSettled);
}

void ScriptDriver::Wait(Words& words) {
    const auto seconds = words.Number<double>();
    words.End();
    if (seconds < 0) Fail("time only runs forwards");
    // The condition never holds, so only the time or a quit ends this; a wait of 0 takes no step.
    RunUntil(seconds, [] { return false; });
}

void ScriptDriver::Until(Words& words) {
    const std::string state = words.OneOf({"started", "open", "closed"});
    const std::string window = state == "started" ? "" : words.Next("the window's class");
    words.End();
    const auto holds = [&] {
        if (state == "started") return AppGlobal::IsGameStart;
        return GameView(game_.Overlay()).IsOpen(window) == (state == "open");
    };
    if (!RunUntil(kUntilSeconds, holds)) Fail(Format("it has not happened after {0} s", kUntilSeconds));
}

// Takes x and y, the word world with an object's path, or a widget's name. A path may contain
// blanks, as Rest takes it whole; a name is one word, and End refuses more.
void ScriptDriver::Tap(Words& words) {
    Vec2 point;
    if (words.StartsWithNumber()) {
        point = words.Point();
    } else if (const std::string target = words.Next("what to tap"); target == "world") {
        point = GameView::CenterOfObject(words.Rest("the object's path"));
    } else {
        point = GameView(game_.Overlay()).CenterOfWidget(target);
    }
    words.End();
    Input::PushTap(point);
    DeliverInput();
}

void ScriptDriver::Drag(Words& words) {
    const Vec2 from = words.Point();
    const Vec2 to = words.Point();
    words.End();
    Input::PushPointerDown(from);
    for (int step = 1; step <= kDragSteps; ++step) {
        DeliverInput();
        // Step 3 of 12 lies a quarter of the way: from x 0 to x 120 that is 30. Step 12 lands on
        // the target itself, so the release happens without a jump.
        Input::PushPointerMove(Lerp(from, to, static_cast<float>(step) / kDragSteps));
    }
    DeliverInput();
    Input::PushPointerUp(to);
    DeliverInput();
}

void ScriptDriver::Type(Words& words) {
    Input::PushText(words.Rest("the text"));
    DeliverInput();
}

void ScriptDriver::Focus(Words& words) {
    const bool hasFocus = words.OneOf({"on", "off"}) == "on";
    words.End();
    FrameLoop::SetFocus(hasFocus);
    game_.Step();
}

void ScriptDriver::SendMessage(Words& words) {
    const bool isUi = words.OneOf({"ui", "ctrl"}) == "ui";
    const auto number = words.Number<std::uint32_t>();
    const JsonValue json = words.IsEmpty() ? JsonValue() : JsonValue::Parse(words.Rest("the parameter"));
    const auto send = [&](auto id) {
        // Made outside CatchAndLog, so JSON that does not fit fails the script line, while an
        // exception from Send is left to CatchAndLog.
        const Payload parameter = MessageParameter(id, json);
        CatchAndLog([&] { Send(id, parameter); });  // As the frame loop would.
    };
    isUi ? send(static_cast<UICtrlMsg>(number)) : send(static_cast<CtrlMsg>(number));
}

void ScriptDriver::Set(Words& words) {
    const std::string key = words.Next("the save key");
    // The value is JSON, so a text needs its quotes.
    const JsonValue value = JsonValue::Parse(words.Rest("the value"));
    if (!PreferencesMgr::Instance().HasRecord()) Fail("there is no save before the login");
    PreferencesMgr::Instance().SetKey(key, value);
}

void ScriptDriver::Shot(Words& words) {
    Display::Instance().SavePng(words.Rest("the file's name"));
}

void ScriptDriver::Dump(Words& words) {
    words.End();
    // std::endl flushes, so a program that reads this output need not wait for a full buffer.
    output_ << GameView(game_.Overlay()).Dump().Text() << std::endl;
}

void ScriptDriver::Quit(Words& words) {
    words.End();
    FrameLoop::RequestQuit();
}

}  // namespace Desktop
