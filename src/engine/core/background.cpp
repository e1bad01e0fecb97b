/*
 * Starts detached threads and counts them under one mutex, so a waiter can sleep until none is
 * left.
 */
#include "engine/core/background.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace engine {

namespace {
std::mutex g_mutex;
std::condition_variable g_done;
int g_running = 0;
}  // namespace

void runDetached(std::function<void()> work) {
    {
        std::lock_guard lock(g_mutex);
        // Counted before the thread starts, so a wait right after this call cannot miss it.
        ++g_running;
    }
    std::thread([work = std::move(work)] {
        work();
        std::lock_guard lock(g_mutex);
        --g_running;
        g_done.notify_all();
    }).detach();
}

void waitDetached() {
    std::unique_lock lock(g_mutex);
    g_done.wait(lock, [] { return g_running == 0; });
}

}  // namespace engine
