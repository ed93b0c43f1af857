/*
 * Pins down the exact behaviour of the basic types: delegates and handles, payloads, number
 * formatting, JSON and random numbers. Most tests compare a small input with a result written out
 * in full, so a change in rounding, key order or conversion shows at once. The JSON tests read
 * into Record and Inner, declared here, and also compare the parser with the JSON library itself.
 */
#include "runtime/base/Delegate.h"
#include "runtime/base/Format.h"
#include "runtime/base/Json.h"
#include "runtime/base/Payload.h"
#include "runtime/base/Random.h"
#include "support/Testing.h"

namespace Runtime {
namespace {

// Being Tracked is what lets a Handle or a delegate notice that the object has been freed.
struct Counter : Tracked {
    int total = 0;
    void Add(int amount) { total += amount; }
    void Bump() { ++total; }
};

TEST(Delegate, EqualsTheSameMethodOnTheSameObjectOrItsOwnCopy) {
    using Callback = Delegate<void(int)>;
    Counter a, b;
    EXPECT_EQ(Callback(&a, &Counter::Add), Callback(&a, &Counter::Add));
    EXPECT_NE(Callback(&a, &Counter::Add), Callback(&b, &Counter::Add));
    EXPECT_NE(Callback(&a, &Counter::Add), Callback(&a, &Counter::Bump));

    const auto lambda = [] {};
    // Each delegate made from a lambda holds its own copy, and two copies cannot be compared, so
    // only a copy of the same delegate is equal to it.
    const Callback first = lambda;
    EXPECT_EQ(first, Callback(first));
    EXPECT_NE(first, Callback(lambda));
}

TEST(Delegate, DoesNothingOnceItsOwnerIsFreed) {
    auto counter = std::make_unique<Counter>();
    const Handle<Counter> handle = *counter;
    int calls = 0;
    // The lambda takes fewer arguments than the delegate passes; the bool is dropped.
    const Delegate<int(int, bool)> lambda{counter.get(), [&](int amount) { return calls += amount; }};
    const Action method{counter.get(), &Counter::Bump};
    EXPECT_EQ(lambda(2, true), 2);

    counter.reset();
    // With the owner gone neither delegate runs its target: the count stays at 2 and the call
    // gives the zero of its return type. A handle, in contrast, throws when it is used.
    method();
    EXPECT_EQ(lambda(2, true), 0);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(handle);
    EXPECT_THROW(handle->Bump(), std::logic_error);
}

TEST(Delegate, SurvivesBeingOverwrittenByItsOwnCall) {
    std::string seen;
    Action action;
    // Assigning nullptr drops the lambda while it is still running, yet it reads its captured text
    // afterwards. Forty letters are too many to be stored inside a typical string object, so a
    // text freed too early would be likely to show.
    action = [&, text = std::string(40, 'x')] {
        action = nullptr;
        seen = text;
    };
    action();
    EXPECT_EQ(seen, std::string(40, 'x'));
}

TEST(Payload, ChecksItsReads) {
    EXPECT_TRUE(Payload().IsEmpty());
    // Text is not read as a number, nor a number as a bool. Numbers do convert among themselves,
    // and one too large for an int becomes the largest int. GetOr gives its fallback for a value
    // of the wrong kind.
    EXPECT_THROW(Payload().Get<int>(), PayloadError);
    EXPECT_THROW(Payload("7").Get<int>(), PayloadError);
    EXPECT_THROW(Payload(1).Get<bool>(), PayloadError);
    EXPECT_EQ(Payload("seven").Get<std::string>(), "seven");
    EXPECT_EQ(Payload(7).Get<float>(), 7.f);
    EXPECT_EQ(Payload(1e30).Get<int>(), INT32_MAX);
    EXPECT_EQ(Payload(true).GetOr<std::string>("none"), "none");
}

TEST(Format, WritesNumbersWithoutALocaleAndRoundsHalvesAway) {
    // Halves are judged on the shortest decimal form of a number, not on its binary value: 1.005f
    // is stored as slightly less than 1.005 and still gives 1.01. A negative number that rounds to
    // zero loses its sign.
    const std::pair<std::string, std::string> cases[] = {
        {ToText(0.125, "f2"), "0.13"},
        {ToText(-2.5, "f0"), "-3"},
        {ToText(1.005f, "f2"), "1.01"},
        {ToText(99.995, "F2"), "100.00"},
        {ToText(-0.001, "f2"), "0.00"},
        {ToText(0.005, "f2"), "0.01"},
        {ToText(7, "00"), "07"},
        {ToText(-123, "00"), "-123"},
        {ToText(0, "f1"), "0.0"},
        {ToText(1.5, "0.##"), "1.5"},
        {ToText(2.0, "0.##"), "2"},
        {ToText(1234567, "n0"), "1,234,567"},
        {ToText(10, "x2"), "0a"},
        {ToText(0.1f + 0.6f), "0.7"},
        {ToText(0.0), "0"},
        {ToText(100.0), "100"},
        {ToText(1.5e15), "1.5E+15"},
        {ToText(0.00001), "1E-05"},
        {ToText(true), "True"},
        {Format("{1}-{0:00} {{x}} {2}", 5, "a"), "a-05 {x} {2}"},
    };
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

struct Inner {
    float ratio = 0;
    JSON_FIELDS(ratio)
};

// Has one field for each case of interest: a plain value with a default, an optional list, a
// pointer that may be null, and a map that keeps the order of its keys.
struct Record {
    int id = 3;
    std::optional<std::vector<int>> list;
    std::shared_ptr<Inner> inner;
    OrderedMap<int, std::string> names;
    JSON_FIELDS(id, list, inner, names)
};

TEST(Json, KeepsOrderNullsAndShortFloats) {
    EXPECT_EQ(ToJsonText(Record()), R"({"id":3,"list":null,"inner":null,"names":{}})");
    // The unknown "x" is skipped and the absent id keeps its default of 3. Fields are written in
    // the order they are declared, but the names keep the order in which they were read.
    const auto record = FromJsonText<Record>(R"({"x":1,"names":{"9":"a","2":"b"},"inner":{"ratio":0.1},"list":[]})");
    EXPECT_EQ(ToJsonText(record), R"({"id":3,"list":[],"inner":{"ratio":0.1},"names":{"9":"a","2":"b"}})");
}

TEST(Json, RefusesWhatDoesNotFit) {
    // Nesting this deep has to end in a JsonError, not in a stack overflow.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // Among these, 3000000000 is above the int limit of 2147483647, 1e999 is too large for a
    // double and 1e60 for a float.
    for (const std::string text : {"", "{", "[]", R"({"id":"x"})", R"({"id":3000000000})", R"({"id":1e999})",
                                   R"({"list":{}})", R"({"inner":{"ratio":1e60}})", deep.c_str()}) {
        EXPECT_THROW(FromJsonText<Record>(text), JsonError) << text.substr(0, 40);
    }
}

TEST(Json, ParsesAsTheLibraryDoesWithARepeatedKeyInItsFirstPlace) {
    // In the first text "b" comes twice: it stays ahead of "a" but takes the later value,
    // {"x":true}. The long object repeats keys after many others.
    for (const char* text : {R"({"b":1,"a":[1,{"c":null}],"b":{"x":true},"a":"z"})", R"([{"k":1,"k":2},-3,1.5e3])",
                             R"({"a":1,"b":2,"c":3,"d":4,"e":5,"f":6,"g":7,"h":8,"i":9,"j":10,"k":11,"l":12,"m":13,
                             "n":14,"o":15,"p":16,"q":17,"a":18,"q":19,"r":{"p":[]},"r":{}})",
                             "18446744073709551615", R"("\u00e9")"}) {
        EXPECT_EQ(JsonValue::Parse(text).Tree(), Json::parse(text)) << text;
        EXPECT_EQ(JsonValue::Parse(text).Text(), Json::parse(text).dump()) << text;
    }
}

// A hostile peer's record of many keys is read in time that grows with its size alone.
TEST(Json, ReadsARecordOfManyKeys) {
    constexpr int kKeys = 200000;
    std::string text = R"({"id":7,"names":{)";
    // The keys run down from 200000 to 1, and then 1 comes again. The size therefore stays 200000,
    // the first key is the largest, and key 1 has the later value.
    for (int key = 0; key < kKeys; ++key) text += '"' + std::to_string(kKeys - key) + R"(":"n",)";
    text += R"("1":"again"},)";
    for (int key = 0; key < kKeys; ++key) text += R"("unknown)" + std::to_string(key) + R"(":[],)";
    // "id" was matched exactly at the start, so this one is ignored and the id is 7. The last
    // check cuts the exact "id" out, and then "ID" is accepted and gives 8.
    text += R"("ID":8})";

    const auto record = FromJsonText<Record>(text);
    EXPECT_EQ(record.id, 7);
    ASSERT_EQ(record.names.size(), kKeys);
    EXPECT_EQ(record.names.begin()->first, kKeys);
    EXPECT_EQ(record.names.GetOr(1), "again");
    EXPECT_EQ(JsonValue::From(record).Tree()["names"].size(), kKeys);
    // Past the exact name, a name that differs in case.
    EXPECT_EQ(FromJsonText<Record>(text.substr(0, text.find(R"("id")")) + text.substr(text.find(R"("names")"))).id, 8);
}

TEST(Random, RepeatsWithItsSeedAndStaysInRange) {
    RandomSource a(5), b(5);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        const int value = a.Range(-1, 3);
        EXPECT_EQ(value, b.Range(-1, 3));
        seen.insert(value);
    }
    // The upper bound is left out: Range(-1, 3) gives -1 to 2. The seed is fixed, so 200 draws
    // either reach all four values in every run or in none.
    EXPECT_THAT(seen, testing::ElementsAre(-1, 0, 1, 2));
}

}  // namespace
}  // namespace Runtime
