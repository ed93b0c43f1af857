// The guide's overlay, which leads through the steps of one guide: the one after the saved guide index.
#pragma once

#include "framework/core/TaskSequence.h"
#include "framework/core/ui/BaseUI.h"
#include "runtime/tween/Tween.h"
#include "ui_bindings/G017_beginnerGuide.h"

namespace ProjectApp {

struct GuidanceVO;

// Also the pages of the mask.
enum class E_MaskBtnType { None, Mask, Circle, Rect };
enum class E_CompleteType { ClickMask, UICtrlMsg };

// One step. Positions are on the screen; a name is a key of LogicConst::dicPos or a point of the world.
struct GuideInfo {
    explicit GuideInfo(const GuidanceVO& row);
    // The steps of that guide, in order.
    static std::vector<GuideInfo> OfGuide(int guideIndex);

    int id;
    std::string talkContent;
    E_MaskBtnType maskType;
    E_CompleteType completeType;
    UICtrlMsg startMsg, resetMsg;  // Move the hole to the end of a drag, and back.
    UICtrlMsg completeMsg;
    std::string onDragMaskPostionObj, maskPostionObj;
    Vec2 handPosition, maskCirclePostion, maskSize;
    int waitSecond;  // After `completeMsg`.
    std::string handPosObj;
    bool whiteMask;  // Nothing beneath takes taps, not even through the hole.
    UICtrlMsg msg2SendBegin, msg2SendFinish;
    std::string worldPos;  // The view centres on it.
    bool isImportant;      // Finishing it advances the saved guide index.
};

class GuideUI : public BoundUI<UI::G017_beginnerGuide::com_beginnerGuide> {
    void SetUIInfo(UIInfo& info) override { info.layerType = UILayerType::Loading; }
    void AddListener() override;
    void OnOpen(const Payload&) override;
    void OnClose() override;

    void SetByInfo(const GuideInfo& step);
    void ShapeHole(E_MaskBtnType shape);
    void PlaceHoleAndHand();
    void DemonstrateDrag();
    void PointAt(const std::string& name);
    void MoveHole(const std::string& name, E_MaskBtnType shape);
    void OnDragStart();
    void OnDragReset();

    void OnMaskClick();
    void OnCompleteMsg();
    void FinishProcedure();
    void OnComplete();

    TaskSequence task{{this, &GuideUI::OnComplete}};
    std::vector<GuideInfo> guideList;
    const GuideInfo* curGuideInfo = nullptr;
    TaskProcedurePtr curProcedure;  // Null between steps.
    Subscriber dragListeners_;
    Tween tween;  // The hand's drag.
};

}  // namespace ProjectApp
