// What the two real-money shops share.
#pragma once

#include "game/data/MoneyRequests.h"
#include "game/data/Tables.h"
#include "game/economy/CommonGlobal.h"
#include "net/messages/ReportMessages.h"
#include "platform/ChannelCtrls.h"
#include "platform/ChannelMgr.h"
#include "runtime/base/Format.h"

namespace ProjectApp {

// In the player's currency.
inline std::string PriceText(const InAppVO& product) {
    const CommonGlobal& global = CommonGlobal::Instance();
    return Format("{0} {1:f2}", global.Symol(), global.UseRate() * product.cost);
}

inline void StartPurchase(const InAppVO& product, const std::string& statistic) {
    InAppCtrl::Instance().InAppBuy(product.productId);
    ChannelMgr::Instance().SendStatisticEvent(statistic);
}

// A refusal hands out nothing, whatever product it names, and nor does a copy of an answer that has handed it out.
inline bool HandsOut(const S2C_consume_IAP_item& reply, const InAppVO& product) {
    return reply.err.empty() && reply.data && reply.data->productId == product.productId &&
           MoneyRequests::Instance().IsFirstAnswer(reply);
}

}  // namespace ProjectApp
