#pragma once
// What the director's post does, for tests: tasks wait in a queue until the test's own thread runs them.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/platform/http_client.h"

namespace testing_support {

class MainQueue {
public:
    // Give it to a client made after this queue (the client may post to it until it is destroyed).
    engine::HttpClient::MainThreadQueue poster() {
        return [this](std::function<void()> task) {
            std::lock_guard lock(mutex_);
            tasks_.push_back(std::move(task));
            arrived_.notify_all();
        };
    }

    // Runs what is queued, on the calling thread; how many tasks ran.
    int runPending() {
        std::vector<std::function<void()>> now;
        {
            std::lock_guard lock(mutex_);
            now.swap(tasks_);
        }
        for (auto& task : now) task();
        return int(now.size());
    }

    // Runs tasks as they arrive until `done` holds; false when `limit` passes first.
    bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
        auto end = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            {
                std::unique_lock lock(mutex_);
                if (!arrived_.wait_until(lock, end, [&] { return !tasks_.empty(); })) return false;
            }
            runPending();
        }
        return true;
    }

private:
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<std::function<void()>> tasks_;
};

}  // namespace testing_support
