#pragma once
// The personal centre's two menus, one design: a background, a back picture, an optional title and
// explanation, and a column of buttons that open the screens below them. They hold no state and send nothing.
#include <functional>
#include <memory>
#include <vector>

#include "services/service_screen.h"

struct MenuEntry {
    int tag;
    const char* titleKey;
    float titleSize;
    float x, y;
    std::function<void()> action;  // on release, after the click sound
};

struct MenuLayout {
    const char* background;
    const char* titlePicture;    // null: none
    const char* explanationKey;  // null: none
    std::vector<MenuEntry> entries;
    std::function<std::shared_ptr<engine::Scene>()> parent;
};

class ServiceMenu : public ServiceScreen {
public:
    bool init() override;
    void keyback() override;

protected:
    explicit ServiceMenu(MenuLayout layout) : layout_(std::move(layout)) {}
    bool onTouchBegan(const engine::Touch& t) override;
    void onButtonClicked(int tag) override;

private:
    MenuLayout layout_;
    std::shared_ptr<engine::Sprite> back_;
};

// The hub, opened by the main menu.
class MySence : public ServiceMenu {
public:
    static std::shared_ptr<engine::Scene> createScene();
    static std::shared_ptr<MySence> create();
    MySence();
};

// The information-correction menu: the two correction forms.
class XinXiGengZhengSence : public ServiceMenu {
public:
    static std::shared_ptr<engine::Scene> createScene();
    static std::shared_ptr<XinXiGengZhengSence> create();
    XinXiGengZhengSence();
};
