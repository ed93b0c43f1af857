// The offers inside the market: the cash machine, the build button, and the marks over counters and checkouts.
#pragma once

#include "game/world/GpUtil.h"
#include "runtime/render/Renderers.h"

namespace GamePlay {

class IndoorBuffSystem final : public WorldSystem {
public:
    using WorldSystem::WorldSystem;

    void Init() override;
    void InitBuff();

    // Lowers a new cash machine, if its offer is up.
    void CreateATMDown();
    void CreateMarketBtn();
    // A hidden button still takes taps.
    void SetMarketBtnActive(bool active);
    void UpdateCounterBuff(bool isShow);
    void UpdateCheckoutBuff(bool isShow);

private:
    using Marks = std::vector<Handle<SceneObject>>;

    void OnSceneMarketChange();
    void OnBuffTipDataChange(const Payload& param);
    void OnATMUp();
    static void OnClickATM();
    static void OnClickMarketBtn();
    template <class Stations>
    void Mark(const Stations& stations, bool isShow, Marks& marks);

    Handle<SceneObject> atm_Go;
    bool hasQuickBuyBuff = false;
    bool hasQuickBalance = false;
    Marks buyBuffList, balanceBuffList;
    Handle<SceneObject> marketBtn_Go;
    Handle<MeshRenderer> markeBtn_renderer;
};

}  // namespace GamePlay
