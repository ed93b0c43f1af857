/*
 * Checks the pools for plain objects, lists, scene objects and wrappers around scene objects. The
 * scene tests share a fixture in which a counting loader supplies templates, released instances
 * wait under one root and active ones stand under another. Hooks append letters to a string, so
 * one comparison proves both their order and their number.
 */
#include "framework/core/GObjectPool.h"
#include "framework/core/ObjectPool.h"
#include "framework/engine/AssetLoader.h"
#include "support/Testing.h"

namespace Corvel {
namespace {

TEST(ObjectPool, ReusesTheLatestAndNeverHandsOneOutTwice) {
    std::string hooks;
    ObjectPool<int> pool([&] { hooks += 'n'; }, [&] { hooks += 'g'; }, [&] { hooks += 'r'; });
    const auto first = pool.Get();
    const auto second = pool.Get();
    Testing::LogCapture log;
    pool.Release(first);
    pool.Release(second);
    // The repeated release logs one error and runs no hook, which is why the string below has only
    // two r's.
    pool.Release(second);
    EXPECT_EQ(log.errors.size(), 1u);
    // The object released last comes back first.
    EXPECT_EQ(pool.Get(), second);
    EXPECT_EQ(pool.Get(), first);
    EXPECT_EQ(hooks, "ngngrrgg");
    EXPECT_EQ(pool.CountActive(), 2);
}

TEST(ListPool, AReleasedListComesBackEmpty) {
    const auto list = ListPool<int>::Get();
    list->assign(5, 1);
    ListPool<int>::Release(list);
    // The test still holds the list, so equal pointers prove reuse rather than a new list.
    EXPECT_EQ(ListPool<int>::Get(), list);
    EXPECT_TRUE(list->empty());
}

class ScenePoolTest : public testing::Test {
protected:
    // Makes a template for any path but "missing".
    struct Loader : AssetLoader {
        AssetPtr Fetch(const std::string& path, AssetReader) override {
            // Counts the fetches, to show that a path is loaded once however many instances it
            // yields.
            ++loads;
            return path == "missing" ? nullptr : std::make_shared<SceneTemplate>(SceneObject::CreateTemplate(path));
        }
        int loads = 0;
    };

    void SetUp() override {
        pools_.InitRoot(&parked_, &stage_);
        pools_.InitLoader(loader_);
    }

    SceneObject& parked_ = SceneObject::Create("parked");
    SceneObject& stage_ = SceneObject::Create("stage");
    // Declared before pools_, so it is destroyed after them.
    Loader loader_;
    GObjectsPool pools_;
};

TEST_F(ScenePoolTest, InstancesReturnToThePoolOfTheirPath) {
    SceneObject* van = pools_.Get("van");
    EXPECT_NE(pools_.Get("van"), van);
    pools_.Get("car");
    EXPECT_EQ(loader_.loads, 2);

    // Neither release is accepted: the stage came from no pool, and van belongs to the path "van",
    // not "car".
    pools_.Release(&stage_);
    pools_.Release("car", van);
    EXPECT_EQ(pools_.CountInactive(), 0);
    pools_.Release(van);
    EXPECT_EQ(van->Path(), "parked/van(Clone)");
    EXPECT_FALSE(van->IsActiveSelf());

    EXPECT_EQ(pools_.Get("van"), van);
    EXPECT_EQ(van->Path(), "stage/van(Clone)");
    EXPECT_TRUE(van->IsActiveInScene());
    EXPECT_EQ(pools_.Get("missing"), nullptr);
}

TEST_F(ScenePoolTest, ClearingAPathDestroysItsInstancesAndTakesNewHooks) {
    const Handle<SceneObject> van = pools_.Get("van");
    int made = 0;
    pools_.InitCallBack([&] { ++made; }, {}, {});
    pools_.Get("van");
    // The pool for "van" already existed when the hooks were set, so it goes on without them until
    // ClearPool drops it.
    EXPECT_EQ(made, 0);

    pools_.ClearPool("van");
    // Destroyed objects are gone only after a frame has run, so the handle is checked after this.
    Testing::RunFrames();
    EXPECT_FALSE(van);
    pools_.Get("van");
    EXPECT_EQ(made, 1);
}

TEST_F(ScenePoolTest, ADestroyedInstanceIsNotHandedOutAgain) {
    GObjectPool pool;
    pool.Init(&SceneObject::Create("original", &stage_), nullptr, nullptr);
    // Declarators are evaluated from left to right, so the instances are made in the order of
    // their names.
    const Handle<SceneObject> doomed = pool.Get(), kept = pool.Get(), free = pool.Get();
    pool.ReleaseAll();
    doomed->Destroy();
    EXPECT_EQ(pool.Get(), kept.Get());
    // With no roots given, an instance stays under the parent of its original.
    EXPECT_EQ(kept->Parent(), &stage_);

    pool.ClearNotActive();
    Testing::RunFrames();
    EXPECT_FALSE(free);
    // Only kept still counts: doomed was destroyed from outside and free was dropped while
    // inactive.
    EXPECT_EQ(pool.CountAll(), 1);
}

TEST_F(ScenePoolTest, WrappersHearOfEachStep) {
    struct Wrapper : ReusbleUObject {
        void OnNew() override { hooks += 'n'; }
        void OnGet() override { hooks += 'g'; }
        void OnRelease() override { hooks += 'r'; }
        void OnDispose() override { hooks += 'd'; }
        std::string hooks;
    };
    UObjectPool<Wrapper> pool(SceneObject::Create("original"), &parked_, &stage_);
    Wrapper* wrapper = pool.Get();
    const Handle<SceneObject> instance = wrapper->sceneObject;
    pool.ReleaseAll();
    EXPECT_EQ(instance->Parent(), &parked_);
    EXPECT_EQ(pool.Get(), wrapper);

    // This makes a second wrapper, since the first is in use. It stays active, hence the count of
    // 1 below.
    pool.Get();
    pool.Release(wrapper);
    pool.ClearNotActive();
    // New and get, release by ReleaseAll, get, release, then dispose by ClearNotActive.
    EXPECT_EQ(wrapper->hooks, "ngrgrd");
    EXPECT_EQ(pool.CountActive(), 1);
    pool.Dispose();
    Testing::RunFrames();
    EXPECT_FALSE(instance);
    // Dispose also destroys the instance that was never released.
    EXPECT_EQ(stage_.ChildCount(), 0);
}

}  // namespace
}  // namespace Corvel
