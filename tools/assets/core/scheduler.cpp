/*
 * Links jobs through the files they read and write, then lets a pool of threads take them from a
 * priority queue as their inputs become ready. A job is made only when its key or the stamp of its
 * output differs from the manifest. After a failure no further job is made, though jobs found
 * current still count as done. Once the threads have joined, outputs that the plan no longer names
 * are deleted.
 */
#include "core/scheduler.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <queue>
#include <set>
#include <thread>

namespace assets {

namespace {

// The prefix keeps a shipped output and an intermediate of the same name apart; removeStale()
// reads it back to find the folder.
std::string recordName(const Job& job) {
    return (job.intermediate ? "i:" : "o:") + job.output;
}

// Serves one run. While workers are alive, mutex_ guards the queue, the nodes, the summary and the
// manifest's outputs; link() runs before they start and removeStale() after they end, so neither
// locks.
class Run {
public:
    Run(Plan& plan, Manifest& manifest, HashCache& cache, Progress& progress)
        : plan_(plan), jobs_(plan.jobs()), manifest_(manifest), cache_(cache), progress_(progress) {}

    RunSummary go() {
        link();
        unsigned workers = std::max(1u, plan_.project().jobs);
        std::vector<std::thread> pool;
        for (unsigned i = 0; i < workers; ++i) pool.emplace_back([this] { work(); });
        for (auto& t : pool) t.join();
        removeStale();
        return summary_;
    }

private:
    struct Node {
        std::vector<size_t> dependents;
        // Inputs that other jobs have yet to make; the job enters the queue when this reaches 0.
        size_t waitingFor = 0;
    };
    struct Ready {
        int cost;
        size_t index;
        // The queue hands out its greatest element: the higher cost first, and at equal cost the
        // lower index, so of {5, 7}, {2, 1} and {5, 3} the order is {5, 3}, {5, 7}, {2, 1}.
        bool operator<(const Ready& o) const { return cost != o.cost ? cost < o.cost : index > o.index; }
    };

    void link() {
        nodes_.resize(jobs_.size());
        std::map<std::string, size_t> byPath;
        for (size_t i = 0; i < jobs_.size(); ++i) byPath[plan_.pathOf(jobs_[i]).lexically_normal().string()] = i;
        for (size_t i = 0; i < jobs_.size(); ++i)
            for (const auto& input : jobs_[i].inputs) {
                auto it = byPath.find(input.lexically_normal().string());
                // An input that no job makes is a source file and holds nothing up.
                if (it == byPath.end()) continue;
                nodes_[it->second].dependents.push_back(i);
                // An input listed twice is counted twice here and released twice in finish(), so
                // the count still comes out even.
                ++nodes_[i].waitingFor;
            }
        for (size_t i = 0; i < jobs_.size(); ++i)
            if (nodes_[i].waitingFor == 0) ready_.push({jobs_[i].cost, i});
        remaining_ = jobs_.size();
    }

    void work() {
        while (true) {
            size_t index;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [&] { return !ready_.empty() || remaining_ == 0; });
                // Waking with an empty queue means that remaining_ is 0, so the worker can leave.
                if (ready_.empty()) return;
                index = ready_.top().index;
                ready_.pop();
            }
            bool ok = runOne(index);
            std::lock_guard lock(mutex_);
            finish(index, ok);
            // One finished job can release several others or end the run, so every waiting worker
            // has to look again.
            wake_.notify_all();
        }
    }

    // Marks a job done and releases the jobs that waited for it; those of a failed job are skipped.
    void finish(size_t index, bool ok) {
        // The caller holds mutex_. Skipped jobs pass through here too, by recursion; if they were
        // not counted down, the workers would wait for ever.
        --remaining_;
        for (size_t d : nodes_[index].dependents) {
            if (!ok) {
                // A job with several failed inputs is reported and counted as skipped only once.
                if (skipped_.insert(d).second) {
                    ++summary_.skipped;
                    progress_.finished(jobs_[d].output, false);
                    finish(d, false);
                }
            } else if (--nodes_[d].waitingFor == 0 && !skipped_.contains(d)) {
                ready_.push({jobs_[d].cost, d});
            }
        }
    }

    std::string keyOf(const Job& job) {
        Hasher h;
        // The 0 after each part marks where it ends, so output "ab" with recipe "c" does not give
        // the same key as "a" with "bc".
        h.add(builderVersion).add(0).add(job.output).add(0).add(job.recipe).add(0);
        for (const auto& input : job.inputs) h.add(cache_.hashOf(input)).add(0);
        return h.hex();
    }

    // Returns true when the output can be used by dependents, whether it was current or has just
    // been made. Hashing and making happen outside the lock, so other workers go on meanwhile.
    bool runOne(size_t index) {
        Job& job = jobs_[index];
        std::filesystem::path out = plan_.pathOf(job);
        try {
            std::string key = keyOf(job);
            std::string name = recordName(job);
            {
                std::lock_guard lock(mutex_);
                auto it = manifest_.outputs.find(name);
                // The key covers what goes into the job, the stamp what lies on disk: an output
                // changed since it was recorded is made again.
                if (it != manifest_.outputs.end() && it->second.key == key && stampOf(out) == it->second.stamp) {
                    ++summary_.current;
                    progress_.finished(job.output, false);
                    return true;
                }
                if (failedAny_) {  // a failure stops the run: start nothing new
                    ++summary_.skipped;
                    progress_.finished(job.output, false);
                    return false;
                }
            }
            progress_.started(job.output);
            make(job, index, out);
            std::lock_guard lock(mutex_);
            manifest_.outputs[name] = {key, stampOf(out)};
            ++summary_.built;
            progress_.finished(job.output, true);
            return true;
        } catch (const BuildError& e) {
            // Unwinding has released any lock taken in the try block, so fail() can take mutex_
            // itself.
            fail(job, e.what());
        } catch (const std::exception& e) {
            fail(job, job.origin.text() + ": " + e.what());
        }
        return false;
    }

    void make(const Job& job, size_t index, const std::filesystem::path& out) {
        namespace fs = std::filesystem;
        fs::path scratch = plan_.project().work / "scratch" / std::to_string(index);
        fs::remove_all(scratch);
        fs::create_directories(scratch);
        fs::create_directories(out.parent_path());
        // The job writes beside its output and the result is renamed into place, so a failing job
        // leaves the earlier output as it was.
        fs::path temp = out;
        temp += ".part";
        // A leftover from an interrupted run would otherwise pass the existence test below.
        fs::remove(temp);
        JobContext ctx{plan_.project(), temp, scratch};
        job.make(ctx);
        if (!fs::exists(temp)) throw BuildError(job.origin, "the job wrote no " + job.output);
        fs::rename(temp, out);
        fs::remove_all(scratch);
    }

    void fail(const Job& job, const std::string& message) {
        std::lock_guard lock(mutex_);
        failedAny_ = true;
        ++summary_.failed;
        summary_.errors.push_back(message);
        progress_.message(message);
        progress_.finished(job.output, false);
        // The error code keeps a failed removal from throwing out of the handler, which would end
        // the whole program from a worker thread.
        std::error_code ec;
        std::filesystem::path temp = plan_.pathOf(job);
        temp += ".part";
        std::filesystem::remove(temp, ec);
    }

    // Outputs of an earlier run that no job makes any more: their row was removed, so is the file.
    void removeStale() {
        std::map<std::string, bool> planned;
        // Failed and skipped jobs are in the plan too, so their earlier outputs and records stay.
        for (const auto& job : jobs_) planned[recordName(job)] = true;
        for (auto it = manifest_.outputs.begin(); it != manifest_.outputs.end();) {
            if (planned.contains(it->first)) {
                ++it;
                continue;
            }
            const Project& p = plan_.project();
            // "i:a.txt" splits into the folder mark 'i' and the name "a.txt".
            std::string name = it->first.substr(2);
            std::error_code ec;
            std::filesystem::remove((it->first[0] == 'i' ? p.work / "intermediate" : p.out) / name, ec);
            ++summary_.removed;
            it = manifest_.outputs.erase(it);
        }
    }

    Plan& plan_;
    std::vector<Job>& jobs_;
    Manifest& manifest_;
    HashCache& cache_;
    Progress& progress_;
    std::vector<Node> nodes_;
    std::priority_queue<Ready> ready_;
    std::set<size_t> skipped_;
    size_t remaining_ = 0;
    bool failedAny_ = false;
    std::mutex mutex_;
    std::condition_variable wake_;
    RunSummary summary_;
};

}  // namespace

RunSummary runPlan(Plan& plan, Manifest& manifest, HashCache& cache, Progress& progress) {
    return Run(plan, manifest, cache, progress).go();
}

}  // namespace assets
