// The root of path finding: it keeps the latest grid, and has searches worked out on its threads.
#pragma once

#include <memory>
#include <vector>

#include "runtime/base/Delegate.h"
#include "runtime/nav/NavGrid.h"
#include "runtime/scene/Roster.h"

namespace Runtime {

// A result is always handed over in the frame after its request, in the order of the requests, so a run does not depend
// on how the threads were scheduled.
class PathFinder : public Enlisted<PathFinder> {
public:
    // The smoothed way from the start to the goal as (x, z) points; empty when the search failed.
    using Result = Delegate<void(std::vector<Vec2>&)>;
    static constexpr int kThreadCount = 2;

    PathFinder();
    ~PathFinder() override;

    // The one that agents use, or null.
    static PathFinder* Active();

    // Searches that are under way finish on the grid they began with.
    void Scan(const NavGridSettings& settings);
    // Null before the first scan, when every search fails.
    const NavGrid* Grid() const { return grid_.get(); }

    void Request(Vec2 start, Vec2 goal, Result onResult);

    void Update() override;

private:
    struct Job;
    struct Pending;
    class Workers;

    std::shared_ptr<const NavGrid> grid_;
    std::vector<Pending> pending_;
    std::unique_ptr<Workers> workers_;
};

}  // namespace Runtime
