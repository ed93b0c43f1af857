// The rows of the tables that drive the market. Include Tables.h to look them up.
// A ratio r acts as the factor 1 + r. Columns without a remark that no rule reads stay part of the table format.
#pragma once

#include "framework/utils/ConfigTable.h"

namespace ProjectApp {

using Ints = std::vector<int>;
using Floats = std::vector<float>;
using Texts = std::vector<std::string>;
// [m, u], meaning m x 1000^u coins.
using LargeNumber = std::vector<float>;

// The features that player levels open.
enum class E_Function {
    CoinSupply,
    GuestSupply,
    SuperBuff,
    PropogandaBuff,
    OrderTrunk,
    Gashapon,
    Talent,
    ShopEntrance,
    QuickBuy,
    QuickBalance,
    CheckOut,
    UnlockCook,
};

enum class E_TalentType {
    Manager = 1,
    ATM_Profit,
    OrderTrunk_Profit,
    CustomerSpeed_Move,
    CustomerTime_Create,
    CheckOutConsume,
    OfflineProfit,
    StoreBalance,
    CheckOutSpeed,
    CheckOutProfit,
    GuestCountUp,
    MaxPromotion,
    MaxFastMerge,
    OfflineTime,
    CookAddLevel,
    CookTime,
    AutoCombine,
};

// clang-format off

// By player level.
struct playerVO : BaseVO {
    TABLE_COLUMNS(
        (float, exe),                         // Experience that fills the level.
        (float, value),                       // Google Play card for reaching it.
        (std::vector<E_Function>, function),  // Features it opens.
        (float, tapSpeed))                    // Time scale while the player taps the market.
};

// By upgrade level, from 0. Each of the three tracks ends at its last non-zero bonus.
struct idleVO : BaseVO {
    TABLE_COLUMNS(
        (float, coinValue),          // Price ratio.
        (float, clientTime),         // Shopper rate ratio.
        (float, clientSpeed),        // Service speed ratio.
        (LargeNumber, coinConsume),  // The costs of going on from this level.
        (LargeNumber, clientConsume),
        (LargeNumber, speedConsume))
};

// By level of the promotion buff.
struct propagandaVO : BaseVO {
    TABLE_COLUMNS(
        (float, buff1),      // Profit ratio.
        (float, buff2),      // Shopper rate ratio.
        (std::string, dex),  // Title.
        (int, exp))
};

// By level of the super buff.
struct superVO : BaseVO {
    TABLE_COLUMNS(
        (int, buff1),        // Dish levels.
        (float, buff2),      // Cooking speed ratio.
        (std::string, dex),  // Title.
        (int, exp))
};

// By market.
struct shopVO : BaseVO {
    TABLE_COLUMNS(
        (Ints, storeId),  // Its stores.
        (float, unlock), (int, unit), (float, developRatio), (float, customerConsume), (float, customerRatio),
        (float, foodConsume), (float, foodRatio), (float, balanceConsume), (float, balanceRatio))
};

// By market x 100 + level.
struct shopUpVO : BaseVO {
    TABLE_COLUMNS(
        (int, shopId),
        (int, shopLevel),
        (int, unlock),            // The store this level opens.
        (int, unlockLv),
        (float, consume),         // With `unit`, the large number that this level costs.
        (int, unit),
        (float, npcCreateSpeed),  // Seconds between shoppers, as the windows show it.
        (int, npcMaxCount),       // Shopper limit.
        (Ints, npcIds))
};

// By store.
struct storeVO : BaseVO {
    TABLE_COLUMNS(
        (int, type),          // It sells the dishes of this type.
        (std::string, name),
        (std::string, dexc),  // Description.
        (std::string, iconId),
        (int, level),
        (Ints, unlocks),      // Its dishes, in the order its levels open them.
        (int, shopId),
        (float, speed),       // Base buying time in seconds.
        (float, lattice),     // Factor on the cost of a shelf level.
        (float, guestRatio),  // Factor on the cost of a service level.
        (float, cookRatio), (std::string, color1), (std::string, color2), (std::string, color3),
        (std::string, statisticKey))
};

// By store.
struct newStoreVO : BaseVO {
    TABLE_COLUMNS(
        (std::string, name), (std::string, dexc), (std::string, iconId),
        (LargeNumber, shopValue),  // Base price.
        (float, shopLevelValue),   // Price ratio per store level.
        (int, shopMan),
        (float, expRatio),         // Factor on the experience a level needs.
        (float, shopTimeRatio),    // Serving time ratio.
        (Ints, unlock))            // The kinds of shopper it brings.
};

// By store level.
struct newStoreDevelopVO : BaseVO {
    TABLE_COLUMNS(
        (int, needExp),
        (int, waiterCoent))  // Waiters.
};

// By shelf level, service level or checkout level. The costs are those of reaching the level.
struct storeDevelopVO : BaseVO {
    TABLE_COLUMNS(
        (int, lattice),      // Shelf slots.
        (float, shopSpeed),  // Service speed ratio.
        (LargeNumber, latticeConsume),
        (LargeNumber, shopSpeedConsume),
        (LargeNumber, cashier))
};

// By store. Element n - 1 is the cost of going on from waiter level n.
struct upWaiterVO : BaseVO {
    TABLE_COLUMNS((Floats, cost))
};

// By store. Element n - 1 is the cost of going on from store level n.
struct foodLevelVO : BaseVO {
    TABLE_COLUMNS((Ints, cost))
};

// By dish.
struct foodVO : BaseVO {
    TABLE_COLUMNS(
        (int, resId),           // Picture number.
        (int, type),
        (float, makeDuration),  // Seconds to cook one in the merge area.
        (float, price),
        (float, sellPrice),     // At level 1.
        (float, addPrice),      // Per further level.
        (int, maxLv),           // Highest merge level.
        (int, addOutput),       // Dishes per batch, per further level.
        (int, strengthOutput),  // Dishes per batch, per strength level.
        (int, levelMax),        // Store levels spent on it.
        (float, productSpeed),  // Seconds per batch at level 1.
        (int, outputNum),       // Dishes per batch at level 1.
        (float, addTime),       // Seconds per batch, per further level.
        (std::string, name), (std::string, dexc), (float, sellPriceRatio))
};

// By checkout, in opening order.
struct CheckoutVO : BaseVO {
    TABLE_COLUMNS(
        (LargeNumber, unlock),  // The cost of opening it.
        (float, initialSped),   // Seconds per shopper at level 0.
        (float, upSped),        // Speed ratio per level.
        (int, levelMax),
        (float, upRatio))       // Factor on the cost of a level.
};

struct TalentVO : BaseVO {
    TABLE_COLUMNS(
        (std::string, txt),  // Name.
        (int, icon),
        (std::string, dex),  // Label of its effect.
        (int, param),        // A manager's store, or the effect of a one-level talent.
        (E_TalentType, type),
        (Floats, value),     // Ratios at level 0, one per effect.
        (Floats, upValue),   // Added per level.
        (int, maxLv),
        (bool, isLevel),     // Has levels, rather than being owned or not.
        (float, consume),    // Priced by the column talent1 if 1, talent2 if 2, else talent3.
        (bool, isGashapon))  // Comes from the egg machine.
};

// Diamond costs, as negative numbers: by the next talent level, or by the day's next egg.
struct consumeVO : BaseVO {
    TABLE_COLUMNS((int, talent1), (int, talent2), (int, talent3), (int, gashapon))
};

// By egg number: the talents it may hold.
struct jackpotVO : BaseVO {
    TABLE_COLUMNS((Ints, jackpot))
};

struct InAppVO : BaseVO {
    static constexpr int kManager = 1;
    static constexpr int kDiamondPack = 2;

    TABLE_COLUMNS(
        (int, type),
        (int, iconIndex),
        (float, cost),   // US dollars.
        (float, value),  // Diamonds.
        (std::string, productId))
};

// By kind of shopper.
struct customerVO : BaseVO {
    TABLE_COLUMNS(
        (int, modelId),
        (float, zoom),
        (Ints, typeNumber),
        (Ints, number),          // The dish counts it may ask for.
        (float, moveSpeed),      // World units per second.
        (float, rotationSpeed),
        (float, patienceTime),   // Seconds it waits for a missing dish.
        (float, purchase),       // Base seconds at a store.
        (int, shopExp),          // Store experience for serving it.
        (int, userExp),          // Player experience for its payment.
        (float, generate),       // Its weight among the unlocked kinds.
        (float, customerTime))   // Seconds taken off its checkout time.
};

// By market x 100 + level.
struct MarketModelVO : BaseVO {
    TABLE_COLUMNS(
        (std::string, market),
        (Texts, counters),  // "storeId_n", where n is a CounterPeople row.
        (std::string, checkout),
        (int, checkoutMax))
};

// By counter model level: its work places.
struct CounterPeopleVO : BaseVO {
    TABLE_COLUMNS((int, peopleCount))
};

struct nameVO : BaseVO {
    TABLE_COLUMNS((std::string, name))
};

// clang-format on

}  // namespace ProjectApp
