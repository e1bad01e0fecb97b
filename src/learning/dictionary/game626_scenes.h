#pragma once
// The dictionary module: a page that looks a typed character up and keeps every search in a history, its
// handwriting board and its list of saved drawings.
#include <memory>
#include <string>

#include "common/scene_base.h"
#include "engine/ui/text_box.h"
#include "learning/handwriting/handwriting_board.h"
#include "learning/handwriting/saved_list.h"
#include "storage/query_rows.h"

class SqliteManager;
class ResourcesDbSqliteManager;
namespace engine {
class Label;
class ListView;
class ScrollView;
}  // namespace engine

// The number a text starts with, after blanks and an optional sign; beyond int, the nearest limit; 0 when
// the text does not start with one.
int str2int(const std::string& text);

class Game626GameSence : public SceneBase, public engine::TextBoxDelegate {
public:
    static int itemNo;         // position of the shown character in the history, newest = 1
    static bool isAutoPlay;    // the page moves on through the history every third second
    static int searchfont_id;  // its history row; 0 when nothing was searched, -1 when storing it failed
    static std::string searchfont_font;

    static std::shared_ptr<engine::Scene> createScene(int itemNo, bool isAutoPlay, int searchfont_id,
                                                      std::string searchfont_font);
    static std::shared_ptr<Game626GameSence> create();
    // Stores the shown character and shows it on a new page.
    static void changeSence(int itemNo, bool isAutoPlay, int searchfont_id, std::string searchfont_font);
    ~Game626GameSence() override;
    bool init() override;

    void onSearchButtonClicked(engine::Widget* sender, engine::TouchPhase phase);
    void onButtonClicked(engine::Widget* sender, engine::TouchPhase phase);
    void onListViewButtonClicked(engine::Widget* sender, engine::TouchPhase phase);
    void onListViewDelButtonClicked(engine::Widget* sender, engine::TouchPhase phase);
    QueryRows getSearchFontsFromDb();
    void blinkAndRemoveSelf(const char* name, int x, int y, float scale, float seconds, int blinks);
    void keyback() override;
    void scaleOnce(engine::Node& node, float f);
    // Positions in the history that always hold a row while there is one, whatever position is stored.
    int getNextItemNo(int n) const;
    int getPrevItemNo(int n) const;

    // The text box's delegate.
    void editingDidBegin(engine::TextBox& box) override;
    void textChanged(engine::TextBox& box, const std::string& text) override;

private:
    enum Tag { kBack = 1, kPlay = 2, kNext = 3, kPrev = 4, kWrite = 5, kRecords = 6 };
    void tick();
    void lookUp();
    void addSearchBar();
    void addStrokeOrder();
    void addFacts();
    void fitPinyin(engine::Label& value);
    void addEntry();
    void addToolbar();
    void addHistory();
    // Shows the history row at a position, with auto-play as given.
    void showRow(int position, bool autoPlay);
    void leaveTo(std::shared_ptr<engine::Scene> next, engine::TransitionKind kind, float seconds);

    int ticks_ = 0, ticksPerStep_ = 3;
    float toolbarScale_ = 0.35f;
    std::shared_ptr<engine::Button> playButton_;
    QueryRows history_;
    std::shared_ptr<engine::ListView> historyList_;
    std::unique_ptr<SqliteManager> db_;
    std::unique_ptr<ResourcesDbSqliteManager> dictionary_;
    engine::Node::Ptr strokes_;  // the stroke-order sprite, or the character as text
    float fontSize_ = 41;
    std::shared_ptr<engine::TextBox> textBox_;
    std::shared_ptr<engine::Button> searchButton_;
    std::string pinyin_, radical_, strokeCount_, wubi_, content_;
    std::shared_ptr<engine::ScrollView> entryView_;
    float contentHeight_ = 1200, contentWidth_ = 330, viewHeight_ = 220;
    std::shared_ptr<engine::Label> entryLabel_;
};

class Game626WriteSence : public HandwritingBoard {
public:
    static int itemNo, searchfont_id;
    static std::string searchfont_font;
    static std::shared_ptr<engine::Scene> createScene(int itemNo, int searchfont_id, std::string searchfont_font);
    static std::shared_ptr<Game626WriteSence> create();
    Game626WriteSence();
    void keyback() override;

protected:
    void addModel() override;
    bool insertRecord(SqliteManager& db, const std::string& title, const std::string& path) override;
    void changeToNext() override;
};

class Game626RecordSence : public SavedList {
public:
    static int itemNo, searchfont_id;
    static std::string searchfont_font;
    static std::shared_ptr<engine::Scene> createScene(int itemNo, int searchfont_id, std::string searchfont_font);
    static std::shared_ptr<Game626RecordSence> create();
    Game626RecordSence();
    void keyback() override;

protected:
    void addModel(engine::Panel& row, const QueryRow& values, engine::Vec2 at) override;
    bool deleteRow(SqliteManager& db, int id) override;
};
