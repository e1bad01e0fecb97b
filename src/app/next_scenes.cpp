#include "app/next_scenes.h"

#include "app/menu_sence.h"

std::shared_ptr<engine::Scene> afterLoading() { return MenuSence::createScene(); }
std::shared_ptr<engine::Scene> itemList(int, bool) { return nullptr; }
std::shared_ptr<engine::Scene> personalCentre() { return nullptr; }
std::shared_ptr<engine::Scene> complaintForm() { return nullptr; }
