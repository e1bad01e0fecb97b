#pragma once
// The two places every screen may go back to. The app supplies them, so that no module needs to know the
// app's own screens.
#include <memory>

#include "engine/core/node.h"

namespace navigation {

std::shared_ptr<engine::Scene> mainMenu();
// The item list centred on item itemNo (1-based); changeBgMusic restarts its music.
std::shared_ptr<engine::Scene> itemList(int itemNo, bool changeBgMusic);

}  // namespace navigation
