#include "game/data/Preferences.h"

namespace ProjectApp {
namespace {

// No rule checks a list's elements, so a null among the records is dropped as it comes in.
template <class Record>
void DropNulls(std::optional<RecordList<Record>>& records) {
    if (!records) return;
    std::erase(*records, nullptr);
    for ([[maybe_unused]] const auto& record : *records) {
        if constexpr (std::is_same_v<Record, StoreData>) std::erase(record->saleList, nullptr);
        if constexpr (std::is_same_v<Record, ShopData>) std::erase(record->checkOutList, nullptr);
    }
}

template <class Other>
void DropNulls(Other&) {}

}  // namespace

void Preferences::Fields(JsonFields& visit) {
#define VISIT(key, ...) \
    visit(#key, key);   \
    if (visit.IsReading()) DropNulls(key);
    SAVE_KEYS(VISIT, VISIT, VISIT)
#undef VISIT
}

}  // namespace ProjectApp
