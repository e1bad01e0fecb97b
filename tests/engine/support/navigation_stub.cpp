/*
 * Both functions build a fresh scene per call; itemListAt keeps its number from test to test until
 * set again.
 */
#include "engine/support/navigation_stub.h"

#include "common/navigation.h"

int navigation::testing::itemListAt = 0;

std::shared_ptr<engine::Scene> navigation::mainMenu() {
    auto scene = engine::Scene::create();
    scene->setTag(testing::kMainMenuTag);
    return scene;
}

std::shared_ptr<engine::Scene> navigation::itemList(int itemNo, bool) {
    testing::itemListAt = itemNo;
    return engine::Scene::create();
}
