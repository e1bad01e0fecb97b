/*
 * Builds the title screen with all its buttons and three sets of hidden dialog nodes, then decides
 * from the saved settings which dialog to open. Every touch goes to one handler, chosen by the
 * dialogs' open flags, with the menu's own buttons last in line. The answers end up in two
 * settings, isBaseMode and appUseTime_new, and are reported through the Java bridge. The next
 * build of the menu reads those settings again, so they, and not the nodes, carry the user's
 * choice from one visit to the next.
 */
#include "app/menu_sence.h"

#include <cstdlib>

#include "app/next_scenes.h"
#include "common/game_util.h"
#include "common/links.h"
#include "common/navigation.h"
#include "engine/platform/config_store.h"
#include "engine/platform/java_bridge.h"
#include "engine/platform/settings.h"
#include "engine/render/texture_cache.h"

using namespace engine;

int MenuSence::baseModeConfirmShowdCount = 0;

namespace {
constexpr int kDialogZ = 5;
constexpr Color kBlack{0, 0, 0, 255}, kLinkBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};
constexpr float kFade = 1.0f;
}  // namespace

std::shared_ptr<Scene> MenuSence::createScene() {
    return sceneOf<MenuSence>();
}
std::shared_ptr<MenuSence> MenuSence::create() {
    return make<MenuSence>();
}

bool MenuSence::init() {
    if (!SceneBase::init()) return false;
    seedRandom();
    playTheme("bgmusic_menu.mp3");
    // An id is made only when none is saved: the current time in milliseconds, as text. Later
    // builds of the menu find it and leave it alone.
    if (settings().getString("user_id").empty())
        settings().setString("user_id", std::to_string(static_cast<long long>(DateUtils::getMillSecond())));
    addMenuNodes();
    addDialogs();
    // Has to follow addDialogs(): showing a dialog only reaches the nodes that are already in its
    // list.
    accordAppUseTimeShowYszc();
    addBaseModeConfirm();
    if (settings().getBool("isBaseMode", false)) {
        // Needs the buttons that addMenuNodes() made.
        showServiceButtons(false);
        // The old value is tested, so the reminder opens only while the count is 0. Choosing base
        // mode in the dialog raises the count too, so a user who has just chosen it is not
        // reminded on coming back to the menu in the same run.
        if (baseModeConfirmShowdCount++ == 0) showBaseModeConfirm();
    }
    listenTouches();
    listenKeys();
    schedule([this](float) { fireworks(); }, 0.5f);
    return true;
}

void MenuSence::addMenuNodes() {
    // Takes a picture from the texture cache by name. The names used this way are all in
    // LoadingSence::preloadList(); a picture that is not in that list goes through addPicture()
    // instead.
    auto cached = [&](const std::string& file, float x, float y, float f, int z) {
        auto s = Sprite::create(textures().get(file));
        place(*s, x, y, f);
        addChild(s, z);
        return s;
    };
    cached("menubg.png", 50, 50, 1, -1);
    exitButton_ = cached("btn_exit.png", 10, 7, 1, 1);
    startButton_ = Sprite::create(textures().get("btn_start1.png"));
    placeUniform(*startButton_, 50, 23, 0.8f);
    addChild(startButton_, 1);
    scaleBigToSmallRepeat(*startButton_);
    addTitleSprite();
    myButton_ = addPicture("my_menu_btn.png", 91, 52, 0.3f);
    scaleBigToSmallRepeat(*myButton_);
    jubaoButton_ = addPicture("c_jubao_show_btn.png", 9, 40, 0.3f);
    scaleBigToSmallRepeat(*jubaoButton_);
    filingStrip_ = addPicture("app_beian_number_bg.png", 50, 2.5f);
    filingStrip_->setScale(kx() * 0.55f, ky() * 0.82f);
    auto filing = engine::Label::create(texts().get("app_beian_number"), "Arial", 36);
    filing->setColor(kWhite);
    place(*filing, 50, 2.5f, 0.5f);
    addChild(filing);
    privacy1_ = cached("yszc_showbtn1.png", 9, 52, 0.3f, 0);
    scaleBigToSmallRepeat(*privacy1_);
    privacy2_ = cached("yszc_showbtn2.png", 9, 46, 0.3f, 0);
    scaleBigToSmallRepeat(*privacy2_);
}

void MenuSence::addTitleSprite() {
    auto sun = Sprite::create(textures().get("sunshine.png"));
    place(*sun, 50, 73, 0.6f);
    addChild(sun);
    sun->runAction(repeatForever(rotateBy(2.0f, 180)));
    // Positions in percent: letters 1 to 4 stand in a row at y 80, letters 5 to 7 between them at
    // y 65. Letter n uses index n - 1.
    static constexpr float xs[] = {14, 38, 62, 86, 26, 50, 74}, ys[] = {80, 80, 80, 80, 65, 65, 65};
    for (int n = 1; n <= 7; ++n) {
        auto letter = Sprite::create(textures().get(numbered("title_", n, ".png")));
        place(*letter, xs[n - 1], ys[n - 1], 0.55f);
        // The tag is how titleMoveCallback() knows which letter has just finished.
        letter->setTag(n);
        addChild(letter);
        titles_[n] = letter;
    }
    titleMove(1);
}

// Swells one letter by a tenth in half a second and shrinks it back in another half, then the
// callback starts the next one. Only one letter moves at a time, and a full round of seven takes
// about seven seconds. A number without a letter ends the chain.
void MenuSence::titleMove(int n) {
    auto it = titles_.find(n);
    if (it == titles_.end()) return;
    auto swell = scaleBy(0.5f, 1.1f);
    it->second->runAction(sequence({swell, swell->reverse(), callback([this](Node* l) { titleMoveCallback(l); })}));
}

void MenuSence::titleMoveCallback(Node* letter) {
    int t = letter->tag();
    // Letter 3 hands over to letter 4, and letter 7 back to letter 1, so the wave does not stop.
    titleMove(t < 7 ? t + 1 : 1);
}

void MenuSence::fireworks() {
    // x falls between 5 and 95 and y between 40 and 90, in percent: a draw of 100 gives x = 100 %
    // 91 + 5 = 14.
    int x = std::rand() % 91 + 5;  // drawn first
    int y = std::rand() % 51 + 40;
    runAnimOnce("firework", 6, x, y, 0.8f, 0.2f);
}

// Changes the flag and the nodes together. Touches are routed by the flag alone, so hiding the
// nodes without clearing it would leave an unseen dialog taking the touches.
void MenuSence::Dialog::show(bool on) {
    open = on;
    for (auto& n : nodes) n->setVisible(on);
}

// Adds a picture that stays hidden until the dialog is shown, and lists it in d.nodes so that
// show() reaches it. The two scales are multiplied by kx() and ky() separately, so the picture
// stretches with the screen.
MenuSence::SpritePtr MenuSence::dialogPicture(Dialog& d, const std::string& file, float x, float y, float sx,
                                              float sy) {
    auto s = Sprite::create(textures().load(file));
    s->setPosition(at(x, y));
    s->setScale(kx() * sx, ky() * sy);
    s->setVisible(false);
    addChild(s, kDialogZ);
    d.nodes.push_back(s);
    return s;
}

MenuSence::LabelPtr MenuSence::dialogLabel(Dialog& d, const std::string& key, float size, Color c, float x, float y,
                                           Size box) {
    auto l = engine::Label::create(texts().get(key), "Arial", size);
    // The default box has width 0 and leaves the label unsized. The long texts pass a box, such as
    // 690 by 500, and are set from its top left corner.
    if (box.width > 0) {
        l->setDimensions(box);
        l->setAlignment(HAlign::left, VAlign::top);
    }
    l->setColor(c);
    place(*l, x, y, 0.5f);
    l->setVisible(false);
    addChild(l, kDialogZ);
    d.nodes.push_back(l);
    return l;
}

// Builds the consent dialog and the one that follows a refusal. Only the nodes that react to a
// touch are kept in members; the rest are reached through the dialog's list.
void MenuSence::addDialogs() {
    first_.open = second_.open = false;
    dialogPicture(first_, "yszc_blackbg.png", 50, 50, 1, 1);
    dialogPicture(first_, "yszc_bg.png", 50, 40, 0.75f, 0.5f);
    dialogLabel(first_, "yszc_yyxy_title", 60, kBlack, 50, 62);
    dialogLabel(first_, "yszc_yyxy_content", 38, kBlack, 51, 41, {690, 500});
    dialogLabel(first_, "yszc_yyxy_dianjichakan", 38, kBlack, 25, 33);
    policyLink_ = dialogLabel(first_, "yszc_title", 38, kLinkBlue, 44, 33);
    dialogLabel(first_, "yszc_yyxy_ji", 38, kBlack, 56, 33);
    agreementLink_ = dialogLabel(first_, "yhxy_title", 38, kLinkBlue, 68, 33);
    dialogLabel(first_, "yszc_yyxy_dianjichakan", 38, kBlack, 25, 27);
    childPolicyLink_ = dialogLabel(first_, "etyszc_title", 38, kLinkBlue, 48, 27);
    firstCancel_ = dialogPicture(first_, "yszc_btn_cancel.png", 32, 18, 0.5f, 0.5f);
    firstOk_ = dialogPicture(first_, "yszc_btn_ok.png", 68, 18, 0.5f, 0.5f);

    dialogPicture(second_, "yszc_blackbg.png", 50, 50, 1, 1);
    dialogPicture(second_, "yszc_bg.png", 49.5f, 40, 0.9f, 0.35f);
    dialogLabel(second_, "second_yszc_yhxy_title", 60, kBlack, 50, 53);
    dialogLabel(second_, "second_yszc_yyxy_content", 38, kBlack, 51, 40, {800, 200});
    secondExit_ = dialogPicture(second_, "yszc_btn_second_exit.png", 22, 27, 0.6f, 0.6f);
    secondBase_ = dialogPicture(second_, "yszc_btn_second_base.png", 50, 27, 0.6f, 0.6f);
    secondOk_ = dialogPicture(second_, "yszc_btn_second_ok.png", 78, 27, 0.6f, 0.6f);
}

// Builds the reminder for a user who is in base mode: go on with it, or see the consent dialog
// again.
void MenuSence::addBaseModeConfirm() {
    confirm_.open = false;
    dialogPicture(confirm_, "yszc_blackbg.png", 50, 50, 1, 1);
    dialogPicture(confirm_, "yszc_bg.png", 49.5f, 40, 0.85f, 0.18f);
    dialogLabel(confirm_, "basemode_content", 38, kBlack, 51, 40, {800, 200});
    confirmUse_ = dialogPicture(confirm_, "yszc_base_use.png", 30, 35, 0.6f, 0.6f);
    confirmShow_ = dialogPicture(confirm_, "yszc_base_showprivce.png", 70, 35, 0.6f, 0.6f);
}

void MenuSence::showFirstStartYszcAndYhxy() {
    first_.show(true);
}
void MenuSence::hideFirstStartYszcAndYhxy() {
    first_.show(false);
}
void MenuSence::showSecondStartYszcAndYhxy() {
    second_.show(true);
}
void MenuSence::hideSecondStartYszcAndYhxy() {
    second_.show(false);
}
void MenuSence::showBaseModeConfirm() {
    confirm_.show(true);
}
void MenuSence::hideBaseModeConfirm() {
    confirm_.show(false);
}

// A start counts only once the user has answered: leaving with the first dialog open (the back key, a kill)
// must ask again next time rather than pass as consent.
void MenuSence::accordAppUseTimeShowYszc() {
    // 0 stands for "not answered yet". Once setIsBaseMode() has written 1, each build of the menu
    // adds one, so the next build stores 2.
    int n = settings().getInt("appUseTime_new", 0);
    if (n == 0) {
        showFirstStartYszcAndYhxy();
        return;
    }
    settings().setInt("appUseTime_new", n + 1);
}

void MenuSence::showServiceButtons(bool shown) {
    myButton_->setVisible(shown);
    jubaoButton_->setVisible(shown);
}

// Saves the mode and shows or hides the two service buttons to match. It also records that the
// user has answered: a count of 0 becomes 1, while a higher one is kept, as when the dialog was
// reopened from the menu.
void MenuSence::setIsBaseMode(bool on) {
    settings().setBool("isBaseMode", on);
    showServiceButtons(!on);
    if (on) ++baseModeConfirmShowdCount;
    if (settings().getInt("appUseTime_new", 0) == 0) settings().setInt("appUseTime_new", 1);
}

void MenuSence::callAndroid(bool agreed) {
    java().reportConsent(agreed);
}

// Shared by the OK buttons of both dialogs: reports the consent, then leaves base mode, which also
// records the answer.
void MenuSence::consentGiven() {
    callAndroid(true);
    setIsBaseMode(false);
}

// Ends the app 0.2 seconds after the touch instead of inside the touch handler. The button has
// just been hidden with its dialog, so this relies on a hidden node still running its actions.
void MenuSence::doDelayExit() {
    secondExit_->runAction(sequence({delay(0.2f), callback([this](Node*) { doDelayExitCallback(); })}));
}

void MenuSence::doDelayExitCallback() {
    director().end();
}

void MenuSence::keyback() {
    director().end();
}

void MenuSence::onKeyReleased(int code) {
    if (code == kKeyBack) keyback();
}

// The first open dialog in this order gets the touch. A touch that misses its buttons does nothing
// and does not fall through to the menu behind it.
bool MenuSence::onTouchBegan(const Touch& t) {
    Vec2 p = t.location;
    if (first_.open)
        touchFirstDialog(p);
    else if (second_.open)
        touchSecondDialog(p);
    else if (confirm_.open)
        touchConfirm(p);
    else
        touchMenu(p);
    // The touch is claimed whether or not a handler found something under it.
    return true;
}

// The buttons are tried in order and the first one hit wins. Returns false when the touch met none
// of them.
bool MenuSence::touchMenu(Vec2 p) {
    if (hit(exitButton_.get(), p, false)) {
        director().end();
    } else if (hit(privacy1_.get(), p) || hit(privacy2_.get(), p)) {
        clickSound();
        // Reopens the same dialog as on the first start, so a new answer given here replaces the
        // saved one.
        showFirstStartYszcAndYhxy();
    } else if (hit(myButton_.get(), p)) {
        clickSound();
        // When there is no scene to open, the menu simply stays up.
        if (auto s = personalCentre()) director().replaceScene(s, TransitionKind::fade, kFade);
    } else if (hit(jubaoButton_.get(), p)) {
        if (GameUtil::isSoundOpen) clickSound();
        if (auto s = complaintForm()) director().replaceScene(s, TransitionKind::fade, kFade);
    } else if (hit(filingStrip_.get(), p)) {
        if (GameUtil::isSoundOpen) clickSound();
        browser().open(links::icpFiling());
    } else if (hit(startButton_.get(), p, false)) {
        clickSound();
        // GateSence saves this number counting from 1, so 1 is also the default before any item
        // has been picked.
        director().replaceScene(navigation::itemList(settings().getInt("savedItemNo", 1), true), TransitionKind::fade,
                                kFade);
    } else {
        return false;
    }
    return true;
}

// OK gives consent at once, while cancel saves nothing and leads to the second dialog. The three
// links open a page and leave the dialog up, so the user still has to answer.
bool MenuSence::touchFirstDialog(Vec2 p) {
    if (hit(firstOk_.get(), p)) {
        clickSound();
        hideFirstStartYszcAndYhxy();
        consentGiven();
    } else if (hit(firstCancel_.get(), p)) {
        clickSound();
        hideFirstStartYszcAndYhxy();
        showSecondStartYszcAndYhxy();
    } else if (hit(policyLink_.get(), p)) {
        clickSound();
        browser().open(links::page("/html/yszc/yszc_mossquill_v11.html"));
    } else if (hit(agreementLink_.get(), p)) {
        clickSound();
        browser().open(links::page("/html/yhxy/yhxy_mossquill.html"));
    } else if (hit(childPolicyLink_.get(), p)) {
        if (GameUtil::isSoundOpen) clickSound();
        browser().open(links::page("/html/yszc/etyszc_mossquill.html"));
    } else {
        return false;
    }
    return true;
}

// The last step after a refusal, with three ways out: consent after all, go on in base mode, or
// leave the app.
bool MenuSence::touchSecondDialog(Vec2 p) {
    if (hit(secondOk_.get(), p)) {
        clickSound();
        hideSecondStartYszcAndYhxy();
        consentGiven();
    } else if (hit(secondBase_.get(), p)) {
        clickSound();
        hideSecondStartYszcAndYhxy();
        // Refusing still lets the user in: the refusal is reported, then base mode is saved and
        // counts as an answer.
        callAndroid(false);
        setIsBaseMode(true);
    } else if (hit(secondExit_.get(), p)) {
        // Written directly and not through setIsBaseMode(), which would record an answer.
        settings().setBool("isBaseMode", false);
        showServiceButtons(true);
        clickSound();
        hideSecondStartYszcAndYhxy();
        callAndroid(false);
        // Back to 0 even if an earlier visit had raised it, so the next start opens the first
        // dialog again.
        settings().setInt("appUseTime_new", 0);
        doDelayExit();
    } else {
        return false;
    }
    return true;
}

// Going on only closes the reminder. Asking for the policy opens the first dialog, and base mode
// stays on until that one is answered with OK.
bool MenuSence::touchConfirm(Vec2 p) {
    if (hit(confirmUse_.get(), p)) {
        clickSound();
        hideBaseModeConfirm();
    } else if (hit(confirmShow_.get(), p)) {
        clickSound();
        hideBaseModeConfirm();
        showFirstStartYszcAndYhxy();
    } else {
        return false;
    }
    return true;
}
