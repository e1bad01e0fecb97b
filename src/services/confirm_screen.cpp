/*
 * Asks the user to confirm an account deletion or a consent withdrawal, carries it out and closes
 * with a dialog. One class serves both cases: a constant layout gives the pictures, texts and
 * positions, and its withdraws flag picks the behaviour. Confirming disables the button, sends the
 * request, updates the stored settings and then shows the dialog. From then on the visible dialog
 * marks the request as made, and buttons and keys are judged by it.
 */
#include "services/confirm_screen.h"

#include "engine/platform/java_bridge.h"
#include "engine/platform/settings.h"
#include "services/form_post.h"
#include "services/service_menu.h"
#include "services/text_form.h"

using namespace engine;

namespace {

enum Tag { kConfirm = 1, kCancel = 2, kDialogButton = 3 };

constexpr Color kBlack{0, 0, 0, 255};
constexpr float kLabelFactor = 0.5f;
constexpr float kExplanationSize = 50;
constexpr Size kExplanationBox{760, 800};
constexpr float kButtonsY = 13;
constexpr float kExitDelaySeconds = 0.2f;

// The screen keeps a reference to its layout, not a copy, so both layouts are constants that
// outlive every screen.
const ConfirmLayout kDelAccount{.withdraws = false,
                                .titlePicture = "del_account_title.png",
                                .titleKey = nullptr,
                                .explanationKey = "del_acount_content",
                                .confirm = {"del_account_btn_ok.png"},
                                .cancel = {"comment_btn_back.png"},
                                .confirmX = 30,
                                .cancelX = 70,
                                .buttonFactor = 0.75f,
                                .dialogFrame = "del_account_dialog_bg.png",
                                .dialogTitleKey = nullptr,
                                .dialogButton = {"comment_btn_back.png"},
                                .dialogButtonFactor = 0.9f};
const ConfirmLayout kCheHuiYszc{.withdraws = true,
                                .titlePicture = nullptr,
                                .titleKey = "my_btn_chtyyszc",
                                .explanationKey = "my_chtyyszc_content",
                                .confirm = {"my_btn_bg.png", "chtyyszc_btn_ok"},
                                .cancel = {"my_btn_bg.png", "chtyyszc_btn_cancel"},
                                .confirmX = 25,
                                .cancelX = 75,
                                .buttonFactor = 0.5f,
                                .dialogFrame = "my_dialog_bg.png",
                                .dialogTitleKey = "chtyyszc_dialog_title",
                                .dialogButton = {"my_btn_bg.png", "chtyyszc_dialog_btn_exit"},
                                .dialogButtonFactor = 0.5f};

}  // namespace

bool ConfirmScreen::init() {
    if (!ServiceScreen::init()) return false;
    seedRandom();
    // Read once here and sent later by commitRequest; with no stored id it is empty.
    userId_ = settings().getString("user_id", "");
    addPicture("del_account_bg.png", 50, 50, 1, -1);
    // A layout has either a title picture or a title key, and the key is used only when the
    // picture is null.
    if (layout_.titlePicture)
        addPicture(layout_.titlePicture, 50, 70, kLabelFactor);
    else
        addLabel({layout_.titleKey, 60}, 50, 70, kLabelFactor);
    addLabel({layout_.explanationKey, kExplanationSize, kBlack, kExplanationBox}, 50, 35, kLabelFactor);
    confirm_ = addButton(layout_.confirm, kConfirm, layout_.confirmX, kButtonsY, layout_.buttonFactor);
    addButton(layout_.cancel, kCancel, layout_.cancelX, kButtonsY, layout_.buttonFactor);
    addDialog();
    listenTouches();
    listenKeys();
    return true;
}

void ConfirmScreen::addDialog() {
    initDialog();
    addDialogPicture(layout_.dialogFrame, 50, 50, 0.9f);
    if (layout_.dialogTitleKey) addDialogLabel({layout_.dialogTitleKey, 70}, 50, 55, kLabelFactor);
    addDialogButton(layout_.dialogButton, kDialogButton, 50, 40, layout_.dialogButtonFactor);
}

// Account deletion and consent withdrawal send the same request: the service cannot tell them apart.
void ConfirmScreen::commitRequest() {
    // The condition covers only the loop that empties the stored texts; the post below goes out in
    // both cases.
    if (!layout_.withdraws)
        for (auto key : {"user_comment", "user_jubao_content", "user_jubao_contact"}) settings().setString(key, "");
    formpost::send("/app/delAccount.php", {{"packge", CommentSence::packge}, {"userid", userId_}});
}

void ConfirmScreen::confirm() {
    switchedClickSound();
    // Disabled before anything is sent, so a second press cannot post the request again.
    confirm_->setEnabled(false);
    commitRequest();
    if (layout_.withdraws) {
        // The host is told and the setting is reset before the dialog opens, so the withdrawal
        // does not depend on the user pressing its exit button.
        CheHuiYszcSence::callAndroid(false);
        settings().setInt("appUseTime_new", 0);  // the next main menu asks for consent again
    }
    showDialog();
}

void ConfirmScreen::onButtonClicked(int tag) {
    // Confirm and cancel act only while the dialog is hidden, and its own button only while it is
    // shown. A press that reaches a button behind the dialog therefore does nothing.
    bool done = dialogShown();
    if (tag == kConfirm && !done) {
        confirm();
    } else if (tag == kCancel && !done) {
        keyback();
    } else if (tag == kDialogButton && done) {
        // After a deletion the dialog leads back to the personal centre. keyback plays the click
        // itself, so the sound below is for the exit only.
        if (!layout_.withdraws) return keyback();
        switchedClickSound();
        doDelayExit();
    }
}

void ConfirmScreen::keyback() {
    switchedClickSound();
    replaceWith(MySence::createScene(), TransitionKind::fade);
}

// Once consent is withdrawn the only way on is the dialog's exit.
void ConfirmScreen::onKeyReleased(int code) {
    // Before confirmation the back key cancels in both cases. After a deletion it does the same as
    // the dialog's button; after a withdrawal it is ignored.
    if (code == kKeyBack && !(layout_.withdraws && dialogShown())) keyback();
}

void ConfirmScreen::doDelayExit() {
    // The confirm button serves only as a node to run the action on. The short delay leaves the
    // click sound time to be heard before the app ends.
    confirm_->runAction(sequence({delay(kExitDelaySeconds), callback([](Node*) { director().end(); })}));
}

std::shared_ptr<Scene> DelAccountSence::createScene() {
    return sceneOf<DelAccountSence>();
}
std::shared_ptr<DelAccountSence> DelAccountSence::create() {
    return make<DelAccountSence>();
}
DelAccountSence::DelAccountSence() : ConfirmScreen(kDelAccount) {}

std::shared_ptr<Scene> CheHuiYszcSence::createScene() {
    return sceneOf<CheHuiYszcSence>();
}
std::shared_ptr<CheHuiYszcSence> CheHuiYszcSence::create() {
    return make<CheHuiYszcSence>();
}
CheHuiYszcSence::CheHuiYszcSence() : ConfirmScreen(kCheHuiYszc) {}

void CheHuiYszcSence::callAndroid(bool agreed) {
    java().reportConsent(agreed);
}
