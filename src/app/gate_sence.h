#pragma once
// The row of ten item cards that opens the learning and word-card modules.
#include <memory>

#include "common/scene_base.h"
#include "engine/ui/list_view.h"

class GateSence : public SceneBase {
public:
    static int itemNo;          // 1-based item the list centres when it is built
    static bool changeBgMusic;  // whether the build restarts the list's music

    static std::shared_ptr<engine::Scene> createScene(int itemNo, bool changeMusic);
    static std::shared_ptr<GateSence> create();
    bool init() override;

    void selectedItemEvent(engine::ListView& sender, engine::ListEvent event);
    void keyback() override;

protected:
    void onTouchEnded(const engine::Touch& t) override;

private:
    std::shared_ptr<engine::Sprite> back_;
    std::shared_ptr<engine::ListView> list_;
};
