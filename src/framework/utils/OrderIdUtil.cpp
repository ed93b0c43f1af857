/*
 * Builds identifiers from a prefix plus either a counter and the time, or a random number.
 */
#include "framework/utils/OrderIdUtil.h"

#include "framework/core/DateTimeMgr.h"
#include "runtime/base/Format.h"
#include "runtime/base/Random.h"

namespace Corvel {
namespace {

constexpr int kLastCount = 1000;

struct TimeIdCounter {
    int m_timeAcc = 0;
};

}  // namespace

std::string OrderIdUtil::GenerateTimeId(const std::string& pre) {
    int& count = Static<TimeIdCounter>().m_timeAcc;
    // Runs from 1 to 1000, then 0, which tells apart identifiers made within the same second.
    count = count == kLastCount ? 0 : count + 1;
    return Format("{0}{1}_{2}", pre, count, DateTimeMgr::GetCurrDateTime().ToString("yyyyMMddHHmmss"));
}

std::string OrderIdUtil::GenerateGuid(const std::string& pre) {
    return pre + std::to_string(static_cast<std::int32_t>(Random::Source().Next()));
}

}  // namespace Corvel
