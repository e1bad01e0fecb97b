/*
 * Carries the chosen character between scenes in static fields, which the page's and the list's
 * createScene() fill before building their scene. The page opens the handwriting board and the
 * list of drawings, and the list leads back to the page. Board and list derive from shared
 * handwriting classes and override their hooks with this module's texts and table.
 */
#pragma once
// The character module: a page per character, its handwriting board and its list of saved drawings.
#include <memory>

#include "common/scene_base.h"
#include "learning/handwriting/handwriting_board.h"
#include "learning/handwriting/saved_list.h"

// Declarations are enough here, as these classes appear below only behind references and smart
// pointers.
class SqliteManager;
namespace engine {
class Label;
class ListView;
}  // namespace engine

class Game625GameSence : public SceneBase {
public:
    static int itemNo;       // the character shown, 1 to 98
    static bool isAutoPlay;  // the page moves on by itself every third second
    static constexpr int kItems = 98;

    static std::shared_ptr<engine::Scene> createScene(int itemNo, bool isAutoPlay);
    static std::shared_ptr<Game625GameSence> create();
    ~Game625GameSence() override;
    bool init() override;

    void onButtonClicked(engine::Widget* sender, engine::TouchPhase phase);
    void selectedItemEvent(engine::ListView& sender, engine::ListEvent event);
    void keyback() override;
    static int getNextObjId(int n);
    static int getPrevObjId(int n);
    void scaleOnce(engine::Node& node, float f);
    // kind chooses one of three recordings, 1 to 3; other values are ignored.
    void playObjVoice(int n, int kind);

protected:
    bool onTouchBegan(const engine::Touch& t) override;

private:
    // The toolbar buttons and the picture share one callback, which tells them apart by these
    // tags, so the values must stay distinct.
    enum Tag { kBack = 1, kPlay = 2, kNext = 3, kPrev = 4, kWrite = 5, kRecords = 6, kPicture = 9 };
    void tick();
    void addPage();
    void addToolbar();
    void addStrip();
    void speak();
    void turnTo(int item, engine::TransitionKind kind, float seconds);

    // Seconds counted under auto-play on this page, and the count at which it turns.
    int ticks_ = 0, tickLimit_ = 3;
    float toolbarScale_ = 0.65f;
    std::shared_ptr<engine::Button> playButton_;
    std::shared_ptr<engine::ListView> strip_;
    // The character this page was built for. itemNo may already name the next page's character
    // while this one is still alive.
    int currentItem_ = 1;
    std::unique_ptr<SqliteManager> db_;
    std::shared_ptr<engine::Label> pinyin_;
    std::shared_ptr<engine::Node> strokes_;  // the stroke-order sprite, or the character as text
};

class Game625WriteSence : public HandwritingBoard {
public:
    static int itemNo, currentWriteFontIndex;
    static std::shared_ptr<engine::Scene> createScene(int itemNo, int currentWriteFontIndex);
    static std::shared_ptr<Game625WriteSence> create();
    Game625WriteSence();
    void keyback() override;

protected:
    void addModel() override;
    bool insertRecord(SqliteManager& db, const std::string& title, const std::string& path) override;
    void changeToNext() override;
};

class Game625RecordSence : public SavedList {
public:
    // The character whose page opens on the way back; tapping a row leaves it unchanged.
    static int itemNo;
    static std::shared_ptr<engine::Scene> createScene(int itemNo);
    static std::shared_ptr<Game625RecordSence> create();
    Game625RecordSence();
    void keyback() override;
    static void playObjVoice(int n);

protected:
    void addModel(engine::Panel& row, const QueryRow& values, engine::Vec2 at) override;
    void rowTapped(const QueryRow& values) override;
    bool deleteRow(SqliteManager& db, int id) override;
};
