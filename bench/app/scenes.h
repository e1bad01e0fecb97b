#pragma once
// Every screen of the app by a short name, built as the app builds it when a child goes there.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/node.h"

namespace bench {

struct NamedScene {
    std::string name;
    std::function<std::shared_ptr<engine::Scene>()> make;
};

const std::vector<NamedScene>& allScenes();
const NamedScene* sceneNamed(const std::string& name);  // null for an unknown name

}  // namespace bench
