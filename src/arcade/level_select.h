#pragma once
// One page of a game's level icons on the game's own background. The levels up to one past the highest
// won are open, and the first not yet won pulses; a horizontal swipe turns the page, a tap on an open icon
// starts the level, and the back button or key returns to the item list. Every tap is decided when the
// finger lifts, since the touch may turn out to be a swipe.
#include <memory>
#include <vector>

#include "arcade/arcade_game.h"
#include "arcade/arcade_scene.h"

namespace arcade {

enum class Swipe { toRight, toLeft, none };
// A horizontal movement of more than `threshold` is a swipe; anything less, vertical drags included, a tap.
Swipe swipeOf(float beginX, float endX, float threshold);

class LevelSelect : public ArcadeScene {
public:
    bool init() override;
    void keyback() override;

protected:
    // curentPageNo and changeBgMusic are the named class's own statics (GameLevelSelect below).
    LevelSelect(const ArcadeGame& game, int& curentPageNo, bool& changeBgMusic);
    ~LevelSelect() override;

    bool onTouchBegan(const engine::Touch& t) override;
    void onTouchEnded(const engine::Touch& t) override;
    void onTouchCancelled(const engine::Touch& t) override;

    void initCurrentPageObj();
    void addSpriteIcon(int slot, int level, float scale);
    void addDirectionIcon();
    void addPageIcon(int pageNo, int pageCount);

private:
    void turnPage(int by, engine::TransitionKind kind);
    void tapAt(engine::Vec2 point);

    const ArcadeGame& game_;
    int& curentPageNo_;
    bool& changeBgMusic_;
    int highestWon_ = 0, pageCount_ = 1;
    std::vector<std::shared_ptr<engine::Node>> levelIcons_;
    std::shared_ptr<engine::Node> back_;
    int finger_ = -1;  // the touch being followed; a second finger meanwhile is ignored
    float touchBeginX_ = 0;
};

// A game's named level select: its statics, its factories and its game's table. The page and the music
// switch it was last opened with are the named class's own and outlive each visit:
//   class Game33GateSence : public arcade::GameLevelSelect<Game33GateSence> { public: Game33GateSence(); };
template <class Named>
class GameLevelSelect : public LevelSelect {
public:
    static inline int curentPageNo = 1;
    static inline bool changeBgMusic = true;

    static std::shared_ptr<engine::Scene> createScene(int pageNo, bool changeMusic) {
        curentPageNo = pageNo;
        changeBgMusic = changeMusic;
        return sceneOf<Named>();
    }
    static std::shared_ptr<Named> create() { return make<Named>(); }

protected:
    explicit GameLevelSelect(const ArcadeGame& game) : LevelSelect(game, curentPageNo, changeBgMusic) {}
};

}  // namespace arcade
