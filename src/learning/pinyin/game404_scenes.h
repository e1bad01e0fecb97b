#pragma once
// The pinyin module: a picker of the three kinds (finals, initials, whole-read syllables), a grid of one kind's
// cards, the card itself with its recordings, its handwriting board and its list of saved drawings.
#include <memory>
#include <string>
#include <vector>

#include "common/scene_base.h"
#include "learning/handwriting/handwriting_board.h"
#include "learning/handwriting/saved_list.h"

class SqliteManager;
namespace engine {
class Texture;
}

namespace pinyin {

// A kind of card: 1 finals, 2 initials, 3 whole-read syllables.
struct Kind {
    const char* prefix;  // of the asset names: "game404_" + prefix + card number
    int cards;
    int steps;  // recordings that auto-play walks through on one card
};
constexpr int kKinds = 3;
// Null outside 1 to 3.
const Kind* kindOf(int typeId);
// A kind's card picture, "game404_ym7.jpg"; empty for a kind that does not exist.
std::string cardPicture(int typeId, int n);

}  // namespace pinyin

class Game404GateSence : public SceneBase {
public:
    static int curentPageNo;

    static std::shared_ptr<engine::Scene> createScene(int page);
    static std::shared_ptr<Game404GateSence> create();
    ~Game404GateSence() override;
    bool init() override;

    void initCurrentPageObj();
    void addSpriteIcon(const char* name, int slot, int number, float scale);
    void addPageIcon(int current, int count);
    void keyback() override;

protected:
    void onTouchEnded(const engine::Touch& t) override;

private:
    void turnTo(int page, engine::TransitionKind kind);

    std::shared_ptr<engine::Sprite> back_, prev_, next_;
    std::vector<engine::Sprite*> icons_;  // in slot order; the scene graph owns them
};

class GameSence404Table : public SceneBase {
public:
    static int typeId;

    static std::shared_ptr<engine::Scene> createScene(int typeId);
    static std::shared_ptr<GameSence404Table> create();
    ~GameSence404Table() override;
    bool init() override;
    void keyback() override;

protected:
    bool onTouchBegan(const engine::Touch& t) override;

private:
    std::shared_ptr<engine::Sprite> back_;
    int count_ = 0;
    std::vector<engine::Sprite*> items_;  // in card order; the scene graph owns them
};

class GameSence404 : public SceneBase {
public:
    static int typeId, id;
    static bool isAutoPlay;  // kept across page turns, so the next card plays on by itself too

    static std::shared_ptr<engine::Scene> createScene(int typeId, int card, bool isAutoPlay);
    static std::shared_ptr<GameSence404> create();
    ~GameSence404() override;
    bool init() override;

    void onButtonClicked(engine::Widget* sender, engine::TouchPhase phase);
    void allStopScaleBigToSmallRepeat();
    void scaleOnce(engine::Node& node, float f);
    void keyback() override;
    void cancelAutoPlay();
    void playOne(const std::string& clip);
    int getNextId() const;
    int getPrevId() const;

protected:
    bool onTouchBegan(const engine::Touch& t) override;

private:
    enum Tag { kWrite = 1, kRecords = 2 };
    // What step k of a card pulses and plays; a picture tap plays the same recording.
    struct Step {
        std::shared_ptr<engine::Sprite> picture;
        float baseScale;
        std::string recording;
    };
    void addPictures();
    void addControls();
    void addStep(const std::string& picture, float x, float y, float scale, const std::string& recording);
    void tick();
    void tapStep(int step);
    void togglePlay();
    void showPlaying(bool playing);
    void turnTo(int card, engine::TransitionKind kind);
    void leaveTo(std::shared_ptr<engine::Scene> next);

    std::shared_ptr<engine::Sprite> back_, playPause_, next_, prev_;
    std::unique_ptr<SqliteManager> db_;
    int cards_ = 0, steps_ = 0;
    std::vector<Step> stepTable_;  // step k at k - 1
    int currentStep_ = 1;
    bool paused_ = false, finished_ = false;
    std::shared_ptr<engine::Texture> playTexture_, pauseTexture_;
};

class GameSence404Write : public HandwritingBoard {
public:
    static int typeId, id;
    static std::shared_ptr<engine::Scene> createScene(int typeId, int card);
    static std::shared_ptr<GameSence404Write> create();
    GameSence404Write();
    void keyback() override;

protected:
    void addModel() override;
    bool insertRecord(SqliteManager& db, const std::string& title, const std::string& path) override;
    void changeToNext() override;
};

class GameSence404Record : public SavedList {
public:
    static int typeId, fromId;
    static std::shared_ptr<engine::Scene> createScene(int typeId, int fromId);
    static std::shared_ptr<GameSence404Record> create();
    GameSence404Record();
    void keyback() override;

protected:
    void addModel(engine::Panel& row, const QueryRow& values, engine::Vec2 at) override;
    void rowTapped(const QueryRow& values) override;
    bool deleteRow(SqliteManager& db, int id) override;
};
