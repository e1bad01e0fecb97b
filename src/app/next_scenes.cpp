#include "app/next_scenes.h"

#include "app/gate_sence.h"
#include "app/menu_sence.h"

std::shared_ptr<engine::Scene> afterLoading() { return MenuSence::createScene(); }
std::shared_ptr<engine::Scene> itemList(int itemNo, bool changeBgMusic) {
    return GateSence::createScene(itemNo, changeBgMusic);
}
std::shared_ptr<engine::Scene> personalCentre() { return nullptr; }
std::shared_ptr<engine::Scene> complaintForm() { return nullptr; }

// The learning and word-card modules join the list as they are built.
std::shared_ptr<engine::Scene> moduleAt(int) { return nullptr; }
