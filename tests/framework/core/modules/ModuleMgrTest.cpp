/*
 * Checks the life of modules, from registration through reset to disposal, and with it the local
 * storage of models and a reference counter. The modules trace their hooks, so a hook that runs
 * twice or not at all shows in the trace.
 */
#include "framework/core/modules/ModuleMgr.h"

#include "framework/core/Trace.h"
#include "framework/core/app/App.h"
#include "framework/core/modules/Entities.h"
#include "runtime/io/SettingsStore.h"

namespace Corvel {

using namespace Testing;

namespace ModuleTest {

struct PurseModel : BaseModel {
    void AddListener() override { Listen(ModelMsg::Database_UpdateUSD, Tracing("heard")); }
    void OnInit() override { Trace("init"); }
    void OnDispose() override { Trace("dispose"); }
};

struct SwitchedOffCtrl : BaseCtrl {
    // Being switched off suppresses both hooks below: neither "listen" nor "dispose" appears in
    // the traces of the test.
    bool IsSwitchedOn() const override { return false; }
    void AddListener() override { Trace("listen"); }
    void OnDispose() override { Trace("dispose"); }
};

TEST(ModuleMgr, AResetModelListensOnceAndADisposedOneNotAtAll) {
    ModuleMgr::Instance().Register<PurseModel, SwitchedOffCtrl>();
    // The reset disposes and initialises the same model again. The first subscription must go on
    // the way, or the message would be heard twice.
    ModuleMgr::Instance().ResetModel("PurseModel");
    Send(ModelMsg::Database_UpdateUSD);
    EXPECT_EQ(TakeTrace(), "init dispose init heard");

    const Handle<PurseModel> model = GetModel<PurseModel>();
    ModuleMgr::Instance().DisposeAllModule();
    Send(ModelMsg::Database_UpdateUSD);
    EXPECT_EQ(TakeTrace(), "dispose");
    // Disposal detaches the model at once, but the object itself lives until the next frame, so a
    // handle still resolves here.
    EXPECT_TRUE(model);
    RunFrames();
    EXPECT_FALSE(model);
}

TEST(ModuleMgr, AnUnknownModuleIsLoggedAndCannotBeReachedThrough) {
    LogCapture log;
    EXPECT_FALSE(GetCtrl<SwitchedOffCtrl>());
    // The lookup yields an empty handle, and it is the arrow on that handle that throws.
    EXPECT_THROW(GetModel<PurseModel>()->Reset(), std::logic_error);
    EXPECT_THAT(log.errors, testing::ElementsAre("[ModuleManager]No Have This Ctrl SwitchedOffCtrl",
                                                 "[ModuleManager]No Have This Model PurseModel"));
}

TEST(BaseModel, KeepsItsLocalStorageForEachUser) {
    ModuleMgr::Instance().Register<PurseModel>();
    PurseModel& model = *GetModel<PurseModel>();
    App::UserInfo = UserInfo{"42"};
    EXPECT_EQ(model.ReadLocalStorage<std::vector<int>>(), std::nullopt);
    // The model keeps the user id from its first storage access: the key written below still ends
    // in 42 though the user info is gone.
    App::UserInfo.reset();

    model.WriteLocalStorage(std::vector{1, 2});
    EXPECT_EQ(SettingsStore::Instance().GetString("M_PurseModel_42"), "[1,2]");
    EXPECT_EQ(model.ReadLocalStorage<std::vector<int>>(), (std::vector{1, 2}));
    model.DeleteLocalStorage();
    EXPECT_FALSE(model.HasLocalStorage());
}

TEST(RefCounter, TellsOnlyWhenTheLastReferenceGoes) {
    struct Counted : RefCounter {
        void OnNullRef() override { Trace("null"); }
    } counted;
    counted.Retain();
    counted.Retain();
    // Two references, three releases: the second brings the count to zero and tells, the third
    // must stay silent.
    for (int i = 0; i < 3; ++i) counted.Release();
    EXPECT_EQ(TakeTrace(), "null");
}

}  // namespace ModuleTest
}  // namespace Corvel
