#pragma once
// The classic-texts module: the reader of a book, the writing test of one of its rows, the list of the
// book's tests and the detail of one test.
#include <map>
#include <memory>
#include <string>

#include "common/scene_base.h"
#include "engine/ui/list_view.h"
#include "learning/handwriting/handwriting_board.h"
#include "storage/query_rows.h"

class SqliteManager;
namespace engine {
class Button;
class Label;
class Panel;
class ScrollView;
class Texture;
}  // namespace engine
namespace classics {
struct Book;
}

class Game615GameSence : public SceneBase {
public:
    static int type;         // the book, 1 to 4
    static int itemNo;       // the row played last, from 1
    static bool isAutoPlay;  // off whenever the reader is built

    static std::shared_ptr<engine::Scene> createScene(int type);
    static std::shared_ptr<Game615GameSence> create();
    ~Game615GameSence() override;
    bool init() override;

    void playOneRow(int n);
    void updateDesLabel(int n);
    void playVoice(int n);
    void changeListViewItemBg(int n);
    void selectedItemEvent(engine::ListView& sender, engine::ListEvent event);
    float getWidthPercent(int n) const;
    int getNextItemNo() const;
    void keyback() override;

protected:
    void onTouchEnded(const engine::Touch& t) override;

private:
    void addPictures();
    void addRows();
    std::shared_ptr<engine::Node> row(int n);
    float addRowNumber(engine::Panel& row, int n);
    void addSyllables(engine::Panel& row, int n, float numberRight);
    void addControls();
    void addExplanation();
    void tick();
    void centreRow(int n);
    void leaveTo(std::shared_ptr<engine::Scene> next);
    void togglePlay();

    const classics::Book* book_ = nullptr;
    int rowCount_ = 0;
    std::shared_ptr<engine::ListView> rowList_;
    std::shared_ptr<engine::Label> desLabel_;
    std::map<int, std::shared_ptr<engine::Button>> rowButtons_;
    int tickCount_ = 0;
    std::shared_ptr<engine::Sprite> backSprite_, writeSprite_, recordSprite_, playPauseSprite_;
    std::shared_ptr<engine::Texture> playTexture_, pauseTexture_;
    std::shared_ptr<engine::ScrollView> desScrollView_;
    std::unique_ptr<SqliteManager> sqliteManager_;
};

// One board per character of the row; the test's record is made with the first stored character.
class Game615WriteSence : public HandwritingBoard {
public:
    static int type, index, currentWriteFontIndex, recordLastId;
    static bool isAutoPlay;

    static std::shared_ptr<engine::Scene> createScene(int type, int row, bool isAutoPlay, int character,
                                                      int recordLastId);
    static std::shared_ptr<Game615WriteSence> create();
    Game615WriteSence();
    std::string genRecordNameStr() const override;
    void keyback() override;

protected:
    void addModel() override;
    bool insertRecord(SqliteManager& db, const std::string& title, const std::string& path) override;
    void changeToNext() override;

private:
    std::string titleText_;
};

// Every test of one book, newest first, by name; a tap opens the test's detail.
class Game615RecordListSence : public SceneBase {
public:
    static int type;
    static std::shared_ptr<engine::Scene> createScene(int type);
    static std::shared_ptr<Game615RecordListSence> create();
    ~Game615RecordListSence() override;
    bool init() override;
    void selectedItemEvent(engine::ListView& sender, engine::ListEvent event);
    void keyback() override;

protected:
    bool onTouchBegan(const engine::Touch& t) override;

private:
    void addRow(int position, const QueryRow& values);

    std::unique_ptr<SqliteManager> sqliteManager_;
    QueryRows records_;
    std::shared_ptr<engine::ListView> recordList_;
    std::map<int, QueryRow> recordByPosition_;  // from 1, in the list's order
    std::shared_ptr<engine::Sprite> backSprite_;
};

// One test: its name and its characters' drawings in a grid, with a control that deletes the whole test.
class Game615RecordDetailSence : public SceneBase {
public:
    static int type, recordId;
    static std::shared_ptr<engine::Scene> createScene(int type, int recordId);
    static std::shared_ptr<Game615RecordDetailSence> create();
    ~Game615RecordDetailSence() override;
    bool init() override;
    static engine::Vec2 getPosPercent(int k);
    void keyback() override;

protected:
    bool onTouchBegan(const engine::Touch& t) override;

private:
    void read();
    void addCell(int k, const QueryRow& values);
    void deleteTest();

    std::unique_ptr<SqliteManager> sqliteManager_;
    QueryRows fontRows_;
    std::string recordName_;
    std::shared_ptr<engine::Sprite> backSprite_, delSprite_;
};
