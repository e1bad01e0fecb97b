/*
 * Builds a form from a FormLayout, stores and posts what the user typed, and then covers the form
 * with a dialog. The classes at the end each pass a constant layout to the TextForm constructor,
 * and its flags decide which boxes, texts and settings keys are used. OK starts disabled and
 * follows textChanged; its release goes through onButtonClicked to send, which calls
 * commitRequest, locks the inputs and shows the dialog. From then on the form's own buttons are
 * ignored, and the dialog's back button or the back key leaves.
 */
#include "services/text_form.h"

#include "common/navigation.h"
#include "engine/platform/config_store.h"
#include "engine/platform/settings.h"
#include "services/form_post.h"
#include "services/service_menu.h"

using namespace engine;

// MyCollectInfoSence shows this same constant in its package row, so the list agrees with what the
// posts carry.
const std::string CommentSence::packge = "com.tarnvale.quillpad";

namespace {

// Form and dialog buttons all report to the one onButtonClicked, so their tags must differ.
enum Tag { kOk = 1, kCancel = 2, kDialogBack = 3 };

constexpr Color kBlack{0, 0, 0, 255};
constexpr float kTextSize = 30;
constexpr float kComplaintPlaceholderSize = 25;
constexpr float kButtonFactor = 0.75f;
constexpr float kDialogFactor = 0.9f;
constexpr float kLabelFactor = 0.5f;
// Sizes before boxFactor: at 0.8 the content box is 422.4 wide, at 0.7 it is 369.6, each before
// the window factors.
constexpr Size kContentSize{528, 228}, kContactSize{528, 62};
constexpr std::size_t kContentMax = 500, kContactMax = 30;  // characters
// Written by both complaint forms and read back by the correction of the complaint.
constexpr const char* kContactKey = "user_jubao_contact";

// TextForm keeps a reference to its layout, not a copy, so the layouts must live as long as any
// form; as constants at namespace scope they do. contactY is not read here, since a form without
// the complaint flag gets no contact box.
const FormLayout kComment{.path = "/app/addComment.php",
                          .complaint = false,
                          .corrects = false,
                          .idLine = FormLayout::IdLine::shown,
                          .background = "comment_bg.png",
                          .titlePicture = "comment_title.png",
                          .titleKey = nullptr,
                          .titleY = 73,
                          .tipKey = nullptr,
                          .contentY = 55,
                          .contactY = 0,
                          .boxFactor = 0.8f,
                          .okPicture = "comment_btn_commit.png",
                          .buttonsY = 37,
                          .dialogPicture = "comment_dialog_bg.png",
                          .parent = &MySence::createScene};
// The tip label stands at 56 %, between the title at 76 and the content box at 46, which is why
// the box and buttons sit lower than in kComment. This form goes back to the main menu, the others
// to a menu of the personal centre.
const FormLayout kJubao{.path = "/app/addJubao.php",
                        .complaint = true,
                        .corrects = false,
                        .idLine = FormLayout::IdLine::hidden,
                        .background = "comment_bg.png",
                        .titlePicture = "c_jubao_title.png",
                        .titleKey = nullptr,
                        .titleY = 76,
                        .tipKey = "tousujubao_tip",
                        .contentY = 46,
                        .contactY = 37,
                        .boxFactor = 0.8f,
                        .okPicture = "c_jubao_btn_commit.png",
                        .buttonsY = 25,
                        .dialogPicture = "c_jubao_dialog_bg.png",
                        .parent = &navigation::mainMenu};
// With no title picture the title is a label. Its key is also that of the button leading here from
// the correction menu, so a change of that text shows in both places.
const FormLayout kAccountUpdate{.path = "/app/accountUpdate.php",
                                .complaint = false,
                                .corrects = true,
                                .idLine = FormLayout::IdLine::none,
                                .background = "comment_update_bg.png",
                                .titlePicture = nullptr,
                                .titleKey = "update_acount_btn_yjfk",
                                .titleY = 65,
                                .tipKey = nullptr,
                                .contentY = 48.5f,
                                .contactY = 0,
                                .boxFactor = 0.7f,
                                .okPicture = "comment_update_btn_ok.png",
                                .buttonsY = 10,
                                .dialogPicture = "comment_update_dialog_bg.png",
                                .parent = &XinXiGengZhengSence::createScene};
// Both flags are set, so content and contact start with the stored complaint texts, and both are
// stored again on sending.
const FormLayout kAccountUpdateTsjb{.path = "/app/accountUpdateTsjb.php",
                                    .complaint = true,
                                    .corrects = true,
                                    .idLine = FormLayout::IdLine::none,
                                    .background = "comment_update_bg.png",
                                    .titlePicture = nullptr,
                                    .titleKey = "update_acount_btn_tsjb",
                                    .titleY = 60,
                                    .tipKey = nullptr,
                                    .contentY = 44,
                                    .contactY = 33.5f,
                                    .boxFactor = 0.7f,
                                    .okPicture = "comment_update_btn_ok.png",
                                    .buttonsY = 10,
                                    .dialogPicture = "comment_update_dialog_bg.png",
                                    .parent = &XinXiGengZhengSence::createScene};

}  // namespace

bool TextForm::init() {
    if (!ServiceScreen::init()) return false;
    // Read once and kept, so the ID line and the later post use the same value.
    userId_ = settings().getString("user_id", "");
    addPicture(layout_.background, 50, 50, 1, -1);
    // Hidden still creates the label and merely turns it invisible; none creates no label at all.
    if (layout_.idLine != FormLayout::IdLine::none) {
        auto id = addLabel({"", 36, kBlack, {}, {0, 0.5f}}, 1, 3, kLabelFactor);
        id->setText("ID:" + userId_);
        id->setVisible(layout_.idLine == FormLayout::IdLine::shown);
    }
    addTitle();
    addBoxes();
    ok_ = addButton({layout_.okPicture}, kOk, 30, layout_.buttonsY, kButtonFactor);
    // Disabled even when addBoxes has just filled in a stored text: a correction, too, waits for
    // textChanged before it can be sent.
    ok_->setEnabled(false);
    addButton({"comment_btn_cancel.png"}, kCancel, 70, layout_.buttonsY, kButtonFactor);
    addDialog();
    listenTouches();
    listenKeys();
    return true;
}

void TextForm::addTitle() {
    // A layout without a title picture must have a titleKey, because the key is turned into a
    // std::string, which cannot be made from null.
    if (layout_.titlePicture)
        addPicture(layout_.titlePicture, 50, layout_.titleY, kLabelFactor);
    else
        addLabel({layout_.titleKey, 60}, 50, layout_.titleY, kLabelFactor);
    if (layout_.tipKey) addLabel({layout_.tipKey, 38, kBlack, {800, 400}}, 50, 56, kLabelFactor);
}

std::shared_ptr<TextBox> TextForm::addBox(Size size, const char* background, std::size_t maxLength, InputMode mode,
                                          const char* placeholderKey, float y) {
    auto box = TextBox::create(size, background);
    box->setFont("Marker Felt");
    box->setFontSize(kTextSize);
    box->setFontColor(kBlack);
    box->setPlaceholder(texts().get(placeholderKey));
    box->setPlaceholderFontSize(layout_.complaint ? kComplaintPlaceholderSize : kTextSize);
    box->setMaxLength(maxLength);
    box->setInputMode(mode);
    // shared_from_this needs a form that a shared_ptr already owns, so boxes can be added from
    // init but not from the constructor. The cast leads from the base type it returns back to
    // TextForm, which is the delegate.
    box->setDelegate(std::static_pointer_cast<TextForm>(shared_from_this()));
    place(*box, 50, y, layout_.boxFactor);
    addChild(box);
    return box;
}

void TextForm::addBoxes() {
    content_ = addBox(kContentSize, "comment_editbox_bg.png", kContentMax, InputMode::multiLine,
                      layout_.complaint ? "tousujubao_hit_content" : "please_input", layout_.contentY);
    // An empty text stands in when nothing has been stored yet.
    if (layout_.corrects) content_->setText(settings().getString(contentKey(), ""));
    // contact_ stays null for the forms without the complaint flag; send and commitRequest test
    // that pointer instead of the flag.
    if (!layout_.complaint) return;
    // The contact box is never shown: the complaint form always sends it empty, its correction the stored one.
    contact_ = addBox(kContactSize, "comment_editbox_contact_bg.png", kContactMax, InputMode::singleLine,
                      "tousujubao_hit_contact", layout_.contactY);
    contact_->setVisible(false);
    if (layout_.corrects) contact_->setText(settings().getString(kContactKey, ""));
}

void TextForm::addDialog() {
    initDialog();
    addDialogPicture(layout_.dialogPicture, 50, 50, kDialogFactor);
    addDialogButton({"comment_btn_back.png"}, kDialogBack, 50, 40, kDialogFactor);
}

// A form and its correction share one key, so sending a correction replaces the text that was
// stored before. MyCollectInfoSence reads the same two keys by their literal names, so a renamed
// key has to change there as well.
std::string TextForm::contentKey() const {
    return layout_.complaint ? "user_jubao_content" : "user_comment";
}

// Stores the texts before posting, so what is stored does not depend on how the post turns out. A
// complaint posts packge, comment, userid and contact in this order; a feedback posts the first
// three.
void TextForm::commitRequest() {
    std::string content = content_->text();
    std::string contact = contact_ ? contact_->text() : "";
    settings().setString(contentKey(), content);
    if (contact_) settings().setString(kContactKey, contact);
    std::vector<formpost::Field> fields{{"packge", CommentSence::packge}, {"comment", content}, {"userid", userId_}};
    if (contact_) fields.push_back({"contact", contact});
    formpost::send(layout_.path, fields);
}

// The post comes first, while the boxes still hold the text; then OK and the boxes are disabled so
// that nothing can be changed or sent again under the dialog.
void TextForm::send() {
    clickSound();
    commitRequest();
    ok_->setEnabled(false);
    content_->setEnabled(false);
    if (contact_) contact_->setEnabled(false);
    showDialog();
}

// The dialog's state decides which tags count: OK and cancel before it shows, the dialog's back
// button afterwards. A release on cancel while the dialog is up does nothing, and neither does a
// second OK.
void TextForm::onButtonClicked(int tag) {
    bool done = dialogShown();
    if (tag == kOk && !done)
        send();
    else if ((tag == kCancel && !done) || (tag == kDialogBack && done))
        keyback();
}

// Also the back key, whether the dialog shows or not: a text typed but not sent is dropped.
void TextForm::keyback() {
    clickSound();
    replaceWith(layout_.parent(), TransitionKind::fade);
}

// Works on the content box whichever box the editing began in, and sets the same sizes that addBox
// gave it.
void TextForm::editingDidBegin(TextBox&) {
    content_->setFontSize(kTextSize);
    if (layout_.complaint) content_->setPlaceholderFontSize(kComplaintPlaceholderSize);
}

// Whichever box changed, the content box decides: OK needs something to send. Spaces count.
void TextForm::textChanged(TextBox&, const std::string&) {
    // Deleting the last character therefore disables OK again.
    ok_->setEnabled(!content_->text().empty());
}

std::shared_ptr<Scene> CommentSence::createScene() {
    return sceneOf<CommentSence>();
}
std::shared_ptr<CommentSence> CommentSence::create() {
    return make<CommentSence>();
}
// Hands over a reference to the constant, which init reads later; a temporary layout would be gone
// by then.
CommentSence::CommentSence() : TextForm(kComment) {}

std::shared_ptr<Scene> JubaoSence::createScene() {
    return sceneOf<JubaoSence>();
}
std::shared_ptr<JubaoSence> JubaoSence::create() {
    return make<JubaoSence>();
}
JubaoSence::JubaoSence() : TextForm(kJubao) {}

std::shared_ptr<Scene> AccountUpdateSence::createScene() {
    return sceneOf<AccountUpdateSence>();
}
std::shared_ptr<AccountUpdateSence> AccountUpdateSence::create() {
    return make<AccountUpdateSence>();
}
// Starts from the text last stored under user_comment, whether the feedback form or this one
// stored it.
AccountUpdateSence::AccountUpdateSence() : TextForm(kAccountUpdate) {}

std::shared_ptr<Scene> AccountUpdateTsjbSence::createScene() {
    return sceneOf<AccountUpdateTsjbSence>();
}
std::shared_ptr<AccountUpdateTsjbSence> AccountUpdateTsjbSence::create() {
    return make<AccountUpdateTsjbSence>();
}
// The one form that both shows stored texts again and has a contact box, so the stored contact is
// sent along unseen.
AccountUpdateTsjbSence::AccountUpdateTsjbSence() : TextForm(kAccountUpdateTsjb) {}
