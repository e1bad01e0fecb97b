/*
 * Pairs short names with functions that make the app's screens, in one table built on first use.
 * Filling the table makes no screen: that happens when an entry's make is called, and for some
 * item cards and games the result can be null. The bench walks the whole table in its order to
 * measure every screen, or looks up one entry when a command or argument names a screen.
 */
#include "scenes.h"

#include "app/games.h"
#include "app/gate_sence.h"
#include "app/loading_sence.h"
#include "app/menu_sence.h"
#include "app/next_scenes.h"
#include "arcade/ballsort/ballsort_scenes.h"
#include "arcade/fruitlink/fruitlink_scenes.h"
#include "learning/characters/game625_scenes.h"
#include "learning/dictionary/game626_scenes.h"
#include "learning/pinyin/game404_scenes.h"
#include "puzzle/puzzle_scenes.h"
#include "services/confirm_screen.h"
#include "services/my_collect_info_sence.h"
#include "services/service_menu.h"
#include "services/text_form.h"
#include "wordcards/game617_scenes.h"
#include "wordcards/game619_scenes.h"
#include "wordcards/game620_scenes.h"

namespace bench {

namespace {

// A word-card module's three screens: the card, its board and its saved drawings.
template <class Card, class Board, class Saved>
void wordCards(std::vector<NamedScene>& out, const std::string& prefix) {
    // The template arguments fix the screen types, so the functions need no captures; the prefix
    // only goes into the names, as in "wordcards617-card".
    out.push_back({prefix + "-card", [] { return Card::createScene(1, false); }});
    out.push_back({prefix + "-board", [] { return Board::createScene(1, 0); }});
    out.push_back({prefix + "-saved", [] { return Saved::createScene(1); }});
}

// Names must hold no space or comma: the scenes report is split at spaces when read back, and the
// visits argument at commas. The idle measurement also opens some screens by name, such as
// "pinyin-grid"; after a rename here it would go on measuring the screen before it. The loops
// capture their variable by value, since the functions run long after the loop has ended: "item-1"
// calls moduleAt(0).
std::vector<NamedScene> makeTable() {
    std::vector<NamedScene> t = {
        {"menu", [] { return MenuSence::createScene(); }},
        {"items", [] { return GateSence::createScene(1, false); }},
        {"items-end", [] { return GateSence::createScene(12, false); }},
        {"characters-card", [] { return Game625GameSence::createScene(1, false); }},
        {"characters-board", [] { return Game625WriteSence::createScene(1, 0); }},
        {"characters-saved", [] { return Game625RecordSence::createScene(1); }},
        {"dictionary-card", [] { return Game626GameSence::createScene(1, false, 0, ""); }},
        {"dictionary-board", [] { return Game626WriteSence::createScene(1, 0, ""); }},
        {"dictionary-saved", [] { return Game626RecordSence::createScene(1, 0, ""); }},
        {"puzzle-play", [] { return GameSence33::createScene(1); }},
        {"fruitlink-play", [] { return GameSence23::createScene(1); }},
        {"ballsort-play", [] { return GameSence35::createScene(1); }},
        {"pinyin-kinds", [] { return Game404GateSence::createScene(1); }},
        {"pinyin-grid", [] { return GameSence404Table::createScene(1); }},
        {"pinyin-card", [] { return GameSence404::createScene(1, 1, false); }},
        {"pinyin-board", [] { return GameSence404Write::createScene(1, 1); }},
        {"pinyin-saved", [] { return GameSence404Record::createScene(1, 1); }},
        {"centre", [] { return MySence::createScene(); }},
        {"centre-correct", [] { return XinXiGengZhengSence::createScene(); }},
        {"centre-collected", [] { return MyCollectInfoSence::createScene(); }},
        {"centre-delete", [] { return DelAccountSence::createScene(); }},
        {"centre-withdraw", [] { return CheHuiYszcSence::createScene(); }},
        {"feedback", [] { return CommentSence::createScene(); }},
        {"complaint", [] { return JubaoSence::createScene(); }},
        {"account", [] { return AccountUpdateSence::createScene(); }},
        {"account-report", [] { return AccountUpdateTsjbSence::createScene(); }},
    };
    // Each card of the item list opens its module where it was left; a card that leads nowhere is left out.
    for (int i = 0; i < LoadingSence::objNum; ++i)
        t.push_back({"item-" + std::to_string(i + 1), [i] { return moduleAt(i); }});
    // A game that is not part of the app yet has no level select, and is left out where screens are built.
    for (const char* game : {"platformer", "eatgrow", "fruitlink", "ballsort", "puzzle"})
        t.push_back({std::string("game-") + game, [game] { return app::gameLevelSelect(game); }});
    wordCards<Game617GameSence, Game617WriteSence, Game617RecordSence>(t, "wordcards617");
    wordCards<Game619GameSence, Game619WriteSence, Game619RecordSence>(t, "wordcards619");
    wordCards<Game620GameSence, Game620WriteSence, Game620RecordSence>(t, "wordcards620");
    return t;
}

}  // namespace

// The table never changes once built, so references and pointers to its entries hold until the
// process exits; runVisits collects such pointers before it opens the app.
const std::vector<NamedScene>& allScenes() {
    static const std::vector<NamedScene> table = makeTable();
    return table;
}

// Compares whole names, so "items" does not find "items-end". With a duplicate name the first
// entry wins, and the later one is reached only by walking the table.
const NamedScene* sceneNamed(const std::string& name) {
    for (const auto& s : allScenes())
        if (s.name == name) return &s;
    return nullptr;
}

}  // namespace bench
