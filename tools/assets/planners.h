#pragma once
#include <vector>

#include "core/job.h"

namespace assets {

struct PlannerEntry {
    const char* name;
    Planner plan;
};

// Every kind of job the builder knows, in the order their tables are read.
const std::vector<PlannerEntry>& planners();

}  // namespace assets
