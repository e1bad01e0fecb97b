/*
 * Builds the scenes the app's frame moves on to, so that callers need not name the concrete scene
 * classes. Most functions just forward to one createScene(), and afterLoading() and mainMenu()
 * give the same menu. moduleAt() alone chooses by index and reads the settings, at the moment of
 * the call. Nothing here replaces the running scene; the new one is only returned.
 */
#include "app/next_scenes.h"

#include "app/gate_sence.h"
#include "app/menu_sence.h"
#include "common/navigation.h"
#include "engine/platform/settings.h"
#include "learning/characters/game625_scenes.h"
#include "learning/classics/game615_scenes.h"
#include "learning/dictionary/game626_scenes.h"
#include "learning/pinyin/game404_scenes.h"
#include "services/service_menu.h"
#include "services/text_form.h"
#include "wordcards/game617_scenes.h"
#include "wordcards/game619_scenes.h"
#include "wordcards/game620_scenes.h"

std::shared_ptr<engine::Scene> afterLoading() {
    return MenuSence::createScene();
}
namespace navigation {
std::shared_ptr<engine::Scene> mainMenu() {
    return MenuSence::createScene();
}
std::shared_ptr<engine::Scene> itemList(int itemNo, bool changeBgMusic) {
    return GateSence::createScene(itemNo, changeBgMusic);
}
}  // namespace navigation
std::shared_ptr<engine::Scene> personalCentre() {
    return MySence::createScene();
}
std::shared_ptr<engine::Scene> complaintForm() {
    return JubaoSence::createScene();
}

// Each module is entered where it was left; the rest join the list as they are built.
std::shared_ptr<engine::Scene> moduleAt(int index) {
    auto& stored = engine::settings();
    switch (index) {
        // The 1 is the fallback: with nothing stored under the key yet, the module opens at item
        // 1.
        case 0: return Game625GameSence::createScene(stored.getInt("itemId_game625", 1), false);
        case 1:
        case 2:
        case 3:
        // The index goes on unchanged, so it doubles as the book's number, 1 to 4.
        case 4: return Game615GameSence::createScene(index);  // the four books, each at its own stored row
        case 5:
            return Game626GameSence::createScene(stored.getInt("itemId_game626", 1), false,
                                                 stored.getInt("searchfont_id_game626", 0),
                                                 stored.getString("searchfont_font_game626", ""));
        case 6: return Game617GameSence::createScene(stored.getInt("itemId_game617", 1), false);
        case 7: return Game619GameSence::createScene(stored.getInt("itemId_game619", 1), false);
        case 8: return Game620GameSence::createScene(stored.getInt("itemId_game620", 1), false);
        // Opened with a fixed 1; no stored position is read here.
        case 9: return Game404GateSence::createScene(1);
        default: return nullptr;
    }
}
