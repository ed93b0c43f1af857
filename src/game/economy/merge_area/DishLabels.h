// How the windows about dishes show a dish and the store that sells it.
#pragma once

#include "game/economy/LogicHelp.h"
#include "runtime/widgets/Pieces.h"
#include "runtime/widgets/Text.h"

namespace ProjectApp {

inline void ShowDish(const BagData& dish, Loader& picture) {
    picture.SetTexture(LogicHelp::GetNTexture(LogicHelp::GetCookIconPathByIdAndLv(dish.id, dish.lv)));
}

inline void ShowStore(const storeVO* store, TextField& name, Loader& icon) {
    constexpr int kIconSize = 3;
    name.SetText(store ? store->name : "");
    icon.SetTexture(store ? LogicHelp::GetNTexture(LogicHelp::GetStoreIconPath(store->iconId, kIconSize)) : nullptr);
}

}  // namespace ProjectApp
