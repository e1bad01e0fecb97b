#pragma once
// The two confirmations of the personal centre, one design: an explanation, confirm and cancel, and a closing
// dialog. Confirming sends the account-deletion post; account deletion also empties the stored form texts,
// consent withdrawal instead tells the Java host that consent is withdrawn, makes the next start ask for
// consent again, and its dialog ends the app.
#include <memory>

#include "services/service_screen.h"

struct ConfirmLayout {
    bool withdraws;            // consent withdrawal; otherwise account deletion
    const char* titlePicture;  // null: a one-line label of titleKey
    const char* titleKey;
    const char* explanationKey;
    ButtonLook confirm, cancel;
    float confirmX, cancelX, buttonFactor;
    const char* dialogFrame;
    const char* dialogTitleKey;  // null: the message is part of the frame picture
    ButtonLook dialogButton;
    float dialogButtonFactor;
};

class ConfirmScreen : public ServiceScreen {
public:
    bool init() override;
    void keyback() override;
    void commitRequest();
    void doDelayExit();

protected:
    explicit ConfirmScreen(const ConfirmLayout& layout) : layout_(layout) {}
    void onButtonClicked(int tag) override;
    void onKeyReleased(int code) override;

private:
    void addDialog();
    void confirm();

    const ConfirmLayout& layout_;
    std::string userId_;
    std::shared_ptr<engine::Button> confirm_;
};

class DelAccountSence : public ConfirmScreen {
public:
    static std::shared_ptr<engine::Scene> createScene();
    static std::shared_ptr<DelAccountSence> create();
    DelAccountSence();
};

class CheHuiYszcSence : public ConfirmScreen {
public:
    static std::shared_ptr<engine::Scene> createScene();
    static std::shared_ptr<CheHuiYszcSence> create();
    CheHuiYszcSence();
    // Tells the Java host the user's consent decision.
    static void callAndroid(bool agreed);
};
