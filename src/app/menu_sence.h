/*
 * Declares the layer whose three Dialog records decide where a touch goes: at most one handler
 * runs for each, and the menu's own buttons work only while no dialog is open. The nodes are made
 * once in init() and afterwards only shown or hidden.
 */
#pragma once
// The title screen and hub, with the three consent dialogs it holds as hidden nodes.
#include <map>
#include <memory>
#include <vector>

#include "common/scene_base.h"
#include "engine/text/label.h"

class MenuSence : public SceneBase {
public:
    static int baseModeConfirmShowdCount;  // menu builds that found base mode on, and base-mode choices, this run

    static std::shared_ptr<engine::Scene> createScene();
    static std::shared_ptr<MenuSence> create();
    bool init() override;

    void addTitleSprite();
    // Takes 1 to 7; with any other number nothing moves.
    void titleMove(int n);
    void titleMoveCallback(engine::Node* letter);
    void keyback() override;
    // Reads the flags, not the nodes. The code that opens a game by name waits until this is
    // false.
    bool dialogOpen() const { return first_.open || second_.open || confirm_.open; }

    void showFirstStartYszcAndYhxy();
    void hideFirstStartYszcAndYhxy();
    void showSecondStartYszcAndYhxy();
    void hideSecondStartYszcAndYhxy();
    void showBaseModeConfirm();
    void hideBaseModeConfirm();
    void accordAppUseTimeShowYszc();
    void setIsBaseMode(bool on);
    static void callAndroid(bool agreed);
    void doDelayExit();
    void doDelayExitCallback();

protected:
    bool onTouchBegan(const engine::Touch& t) override;
    void onKeyReleased(int code) override;

private:
    // One dialog: its nodes sit directly in the layer, and this list only serves to switch them
    // together.
    struct Dialog {
        bool open = false;
        std::vector<std::shared_ptr<engine::Node>> nodes;
        void show(bool on);
    };
    using SpritePtr = std::shared_ptr<engine::Sprite>;
    using LabelPtr = std::shared_ptr<engine::Label>;

    void fireworks();
    void addMenuNodes();
    void addDialogs();
    void addBaseModeConfirm();
    SpritePtr dialogPicture(Dialog& d, const std::string& file, float x, float y, float sx, float sy);
    LabelPtr dialogLabel(Dialog& d, const std::string& key, float size, engine::Color c, float x, float y,
                         engine::Size box = {});
    void showServiceButtons(bool shown);
    void consentGiven();
    // Each of the four returns true when p met something it acts on.
    bool touchMenu(engine::Vec2 p);
    bool touchFirstDialog(engine::Vec2 p);
    bool touchSecondDialog(engine::Vec2 p);
    bool touchConfirm(engine::Vec2 p);

    SpritePtr exitButton_, startButton_, myButton_, jubaoButton_, filingStrip_, privacy1_, privacy2_;
    // Keyed by the letter's number, 1 to 7, which is also its tag.
    std::map<int, SpritePtr> titles_;
    Dialog first_, second_, confirm_;
    LabelPtr policyLink_, agreementLink_, childPolicyLink_;
    SpritePtr firstOk_, firstCancel_, secondOk_, secondExit_, secondBase_, confirmUse_, confirmShow_;
};
