// The game's speed: `build/pexa-bench`, which takes Google Benchmark's options. docs/speed.md has the budgets.
// Times are per frame. The CPU column counts every thread of the process, the software renderer's among them.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iostream>

#include "desktop/ScriptDriver.h"
#include "game/data/PreferencesMgr.h"
#include "game/world/GpMgr.h"
#include "game/world/ShopPeople.h"
#include "runtime/base/Format.h"
#include "runtime/base/Log.h"
#include "runtime/render/Display.h"

namespace {

using namespace GamePlay;

// Frames in one game second. kUpdateFrames and kSettleFrames are built from it, so both stay whole
// minutes or seconds of game time if it changes.
constexpr int kFrameRate = 60;
// One minute of game time, 60 * 60 = 3600 frames, as the fixed iteration count of a scenario that
// does not draw.
constexpr int kUpdateFrames = 60 * kFrameRate;
constexpr int kDrawnFrames = 240;
constexpr int kSettleFrames = 45 * kFrameRate;
constexpr int kHighCustomerLevel = 100;

enum class Size { New, Full };

// The second number in statm counts resident pages, so it is multiplied by the page size: 25600
// pages of 4096 bytes make 100 MB.
double ResidentMegabytes() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<double>(resident * sysconf(_SC_PAGESIZE)) / (1 << 20);
}

// The name holds the process id. A Market is built after the fork, so the two children get
// different folders and each removes its own.
struct ScratchFolder {
    const std::filesystem::path path = std::filesystem::temp_directory_path() / Format("pexa-bench-{0}", getpid());
    ~ScratchFolder() { std::filesystem::remove_all(path); }
};

// A headless game on a new save.
class Market {
public:
    // Login must come first, as the save that the lines below write to has no record until then. A
    // full market is saved before the game is run on to its start. The loop gives up after 2701
    // steps.
    explicit Market(Size size) {
        for (int frame = 0; !PreferencesMgr::Instance().HasRecord(); ++frame) {
            if (frame > kSettleFrames) throw std::runtime_error("The game did not log in");
            game_.Step();
        }
        Run("set privacyState 2");
        if (size == Size::Full) SaveFullMarket();
        Run("until started");
    }

    void Run(const std::string& line) { driver_.RunLine(line); }
    static int Shoppers() { return static_cast<int>(World().shopPeoples.size()); }

    // Lets the market run until it has that many shoppers, and keeps it so; with none given they come by themselves.
    void Settle(std::optional<int> crowd) {
        // Step reads crowd_, so it must be set before the loop. All 2700 frames run even when the
        // crowd is complete sooner.
        crowd_ = crowd;
        World().shopPeopleSys->OnMaxCountUpLv();
        for (int frame = 0; frame < kSettleFrames; ++frame) Step();
    }

    // Both Settle and the timed loop go through here, so a crowd is topped up during the
    // measurement too.
    void Step() {
        if (crowd_) {
            World().shopPeopleSys->maxCount = -1;
            // At most one shopper joins in four frames, so 200 take about 800 of the 2700 settling
            // frames. This adds shoppers but sends none away: a crowd above the target shrinks
            // only as shoppers leave.
            if (Shoppers() < *crowd_ && Clock::FrameCount() % 4 == 0) World().shopPeopleSys->CreatePeople();
        }
        game_.Step();
    }

private:
    static GpWorld& World() { return *GpMgr::Instance().world; }

    // Every store with all its waiters, every checkout, and every kind of shopper.
    void SaveFullMarket() {
        // The last row of the shop upgrades supplies the shop's id, its level and the kinds of
        // customer to unlock.
        const shopUpVO& top = *shopUpVOModel::Instance().GetLastVO();
        RecordList<StoreData> stores;
        for (const storeVO& row : storeVOModel::Instance().GetList()) {
            // The list and this variable share one record, so the id and level set below end up in
            // the list.
            const auto store = stores.emplace_back(std::make_shared<StoreData>());
            store->id = row.id;
            while (!store->IsMaxLevel()) ++store->lv;
        }
        const auto shop = std::make_shared<ShopData>();
        shop->id = top.shopId;
        shop->lv = top.shopLevel;
        for (const CheckoutVO& row : CheckoutVOModel::Instance().GetList()) {
            const auto checkout = shop->checkOutList.emplace_back(std::make_shared<CheckOutData>());
            checkout->id = row.id;
            checkout->lv = 1;
        }

        Run("set storeList " + ToJsonText(stores));
        Run("set shopList " + ToJsonText(RecordList<ShopData>{shop}));
        Run("set customerUnlockList " + ToJsonText(top.npcIds));
        Run(Format("set curShopId {0}", top.shopId));
        Run(Format("set maxShopId {0}", top.shopId));
        Run(Format("set customerLv {0}", kHighCustomerLevel));
        PreferencesMgr::Instance().preferences->level = 20;  // Directly, or a window would celebrate it.
    }

    // Declared before the game so that it is destroyed after it: the folder must outlast the game
    // that keeps its files there.
    ScratchFolder folder_;
    // A fixed seed and start time give each run the same random numbers and clock to begin with.
    Desktop::DesktopGame game_{{.data = folder_.path, .headless = true, .seed = 1, .now = 1772452800}};
    Desktop::ScriptDriver driver_{game_, std::cout};
    std::optional<int> crowd_;
};

struct Scenario {
    const char* name;
    Size size;
    std::optional<int> crowd;
    bool draws;
};

// Scenarios of one size share a market and are registered in this order. Crowds therefore rise,
// 50, 100, 200, since Step cannot shrink one.
const Scenario kScenarios[] = {
    {"Headless/new_market", Size::New, {}, false},      {"Headless/full_market", Size::Full, {}, false},
    {"Update/50_shoppers", Size::Full, 50, false},      {"Update/100_shoppers", Size::Full, 100, false},
    {"Update/200_shoppers", Size::Full, 200, false},    {"WholeFrame/new_market", Size::New, {}, true},
    {"WholeFrame/200_shoppers", Size::Full, 200, true},
};

// The first scenario to run launches the game, and the others play on in it.
void Measure(benchmark::State& state, const Scenario& scenario, std::optional<Market>* launched) {
    Market& market = *launched ? **launched : launched->emplace(scenario.size);
    // Settling happens before the loop over state, so it is not timed.
    market.Settle(scenario.crowd);
    if (scenario.draws) Display::Instance().DrawFrame();  // The first one uploads the meshes and pictures.

    double shoppers = 0;
    // The two maxima are kept apart and may come from different frames.
    FrameStats busiest;
    for ([[maybe_unused]] auto frame : state) {
        market.Step();
        shoppers += Market::Shoppers();
        if (!scenario.draws) continue;
        Display::Instance().DrawFrame();
        const FrameStats drawn = Display::Instance().LastFrame();
        busiest = {std::max(busiest.drawCalls, drawn.drawCalls), std::max(busiest.triangles, drawn.triangles)};
    }

    using benchmark::Counter;
    // The library divides the sum by the iterations: 48000 over 240 frames shows as 200.
    state.counters["shoppers"] = Counter(shoppers, Counter::kAvgIterations);
    state.counters["resident_MB"] = ResidentMegabytes();
    if (scenario.draws) {
        state.counters["draw_calls"] = busiest.drawCalls;
        state.counters["triangles"] = busiest.triangles;
        state.SetLabel(Display::Instance().GraphicsName());
    } else {
        // Game seconds played per real second: 3600 frames are 60 game seconds, so a run of 2
        // seconds shows 30.
        state.counters["game_seconds"] = Counter(1.0 / kFrameRate, Counter::kIsIterationInvariantRate);
    }
    if (Log::ErrorCount() > 0) state.SkipWithError("the game logged an error");
}

// The registered benchmarks keep the address of market, so it has to live until
// RunSpecifiedBenchmarks returns. A fixed iteration count also spares the library trial runs to
// find one, each of which would settle the market again.
int RunScenarios(Size size) {
    std::optional<Market> market;
    for (const Scenario& scenario : kScenarios) {
        if (scenario.size != size) continue;
        benchmark::RegisterBenchmark(scenario.name, Measure, scenario, &market)
            ->Iterations(scenario.draws ? kDrawnFrames : kUpdateFrames)
            ->Unit(benchmark::kMillisecond)
            ->MeasureProcessCPUTime()
            ->UseRealTime();
    }
    benchmark::RunSpecifiedBenchmarks();
    return Log::ErrorCount() > 0 ? EXIT_FAILURE : EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
    // Before the fork, so that both children inherit the parsed options.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return EXIT_FAILURE;

    // A process can launch the game only once.
    for (const Size size : {Size::New, Size::Full}) {
        const pid_t child = fork();
        // The child returns from main here; going on with the loop would make it fork children of
        // its own.
        if (child == 0) return RunScenarios(size);
        int status = 0;
        // Waiting keeps the two children from competing for the processor. A status other than 0
        // means a failed exit or a signal, and after one the remaining size is not run.
        if (child < 0 || waitpid(child, &status, 0) < 0 || status != 0) return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
