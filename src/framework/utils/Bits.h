// Sets of bits.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Corvel {

struct BitFieldFlags {
    std::int64_t Value = 0;

    // These three give the new value.
    std::int64_t AddFlag(std::int64_t flag) { return Value |= flag; }
    std::int64_t RemoveFlag(std::int64_t flag) { return Value &= ~flag; }
    std::int64_t ModifyFlag(bool isRemove, std::int64_t flag) { return isRemove ? RemoveFlag(flag) : AddFlag(flag); }
    // Whether any of its bits is set.
    bool HasFlag(std::int64_t flag) const { return (Value & flag) != 0; }
};

// Of a fixed length; setting a bit outside it throws std::out_of_range.
class BitMask {
public:
    BitMask(size_t length, bool defaultBit) : array(length, defaultBit) {}

    void Set(size_t index, bool bit) { array.at(index) = bit; }
    void SetLast(size_t count, bool bit) {
        for (; count > 0; --count) Set(array.size() - count, bit);
    }
    bool IsAllTrue() const { return std::find(array.begin(), array.end(), false) == array.end(); }
    bool HasTrue() const { return std::find(array.begin(), array.end(), true) != array.end(); }

private:
    std::vector<bool> array;
};

}  // namespace Corvel
