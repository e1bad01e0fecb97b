/*
 * Draws a menu from a MenuLayout and runs the action of the button that was clicked. The two
 * concrete menus hand their layout to the ServiceMenu constructor, and init builds the pictures,
 * the optional texts and one button per entry from it. A release arrives in onButtonClicked as a
 * tag, which is looked up in the same entries; the action found fades to another scene or opens a
 * web page. Going back builds the scene that the layout's parent function returns.
 */
#include "services/service_menu.h"

#include "common/links.h"
#include "common/navigation.h"
#include "engine/core/services.h"
#include "engine/render/texture_cache.h"
#include "services/confirm_screen.h"
#include "services/my_collect_info_sence.h"
#include "services/text_form.h"

using namespace engine;

namespace {

constexpr float kButtonFactor = 0.5f;
constexpr float kTitleFactor = 0.5f;
constexpr float kExplanationSize = 44;
// In label units: at kTitleFactor it covers 400 by 200 before the window factors.
constexpr Size kExplanationBox{800, 400};

// Takes the scene's factory rather than a scene, so the target is built at the click. Building it
// along with the menu would never end, since the hub leads to the correction menu and that one
// back to the hub.
std::function<void()> fadeTo(std::shared_ptr<Scene> (*scene)()) {
    return [scene] { director().replaceScene(scene(), TransitionKind::fade, ServiceScreen::kTransitionSeconds); };
}

// The lambda keeps the bare pointer, so the path must outlive the menu; string literals do.
std::function<void()> openPage(const char* path) {
    return [path] { browser().open(links::page(path)); };
}

// Tags are look-up keys, not positions, and must be unique within one menu: 7 stands above 6 here.
// The buttons are 10 % of the window height apart, from 80 down to 20.
MenuLayout hubLayout() {
    return {.background = "my_bg.png",
            .titlePicture = nullptr,
            .explanationKey = nullptr,
            .entries = {{1, "my_btn_yjfk", 40, 50, 80, fadeTo(&CommentSence::createScene)},
                        {2, "my_btn_xxzx", 40, 50, 70, fadeTo(&DelAccountSence::createScene)},
                        {3, "my_btn_xxgz", 40, 50, 60, fadeTo(&XinXiGengZhengSence::createScene)},
                        {4, "my_btn_grxxqd", 35, 50, 50, fadeTo(&MyCollectInfoSence::createScene)},
                        {5, "my_btn_sdkgxqd", 35, 50, 40,
                         openPage("/html/sdk_collect/sdk_collect_info_stagekit_gromore_csj.html")},
                        {7, "my_btn_grxxtsjb", 35, 50, 30, openPage("/html/grxx_tsjb/grxx_tsjb.html")},
                        {6, "my_btn_chtyyszc", 35, 50, 20, fadeTo(&CheHuiYszcSence::createScene)}},
            .parent = &navigation::mainMenu};
}

MenuLayout correctionLayout() {
    return {.background = "comment_bg.png",
            .titlePicture = "comment_update_title.png",
            .explanationKey = "update_acount_content",
            .entries = {{1, "update_acount_btn_yjfk", 40, 50, 55, fadeTo(&AccountUpdateSence::createScene)},
                        {2, "update_acount_btn_tsjb", 40, 50, 45, fadeTo(&AccountUpdateTsjbSence::createScene)}},
            .parent = &MySence::createScene};
}

}  // namespace

bool ServiceMenu::init() {
    if (!ServiceScreen::init()) return false;
    seedRandom();
    auto background = Sprite::create(textures().load(layout_.background));
    place(*background, 50, 50);
    addChild(background, -1);
    back_ = Sprite::create(textures().load("btn_fallback4.png"));
    place(*back_, 10, 7);
    addChild(back_);
    if (layout_.titlePicture) addPicture(layout_.titlePicture, 50, 80, kTitleFactor);
    if (layout_.explanationKey)
        addLabel({layout_.explanationKey, kExplanationSize, {0, 0, 0, 255}, kExplanationBox}, 50, 60.5f, kTitleFactor);
    // The button gets just the tag; the action stays in layout_, where onButtonClicked finds it.
    for (const auto& e : layout_.entries)
        addButton({"my_btn_bg.png", e.titleKey, e.titleSize}, e.tag, e.x, e.y, kButtonFactor);
    listenTouches();
    listenKeys();
    return true;
}

// The first entry with the tag wins, and a tag without an entry does nothing beyond the sound. Tag
// 3 in the hub, for example, fades to the correction menu. The return leaves the loop at once, so
// the entries are not read again after an action has replaced the scene.
void ServiceMenu::onButtonClicked(int tag) {
    switchedClickSound();
    for (const auto& e : layout_.entries)
        if (e.tag == tag) return e.action();
}

bool ServiceMenu::onTouchBegan(const Touch& t) {
    if (hit(back_.get(), t.location)) keyback();
    return true;
}

// The back picture and the back key sound whatever the switch says.
void ServiceMenu::keyback() {
    clickSound();
    replaceWith(layout_.parent(), TransitionKind::flipX);
}

std::shared_ptr<Scene> MySence::createScene() {
    return sceneOf<MySence>();
}
std::shared_ptr<MySence> MySence::create() {
    return make<MySence>();
}
// The layout goes in through the constructor because init already reads it.
MySence::MySence() : ServiceMenu(hubLayout()) {}

std::shared_ptr<Scene> XinXiGengZhengSence::createScene() {
    return sceneOf<XinXiGengZhengSence>();
}
std::shared_ptr<XinXiGengZhengSence> XinXiGengZhengSence::create() {
    return make<XinXiGengZhengSence>();
}
XinXiGengZhengSence::XinXiGengZhengSence() : ServiceMenu(correctionLayout()) {}
