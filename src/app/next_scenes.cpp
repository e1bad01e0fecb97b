#include "app/next_scenes.h"

// Until the main menu exists the loading scene hands over to an empty scene.
std::shared_ptr<engine::Scene> afterLoading() { return engine::Scene::create(); }
