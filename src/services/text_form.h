#pragma once
// The four forms on which the user types a text for the web service, one design: a content box (and, in the
// complaint forms, a hidden contact box), OK and cancel, and a closing dialog that covers the form once its
// one post has gone out. The last texts sent stay in the stored settings; the correction forms show them again.
#include <memory>
#include <string>

#include "engine/ui/text_box.h"
#include "services/service_screen.h"

struct FormLayout {
    const char* path;  // where the post goes
    bool complaint;    // complaint forms: a contact box, the complaint texts and the complaint settings
    bool corrects;     // the boxes start with the stored texts
    enum class IdLine { none, shown, hidden } idLine;
    const char* background;
    const char* titlePicture;  // null: a text label of titleKey
    const char* titleKey;
    float titleY;
    const char* tipKey;  // null: none
    float contentY, contactY, boxFactor;
    const char* okPicture;
    float buttonsY;
    const char* dialogPicture;
    std::shared_ptr<engine::Scene> (*parent)();
};

class TextForm : public ServiceScreen, public engine::TextBoxDelegate {
public:
    bool init() override;
    void keyback() override;
    void commitRequest();

protected:
    explicit TextForm(const FormLayout& layout) : layout_(layout) {}
    void onButtonClicked(int tag) override;
    void editingDidBegin(engine::TextBox& box) override;
    void textChanged(engine::TextBox& box, const std::string& text) override;

private:
    void addTitle();
    std::shared_ptr<engine::TextBox> addBox(engine::Size size, const char* background, std::size_t maxLength,
                                            engine::InputMode mode, const char* placeholderKey, float y);
    void addBoxes();
    void addDialog();
    void send();
    std::string contentKey() const;

    const FormLayout& layout_;
    std::string userId_;
    std::shared_ptr<engine::TextBox> content_, contact_;
    std::shared_ptr<engine::Button> ok_;
};

// Feedback, opened by the personal centre.
class CommentSence : public TextForm {
public:
    static const std::string packge;  // the app's package id, the first field of every post
    static std::shared_ptr<engine::Scene> createScene();
    static std::shared_ptr<CommentSence> create();
    CommentSence();
};

// A complaint, opened by the main menu.
class JubaoSence : public TextForm {
public:
    static std::shared_ptr<engine::Scene> createScene();
    static std::shared_ptr<JubaoSence> create();
    JubaoSence();
};

// The last feedback, shown again to be corrected.
class AccountUpdateSence : public TextForm {
public:
    static std::shared_ptr<engine::Scene> createScene();
    static std::shared_ptr<AccountUpdateSence> create();
    AccountUpdateSence();
};

// The last complaint, shown again to be corrected.
class AccountUpdateTsjbSence : public TextForm {
public:
    static std::shared_ptr<engine::Scene> createScene();
    static std::shared_ptr<AccountUpdateTsjbSence> create();
    AccountUpdateTsjbSence();
};
