// The lines that tell what a talent does at its present level: three for a manager, and one for any other.
#pragma once

#include "game/data/StaticSettings.h"
#include "game/economy/LogicHelp.h"
#include "runtime/base/Format.h"
#include "runtime/widgets/Widgets.h"

namespace ProjectApp {

// Line is the binding class of the list's cells.
template <class Line>
void ShowTalentEffects(const TalentVO& talent, List& list) {
    constexpr int kManagerEffects = 3;
    const Texts labels = talent.type == E_TalentType::Manager ? CommonVOStatic::talentDesc : Texts{talent.dex};
    list.itemRenderer = [labels, &talent](int effect, Container& cell) {
        auto& line = dynamic_cast<Line&>(cell);
        const float ratio = LogicHelp::GetTalentRatio(talent.type, talent.param, effect);
        line.text_talentDesc->SetText(labels[effect]);
        line.text_percent->SetText(Format("{0:f0}%", ratio * 100));
    };
    list.SetItemCount(std::min<int>(labels.size(), kManagerEffects));
}

}  // namespace ProjectApp
