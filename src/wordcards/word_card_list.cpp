/*
 * Gives the shared saved list its module's table, delete call and way back, and finds the
 * character for a stored row.
 */
#include "wordcards/word_card_list.h"

#include "engine/text/label.h"
#include "storage/sqlite_manager.h"

WordCardList::WordCardList(const WordCardDeck& deck, int& itemNo)
    : SavedList(characterListLayout(deck.name(""), deck.listBack, deck.table(), "fonts/huawenyuanti.ttf")),
      deck_(deck),
      itemNo_(itemNo) {}

void WordCardList::addModel(engine::Panel& row, const QueryRow& values, engine::Vec2 at) {
    // The character is looked up again from the current texts, so changing a card's word also
    // changes what its old rows show.
    auto word = deck_.word(number(values, "item_no"));
    auto label = modelLabel(wordcards::character(word, number(values, "font_index")));
    label->setPosition(at);
    row.addChild(label);
}

bool WordCardList::deleteRow(SqliteManager& db, int id) {
    return (db.*deck_.deleteRow)(id);
}

void WordCardList::keyback() {
    back(deck_.viewer(itemNo_, false));
}
