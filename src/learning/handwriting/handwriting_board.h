#pragma once
// The board a child copies a model on with a finger. Every module's board is this one design; a named board
// class gives its statics, its createScene, its layout table, its model, its record row and where it goes
// next.
//
// Strokes are stamped as pen dots, one window unit apart, into a window-sized off-screen picture. Saving
// writes that picture as "image_<seconds>_<n>.png" in the writable folder together with one record row; only
// when both are stored does the picture fly away and the board move on. A save that cannot be stored leaves
// the strokes on the pad and nothing behind.
#include <memory>
#include <string>

#include "common/scene_base.h"
#include "engine/render/render_texture.h"
#include "engine/ui/button.h"

class SqliteManager;

// Where a board's nodes stand and what they show; positions are percent of the window, factors times the
// window factors.
struct BoardLayout {
    std::string background;
    std::string modelPanel;
    engine::Vec2 modelAt;  // the panel's and the model's
    float modelPanelScale;
    std::string back, clear, save;
    engine::Vec2 backAt, clearAt, saveAt;
    float buttonScale;
    bool backIsPicture = false;  // a picture that acts when a touch begins on it, instead of a button
    std::string pad;
    engine::Vec2 padAt;
    engine::Vec2 padScale;  // across and up
    std::string successSound;
    bool blankBeforeTime = false;  // the record title has "-> " before the time, not "->"
};

// The layout every character board shares, with its pictures named from a prefix ("game625_write_") and its
// background.
BoardLayout characterBoardLayout(const std::string& prefix, const std::string& background);

class HandwritingBoard : public SceneBase {
public:
    bool init() override;

    void clearImage();
    void saveImage();
    void writeImageRunAction(engine::Node* picture);
    void writeImageRunActionCallback(engine::Node* picture);
    // The title of a save's record row.
    virtual std::string genRecordNameStr() const;
    void touchEvent(engine::Widget* sender, engine::TouchPhase phase);

protected:
    explicit HandwritingBoard(BoardLayout layout);
    ~HandwritingBoard() override;

    // The model inside its panel: an item picture, or a character's stroke order.
    virtual void addModel() = 0;
    // The record row of a save; false when it was not written.
    virtual bool insertRecord(SqliteManager& db, const std::string& title, const std::string& path) = 0;
    // Once the saved picture has flown away: the next board, or the list of saved drawings.
    virtual void changeToNext() = 0;

    // Shows a character's stroke order (or the character as text) at the model's place.
    void addCharacterModel(const std::string& character);
    void leaveTo(std::shared_ptr<engine::Scene> next, engine::TransitionKind kind, float seconds = 1.0f);
    bool onTouchBegan(const engine::Touch& t) override;
    void onKeyReleased(int code) override;

    int characterCount_ = 1;

private:
    enum Tag { kClear = 1, kSave = 2, kBack = 3 };
    void penDot(const engine::Touch& t);
    void setButtons(bool enabled);
    // A name of the saved pictures' form that no file has yet.
    std::string freshPictureName() const;
    void saved(const std::string& path);

    BoardLayout layout_;
    std::shared_ptr<engine::Node> back_;
    std::shared_ptr<engine::Button> clear_, save_;
    std::shared_ptr<engine::Sprite> pad_, dot_;
    std::shared_ptr<engine::RenderTexture> canvas_;
    std::unique_ptr<SqliteManager> db_;
    std::string savedPath_;
    bool drawing_ = true;
    bool flying_ = false;  // from a stored save to the scene change: no strokes, saves or second way out
};
