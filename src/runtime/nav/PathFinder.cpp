#include "runtime/nav/PathFinder.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "runtime/base/Log.h"
#include "runtime/scene/Clock.h"

namespace Runtime {

struct PathFinder::Job {
    std::shared_ptr<const NavGrid> grid;
    NavGrid::Query query;
    std::atomic<bool> isTaken = false;
    std::atomic<bool> isDone = false;
    std::vector<Vec2> way;  // A worker's until it is done.

    void Work() {
        if (isTaken.exchange(true)) return;
        way = grid->Search(query);
        isDone = true;
    }

    // A search is shorter than a wait for a thread that was put aside, and gives the same way wherever it runs.
    std::vector<Vec2> Collect() {
        isTaken = true;
        return isDone ? std::move(way) : grid->Search(query);
    }
};

struct PathFinder::Pending {
    std::int64_t frame;
    Result onResult;
    std::vector<Vec2> path;    // The two ends; none when the search has failed.
    std::shared_ptr<Job> job;  // None when the way between them is straight.
};

class PathFinder::Workers {
public:
    Workers() {
        for (int i = 0; i < kThreadCount; ++i) threads_.emplace_back([this](std::stop_token stop) { Run(stop); });
    }

    void Add(std::shared_ptr<Job> job) {
        {
            const std::lock_guard lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        hasJobs_.notify_one();
    }

private:
    void Run(std::stop_token stop) {
        std::unique_lock lock(mutex_);
        while (hasJobs_.wait(lock, stop, [this] { return !jobs_.empty(); })) {
            const std::shared_ptr<Job> job = std::move(jobs_.front());
            jobs_.pop_front();
            lock.unlock();
            job->Work();
            lock.lock();
        }
    }

    std::mutex mutex_;
    std::condition_variable_any hasJobs_;
    std::deque<std::shared_ptr<Job>> jobs_;
    std::vector<std::jthread> threads_;  // Last, so that they end before the rest goes.
};

PathFinder::PathFinder() : workers_(std::make_unique<Workers>()) {}
PathFinder::~PathFinder() = default;

PathFinder* PathFinder::Active() {
    return Running().empty() ? nullptr : Running().back();
}

void PathFinder::Scan(const NavGridSettings& settings) {
    grid_ = std::make_shared<const NavGrid>(settings);
}

void PathFinder::Request(Vec2 start, Vec2 goal, Result onResult) {
    Pending& request = pending_.emplace_back(Pending{Clock::FrameCount(), std::move(onResult), {}, nullptr});
    const auto query = grid_ ? grid_->Snap(start, goal) : std::nullopt;
    if (!query) return;

    request.path = {start, query->goal};
    if (grid_->IsClear(start, query->goal)) return;
    request.job = std::make_shared<Job>();
    request.job->grid = grid_;
    request.job->query = *query;
    workers_->Add(request.job);
}

void PathFinder::Update() {
    // A callback may add requests, which then wait for the next frame.
    size_t delivered = 0;
    for (; delivered < pending_.size() && pending_[delivered].frame < Clock::FrameCount(); ++delivered) {
        Pending request = std::move(pending_[delivered]);
        if (request.job) {
            const std::vector<Vec2> way = request.job->Collect();
            request.path.insert(request.path.begin() + 1, way.begin(), way.end());
            request.job->grid->Smooth(request.path);
        }
        CatchAndLog([&] { request.onResult(request.path); });
    }
    pending_.erase(pending_.begin(), pending_.begin() + delivered);
}

}  // namespace Runtime
