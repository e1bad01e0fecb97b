#pragma once
// Where the frame's screens lead. Each returns null while the screen it names is not part of the app,
// and the caller then stays where it is.
#include <memory>

#include "engine/core/node.h"

std::shared_ptr<engine::Scene> afterLoading();
std::shared_ptr<engine::Scene> itemList(int itemNo, bool changeBgMusic);
std::shared_ptr<engine::Scene> personalCentre();
std::shared_ptr<engine::Scene> complaintForm();
// The module behind item index i (0-based) of the item list, entered where it was left.
std::shared_ptr<engine::Scene> moduleAt(int index);
