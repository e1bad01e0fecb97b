#pragma once
// Where the frame's screens lead.
#include <memory>

#include "engine/core/node.h"

std::shared_ptr<engine::Scene> afterLoading();
std::shared_ptr<engine::Scene> personalCentre();
std::shared_ptr<engine::Scene> complaintForm();
// The module behind item index i (0-based) of the item list, entered where it was left; null for an index
// beyond the list's ten, and the caller then stays where it is.
std::shared_ptr<engine::Scene> moduleAt(int index);
