#pragma once
// Jobs: the unit of work of the builder.
//
// A planner reads its part of content/ and adds one Job per file it makes. To add a kind of job (say "speak
// this pinyin to this mp3"), write a planner
//
//     void planVoices(const Project& project, Plan& plan);
//
// that reads its table and, for each row, calls plan.add() with
//   output       the file's path inside the asset folder ("game404_ym1_1.mp3"), or, for an intermediate that
//                other jobs read, inside the work folder (set `intermediate`);
//   inputs       every file the job reads (content files, packaged data, another job's output): their
//                contents are hashed, and an input that is another job's output makes this job wait for it;
//   recipe       every other value the result depends on (the row's cells, settings), as text;
//   origin       the row the job comes from, so that a failure names file and line;
//   cost         a rough weight: expensive jobs are started first;
//   make         the work: write ctx.temp (the scheduler moves it to the output when make returns), use
//                ctx.scratch for temporary files, throw BuildError(origin, "...") on bad input.
// and list the planner in planners.cpp. The scheduler runs make only when the output is missing, was
// changed by hand, or its key (builder version + output + recipe + input contents) differs from the last run.
// make runs on a worker thread: it must not touch shared state without a lock.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/error.h"
#include "core/project.h"

namespace assets {

struct JobContext {
    const Project& project;
    std::filesystem::path temp;     // write the output here
    std::filesystem::path scratch;  // a fresh empty folder of this job's own, removed afterwards
};

struct Job {
    std::string output;
    bool intermediate = false;
    std::vector<std::filesystem::path> inputs;
    std::string recipe;
    Where origin;
    int cost = 1;
    std::function<void(const JobContext&)> make;
};

class Plan {
public:
    explicit Plan(const Project& project) : project_(project) {}
    // Adds a job; a second job for the same output stops the build at the job's origin.
    void add(Job job);
    std::vector<Job>& jobs() { return jobs_; }
    const Project& project() const { return project_; }
    std::filesystem::path pathOf(const Job& job) const;

private:
    const Project& project_;
    std::vector<Job> jobs_;
    std::map<std::string, size_t> index_;  // "o:" or "i:" + output -> position in jobs_
};

using Planner = void (*)(const Project&, Plan&);

}  // namespace assets
