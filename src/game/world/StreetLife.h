// What moves around the market only for the eye: depot men, passers-by and decorators.
#pragma once

#include "framework/core/GObjectPool.h"
#include "framework/core/ObjectPool.h"
#include "framework/core/timers/Timer.h"
#include "game/world/GpUtil.h"
#include "runtime/tween/Tween.h"

namespace Runtime {
class WaypointMover;
}

namespace GamePlay {

// After the double-money video, men walk from the goods truck to the entrance and back.
class GoodsTruckSystem final : public WorldSystem {
public:
    static constexpr int peopleCount = 3;
    static constexpr float peopleWaitTime = 5;  // Between two men.

    using WorldSystem::WorldSystem;

    void Init() override;

private:
    struct People {
        Handle<SceneObject> people;
        Handle<WaypointMover> splineMover;
    };
    using Man = std::shared_ptr<People>;

    void OnShowDeliverGoods();
    void OnPathRebuilt();
    void CreatePeople(People& man);
    void Run();
    void TurnBack(const Man& man);
    void Finish(const Man& man);

    ObjectPool<People> objectPool;
    std::vector<Man> walking_;
};

// One pedestrian and one car at a time.
class PasserbySystem final : public WorldSystem {
public:
    static constexpr float waitTime = 10;  // The shortest wait between two passes, and half the longest.

    using WorldSystem::WorldSystem;

    void Init() override;
    void InitPasserby();

private:
    // A pedestrian or a car: waiting for its timer, or on its way.
    struct Passer {
        GObjectsPool pool;
        TimerHandle timer;
        Handle<SceneObject> current;
        Tween tweener;

        void Release();
        void Wait(Timer::Callback onDue);
        SceneObject& Take(const std::string& path);
        void Pass(Vec3 from, Vec3 to, float speed, Action onEnd);
    };

    void CreatePasserbyNpc() { npc_.Wait({this, &PasserbySystem::OnCreatePasserbyNpc}); }
    void CreatePasserbyCar() { car_.Wait({this, &PasserbySystem::OnCreatePasserbyCar}); }
    void OnCreatePasserbyNpc();
    void OnCreatePasserbyCar();
    void OnSceneMarketChange();

    Passer npc_, car_;
};

// When the market is enlarged, three decorators walk up to it while the camera follows.
class UpfitterSystem final : public WorldSystem {
public:
    using WorldSystem::WorldSystem;

    void Init() override;

private:
    void OnStartWorkerShow();
};

}  // namespace GamePlay
