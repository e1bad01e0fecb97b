#pragma once
// The list of every drawing saved in a module, newest first: title, model, drawing and a delete button a
// row. Every module's list is this one design; a named list class gives its statics, createScene, layout
// table, model, row tap and way back.
//
// All rows are built at once, but a drawing's pixels are read only while its row is near the view and let go
// when it is far from it, so hundreds of window-sized drawings cost no more than the few on screen.
#include <map>
#include <memory>
#include <string>

#include "common/scene_base.h"
#include "engine/ui/button.h"
#include "engine/ui/list_view.h"
#include "engine/ui/panel.h"
#include "storage/query_rows.h"

class SqliteManager;

// What a module's list shows, and the few places where the lists differ; the list view, the rows and the
// back picture stand where every list has them. Positions in a row are percent of the row.
struct ListLayout {
    std::string background, back;
    std::string row, rowLight;  // the row button, normal and pressed
    std::string titleFont;
    float titleY;
    std::string modelPanel, padPanel;
    float padPanelScaleY;  // 0.3 across
    engine::Vec2 drawingAnchor;
    float drawingShare;  // of the window's width and height that a drawing is shown at
    std::string del, delLight;
    float delScale;
    std::string query;  // every row of the module's table, newest first
};

// The layout every character list shares: pictures named from a prefix ("game625_"), the back picture, the
// query, and the title font.
ListLayout characterListLayout(const std::string& prefix, const std::string& back, const std::string& table,
                               const std::string& titleFont = "Arial");

class SavedList : public SceneBase {
public:
    bool init() override;
    void onButtonClicked(engine::Widget* sender, engine::TouchPhase phase);
    void onDelButtonClicked(engine::Widget* sender, engine::TouchPhase phase);
    static void delFile(const std::string& path);

protected:
    explicit SavedList(ListLayout layout);
    ~SavedList() override;

    // The model of a row, added to its panel at (x, y) percent of the panel.
    virtual void addModel(engine::Panel& row, const QueryRow& values, engine::Vec2 at) = 0;
    virtual void rowTapped(const QueryRow&) {}
    virtual bool deleteRow(SqliteManager& db, int id) = 0;

    // A label of the model character, as the character lists show it.
    static std::shared_ptr<engine::Label> modelLabel(const std::string& character);
    static int number(const QueryRow& row, const std::string& column);  // leading decimal digits, else 0
    void back(std::shared_ptr<engine::Scene> viewer);
    bool onTouchBegan(const engine::Touch& t) override;

private:
    class Drawing;
    void addRow(int tag, const QueryRow& values);
    void keepNearDrawingsLoaded();

    ListLayout layout_;
    std::shared_ptr<engine::Sprite> back_;
    std::shared_ptr<engine::ListView> list_;
    std::unique_ptr<SqliteManager> db_;
    QueryRows rows_;
    std::map<int, QueryRow> rowTable_;
    std::map<int, std::shared_ptr<engine::Panel>> panelTable_;
    std::vector<std::shared_ptr<Drawing>> drawings_;
};
