#pragma once
// Where the frame's screens lead. Each returns null while the screen it names is not part of the app,
// and the caller then stays where it is.
#include <memory>

#include "engine/core/node.h"

std::shared_ptr<engine::Scene> afterLoading();
std::shared_ptr<engine::Scene> itemList(int itemNo, bool changeBgMusic);
std::shared_ptr<engine::Scene> personalCentre();
std::shared_ptr<engine::Scene> complaintForm();
