#pragma once
// Where the app goes once its pictures are loaded.
#include <memory>

#include "engine/core/node.h"

std::shared_ptr<engine::Scene> afterLoading();
