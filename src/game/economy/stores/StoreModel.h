// Which store the shelves are acting on.
#pragma once

#include "framework/core/modules/Module.h"
#include "game/data/SavedRecords.h"

namespace ProjectApp {

struct StoreModel : BaseModel {
    std::shared_ptr<StoreData> curStoreData;  // The one that the store window showed last; null before that.
};

}  // namespace ProjectApp
