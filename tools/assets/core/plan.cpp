/*
 * Collects jobs, refusing output names that leave their folder or are taken.
 */
#include "core/job.h"

namespace assets {

std::filesystem::path Plan::pathOf(const Job& job) const {
    return (job.intermediate ? project_.work / "intermediate" : project_.out) / job.output;
}

void Plan::add(Job job) {
    if (job.output.empty() || job.output.front() == '/' || job.output.find("..") != std::string::npos)
        throw BuildError(job.origin, "'" + job.output + "' is not a file name inside the asset folder");
    // The prefix lets an intermediate and a final output share a name. jobs_.size() is the
    // position the job gets from the push_back below, so the two must stay together.
    auto [it, fresh] = index_.emplace((job.intermediate ? "i:" : "o:") + job.output, jobs_.size());
    if (!fresh)
        throw BuildError(job.origin,
                         "'" + job.output + "' is made twice (first at " + jobs_[it->second].origin.text() + ")");
    jobs_.push_back(std::move(job));
}

}  // namespace assets
