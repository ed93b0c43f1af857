/*
 * Checks when a bindable value calls its listener, that a keyed cache also remembers null results,
 * and how a list queues its changes.
 */
#include "framework/core/Bindable.h"

#include "support/Testing.h"

namespace Corvel {
namespace {

using testing::ElementsAre;

TEST(BindableProperty, TellsOfRealChangesOnly) {
    std::vector<std::string> heard;
    BindableProperty<double> property(
        5, [&](double before, double after) { heard.push_back(Format("{0}>{1}", before, after)); });
    // An equal value is not reported, so "5>5" comes from UpdateCurrValue. SetValue is silent too:
    // the next report starts from 6.
    property.Change(5);
    property.UpdateCurrValue();
    property.SetValue(6);
    property.Change(NAN);
    // NaN is unequal to itself, so a plain comparison would report this one again.
    property.Change(NAN);
    EXPECT_THAT(heard, ElementsAre("5>5", "6>NaN"));
    EXPECT_EQ(BindableProperty<std::shared_ptr<int>>().ToString(), "null");
}

TEST(CompatableValues, AsksTheFactoryOncePerKeyEvenForNothing) {
    int made = 0;
    CompatableValues<int, std::shared_ptr<int>> cache([&](int key) {
        ++made;
        return key ? std::make_shared<int>(key) : nullptr;
    });
    EXPECT_EQ(cache.Get(1), cache.Get(1));
    // If null counted as "not cached yet", the factory would run three times.
    EXPECT_EQ(cache.Get(0), cache.Get(0));
    EXPECT_EQ(made, 2);
}

TEST(DelayList, AppliesRemovalsThenAdditions) {
    DelayItem a, b, c, d;
    DelayList<DelayItem*> list;
    list.assign({&a, &b, &c});
    list.DelayRemove(&b);
    list.DelayAdd(&d);
    list.DelayRemove(&d);
    EXPECT_THAT(list, ElementsAre(&a, &b, &c));

    // The second call must find the queues empty, or d would be added twice.
    list.ApplyDelayCommand();
    list.ApplyDelayCommand();
    EXPECT_THAT(list, ElementsAre(&a, &c, &d));
    list.DelayRemoveAt(0);
    EXPECT_THAT(list, ElementsAre(&c, &d));
}

}  // namespace
}  // namespace Corvel
