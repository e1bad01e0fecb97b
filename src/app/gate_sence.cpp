/*
 * Builds a horizontal list of picture cards, one per item, and opens the module of the card that
 * is picked. The caller's item number and music choice travel through two statics that init()
 * reads. A pick is saved before its module opens; the back picture and the back handler both fade
 * to the main menu.
 */
#include "app/gate_sence.h"

#include "app/loading_sence.h"
#include "app/next_scenes.h"
#include "common/game_util.h"
#include "common/navigation.h"
#include "engine/audio/audio.h"
#include "engine/platform/settings.h"
#include "engine/render/texture_cache.h"
#include "engine/ui/button.h"
#include "engine/ui/panel.h"

using namespace engine;

int GateSence::itemNo = 1;
bool GateSence::changeBgMusic = true;

namespace {
constexpr float kItemScale = 0.7f;
constexpr float kFade = 1.0f;
}  // namespace

std::shared_ptr<Scene> GateSence::createScene(int item, bool changeMusic) {
    // Set before the scene is built: create() takes no arguments, so init() can get them only from
    // the statics.
    itemNo = item;
    changeBgMusic = changeMusic;
    return sceneOf<GateSence>();
}

std::shared_ptr<GateSence> GateSence::create() {
    return make<GateSence>();
}

bool GateSence::init() {
    if (!SceneBase::init()) return false;
    seedRandom();
    // With sound off, or when the caller asks for no change, the music that is playing goes on.
    if (GameUtil::isSoundOpen && changeBgMusic) {
        stopMusic();
        audio().setMusicVolume(0.5f);
        audio().playMusic("bgmusic_gate.mp3", true);
    }
    auto bg = Sprite::create(textures().get("gatebg.png"));
    place(*bg, 50, 50);
    addChild(bg, -1);
    back_ = addPicture("btn_fallback4.png", 10, 7);

    list_ = ListView::create(ScrollDirection::horizontal, {480, 500});
    list_->setBounceEnabled(true);
    list_->setItemMargin(25);
    list_->setAnchor({0.5f, 0.5f});
    place(*list_, 50, 45);
    list_->setScrollBarInset({7, 7});
    list_->setSelectionCallback([this](ListView& sender, ListEvent e, int) { selectedItemEvent(sender, e); });
    addChild(list_, 0);
    for (int n = 1; n <= LoadingSence::objNum; ++n) {
        auto card = Button::create(numbered("gatebg_", n, ".png"));
        card->setScale9(true);
        card->setScale(kItemScale);
        Size size = card->contentSize();
        // The holder gets the scaled size, so the list spaces the cards as they look: a 400 by 500
        // card gets a 280 by 350 holder.
        auto holder = Panel::create({size.width * kItemScale, size.height * kItemScale});
        card->setPosition(holder->contentSize().width / 2, holder->contentSize().height / 2);
        holder->addChild(card);
        list_->pushBackItem(holder);
    }
    // itemNo counts from 1 and the list from 0, so item 3 jumps to index 2.
    list_->jumpToItem(itemNo - 1, {0.5f, 0.5f}, {0.5f, 0.5f});
    listenTouches();
    listenKeys();
    return true;
}

void GateSence::selectedItemEvent(ListView& sender, ListEvent event) {
    if (event != ListEvent::selectionEnded) return;
    int i = sender.selectedIndex();
    clickSound();
    // Saved counting from 1, as MenuSence reads it back. This happens even when moduleAt() gives
    // no scene and the list stays up.
    settings().setInt("savedItemNo", i + 1);
    if (auto next = moduleAt(i)) director().replaceScene(next, TransitionKind::fade, kFade);
}

void GateSence::keyback() {
    clickSound();
    director().replaceScene(navigation::mainMenu(), TransitionKind::fade, kFade);
}

void GateSence::onTouchEnded(const Touch& t) {
    if (hit(back_.get(), t.location, false)) keyback();
}
