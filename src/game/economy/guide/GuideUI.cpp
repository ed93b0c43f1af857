/*
 * Plays one guide as a chain of steps over the screen: a mask with a hole, a text and a pointing
 * hand. Opening loads the rows of the guide after the saved index and queues a step for each. A
 * step is set up by SetByInfo, then ends by a tap on the mask or by its message; both ways meet in
 * FinishProcedure, which completes the current procedure and lets the task go on. After the last
 * step the window closes and GuideBase asks for the next guide.
 */
#include "game/economy/guide/GuideUI.h"

#include "framework/core/LogUtil.h"
#include "game/data/PreferencesMgr.h"
#include "game/economy/LogicHelp.h"
#include "game/economy/ScreenPoints.h"

namespace ProjectApp {
namespace {

constexpr float kStepDelay = 0.1f;
constexpr float kDragSeconds = 1, kDragDelay = 0.5f;
constexpr Color kHoleColor{1, 1, 1, 1};
const Vec2 kFirstHoleSize(100, 100);
const Vec2 kNowhere(0, 0), kOffScreen(100000, 0);
const Vec2 kHandPutAway(10000, 0);  // While a finished step waits.

Vec2 Pair(const Floats& cell) {
    // A cell with fewer than two numbers becomes (0, 0), which for the hand means that no place
    // was given.
    return cell.size() < 2 ? kNowhere : Vec2(cell[0], cell[1]);
}

void SendIfAny(UICtrlMsg message) {
    if (message != UICtrlMsg::None) Send(message);
}

// Controls that published their place come first, then objects in the world. (0, 0, 0) stands for
// not found, so an object exactly at the origin counts as missing.
std::optional<Vec2> FindPosition(const std::string& name) {
    if (const auto control = LogicConst::dicPos.find(name); control != LogicConst::dicPos.end()) {
        return Vec2(control->second);
    }
    const Vec3 inWorld = LogicHelp::GetGuideWorldPosByName(name);
    if (inWorld == Vec3(0)) return std::nullopt;
    return WorldToUI(inWorld);
}

Vec2 PositionOf(const std::string& name) {
    const std::optional<Vec2> found = FindPosition(name);
    if (!found) LogUtil::LogError(name + " is Null");
    const Vec2 position = found.value_or(kNowhere);
    LogUtil::LogFormat("!!!({0}, {1})", position.x, position.y);
    return position;
}

}  // namespace

GuideInfo::GuideInfo(const GuidanceVO& row)
    : id(row.id),
      talkContent(row.talkContent),
      maskType(static_cast<E_MaskBtnType>(row.maskBtnType)),
      completeType(static_cast<E_CompleteType>(row.completeType)),
      startMsg(static_cast<UICtrlMsg>(row.startMsg)),
      resetMsg(static_cast<UICtrlMsg>(row.resetMsg)),
      completeMsg(static_cast<UICtrlMsg>(row.completeMsg)),
      onDragMaskPostionObj(row.onDragMaskPostionObj),
      maskPostionObj(row.maskPositionObj),
      handPosition(Pair(row.handPosition)),
      maskCirclePostion(Pair(row.maskCirclePosition)),
      maskSize(Pair(row.maskSize)),
      waitSecond(row.waitSecond),
      handPosObj(row.handPostionObj),
      whiteMask(row.needwhiteMask),
      msg2SendBegin(static_cast<UICtrlMsg>(row.msgToSendAtBegin)),
      msg2SendFinish(static_cast<UICtrlMsg>(row.msgToSendFinish)),
      worldPos(row.WorldPosObj),
      isImportant(row.isImportant) {}

std::vector<GuideInfo> GuideInfo::OfGuide(int guideIndex) {
    std::vector<GuideInfo> steps;
    for (const GuidanceVO& row : GuidanceVOModel::Instance().GetList()) {
        if (row.guideIndex == guideIndex) steps.emplace_back(row);
    }
    return steps;
}

void GuideUI::AddListener() {
    ui->com_mask->onTap.Add({this, &GuideUI::OnMaskClick});
    ui->btn_whiteMask->onTap.Add({this, &GuideUI::OnMaskClick});
}

void GuideUI::OnOpen(const Payload&) {
    // The first step begins after a delay, so the text and hand are kept out of sight until it
    // places them.
    ui->com_b1->SetVisible(false);
    ui->com_hand->SetPosition(kOffScreen);
    ui->com_mask->gh_circle->SetEllipse(kFirstHoleSize, kHoleColor);

    guideList = GuideInfo::OfGuide(PreferencesMgr::Instance().GuideIndex() + 1);
    for (const GuideInfo& step : guideList) {
        // Each step is held by reference, so guideList must not change while the task runs.
        const auto begin = [this, &step](const TaskProcedurePtr& procedure) {
            curProcedure = procedure;
            SetByInfo(step);
        };
        task.Add(kStepDelay, {this, begin});
    }
    task.Run();
}

void GuideUI::OnClose() {
    // Clearing the flag lets special guides start again; cancelling the task keeps queued steps
    // from running in a closed window.
    LogicConst::isGuiding = false;
    task.Cancel();
    curProcedure = nullptr;
    dragListeners_.StopListening();
}

// Setting up a step

void GuideUI::SetByInfo(const GuideInfo& step) {
    // Set first, because the helpers below read the step from here.
    curGuideInfo = &step;
    ui->com_b1->text_content->SetText(step.talkContent);
    ui->com_b1->SetVisible(!step.talkContent.empty());
    LogUtil::LogWarningFormat("begin:{0}", step.id);

    ui->com_mask->con_maskType->SetPage(static_cast<int>(step.maskType));
    ui->btn_whiteMask->SetVisible(step.whiteMask);
    ShapeHole(step.maskType);
    PlaceHoleAndHand();
    if (!step.worldPos.empty()) Send(UICtrlMsg::CenterScreen, LogicHelp::GetGuideWorldPosByName(step.worldPos));
    // Comes after PlaceHoleAndHand, so a named target for the hand overrides the place chosen
    // there.
    if (!step.handPosObj.empty()) PointAt(step.handPosObj);
    SendIfAny(step.msg2SendBegin);

    if (step.completeType == E_CompleteType::UICtrlMsg) {
        Listen(step.completeMsg, {this, &GuideUI::OnCompleteMsg}, Tier::Once);
    }
    // Not limited to one message, since a drag can be begun and dropped many times in a step.
    if (step.startMsg != UICtrlMsg::None) dragListeners_.Listen(step.startMsg, {this, &GuideUI::OnDragStart});
    if (step.resetMsg != UICtrlMsg::None) dragListeners_.Listen(step.resetMsg, {this, &GuideUI::OnDragReset});
}

void GuideUI::ShapeHole(E_MaskBtnType shape) {
    Graph& hole = *ui->com_mask->gh_circle;
    if (shape == E_MaskBtnType::Rect) hole.SetRect(curGuideInfo->maskSize, kHoleColor, 1);
    if (shape == E_MaskBtnType::Circle) hole.SetEllipse(curGuideInfo->maskSize, kHoleColor);
}

void GuideUI::PlaceHoleAndHand() {
    const GuideInfo& step = *curGuideInfo;
    const bool isNamed = !step.maskPostionObj.empty();
    const Vec2 hole = isNamed ? PositionOf(step.maskPostionObj) : step.maskCirclePostion;
    ui->com_mask->gh_circle->SetPosition(hole);
    // The hole must be in place by now, as the drag starts from its position.
    if (isNamed && !step.onDragMaskPostionObj.empty()) DemonstrateDrag();

    // A place given in the row wins. Otherwise the hand goes to a named hole, and off the screen
    // when the hole came from coordinates.
    const Vec2 usualHand = isNamed ? hole : kOffScreen;
    ui->com_hand->SetPosition(step.handPosition == kNowhere ? usualHand : step.handPosition);
}

void GuideUI::DemonstrateDrag() {
    const Vec2 from = ui->com_mask->gh_circle->Position(), to = PositionOf(curGuideInfo->onDragMaskPostionObj);
    // The old tween loops for ever, so it is stopped before a new one drives the hand.
    tween.Kill();
    tween = Tween::Value(from, to, kDragSeconds, {&*ui->com_hand, &Widget::SetPosition})
                .SetLoops(Tween::kForever)
                .SetDelay(kDragDelay);
}

void GuideUI::PointAt(const std::string& name) {
    const std::optional<Vec2> position = FindPosition(name);
    position ? ui->com_hand->SetPosition(*position) : LogUtil::LogError("Not Exist Postion:" + name);
}

void GuideUI::MoveHole(const std::string& name, E_MaskBtnType shape) {
    if (name.empty()) return;
    ShapeHole(shape);
    ui->com_mask->gh_circle->SetPosition(PositionOf(name));
}

void GuideUI::OnDragStart() {
    // During the drag the hole is a rectangle at the target; OnDragReset restores the row's own
    // shape and place.
    MoveHole(curGuideInfo->onDragMaskPostionObj, E_MaskBtnType::Rect);
}

void GuideUI::OnDragReset() {
    MoveHole(curGuideInfo->maskPostionObj, curGuideInfo->maskType);
}

// Ending it

void GuideUI::OnMaskClick() {
    if (curGuideInfo && curGuideInfo->completeType == E_CompleteType::ClickMask) FinishProcedure();
}

void GuideUI::OnCompleteMsg() {
    if (!curProcedure) return;
    const GuideInfo& step = *curGuideInfo;
    dragListeners_.StopListening();
    SendIfAny(step.msg2SendFinish);
    LogUtil::LogWarningFormat("finish{0}", step.id);

    tween.Kill();
    ui->com_mask->con_maskType->SetPage(static_cast<int>(E_MaskBtnType::None));
    // Taps on this mask do nothing during the wait, because OnMaskClick ends only ClickMask steps.
    ui->btn_whiteMask->SetVisible(true);
    ui->com_hand->SetPosition(kHandPutAway);
    // No wait given means two frames' time, about 0.033 seconds at 60 frames a second.
    const float wait = step.waitSecond != 0 ? step.waitSecond : 2 * Clock::DeltaTime();
    LogicHelp::DelayCall(wait, {this, &GuideUI::FinishProcedure});
}

void GuideUI::FinishProcedure() {
    // Taken, so that a second tap before the next step cannot finish this one again.
    const TaskProcedurePtr finished = std::exchange(curProcedure, nullptr);
    if (!finished) return;

    LogUtil::LogWarningFormat("finish{0}", curGuideInfo->id);
    LogicHelp::StatisticState("guide_Id", curGuideInfo->id);
    if (curGuideInfo->isImportant) {
        auto& save = PreferencesMgr::Instance();
        // An important step marks its guide as finished: while guide 3 runs the index is 2, then
        // 3, and OnSequenceGuide goes on to 4. A sequence guide without such a step would be
        // opened again.
        save.SetGuideIndex(save.GuideIndex() + 1);
        LogicHelp::StatisticState("guide_Index", save.GuideIndex());
    }
    finished->InvokeComplete();
}

void GuideUI::OnComplete() {
    CtrlCloseUI();
    LogUtil::Log("finish guide");
    Send(UICtrlMsg::GuideBase);
}

}  // namespace ProjectApp
