#pragma once
// Runs a plan on a pool of threads, in dependency order, skipping the jobs whose outputs are current.
#include <string>
#include <vector>

#include "core/job.h"
#include "core/manifest.h"
#include "core/progress.h"

namespace assets {

// Bumped when the builder's core changes what it writes for the same inputs; planners add their own.
inline constexpr const char* builderVersion = "quillpad-assets 1";

struct RunSummary {
    size_t built = 0, current = 0, failed = 0, skipped = 0, removed = 0;
    std::vector<std::string> errors;  // "file:line: message", in the order they happened
};

RunSummary runPlan(Plan& plan, Manifest& manifest, HashCache& cache, Progress& progress);

}  // namespace assets
