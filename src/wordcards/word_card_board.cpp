/*
 * Fills the shared board's hooks from the deck, so that the model, the inserted row and the next
 * scene all follow from the two numbers held by reference.
 */
#include "wordcards/word_card_board.h"

#include "storage/sqlite_manager.h"

using namespace engine;

WordCardBoard::WordCardBoard(const WordCardDeck& deck, int& itemNo, int& fontIndex)
    : HandwritingBoard(characterBoardLayout(deck.name("write_"), deck.name("gamebg.png"))),
      deck_(deck),
      itemNo_(itemNo),
      fontIndex_(fontIndex) {}

void WordCardBoard::addModel() {
    std::string word = deck_.word(itemNo_);
    characterCount_ = int(wordcards::characters(word).size());
    addCharacterModel(wordcards::character(word, fontIndex_));
}

bool WordCardBoard::insertRecord(SqliteManager& db, const std::string& title, const std::string& path) {
    return (db.*deck_.insertRow)(itemNo_, fontIndex_, title, path);
}

void WordCardBoard::changeToNext() {
    // The count is the one addModel took from the word. With two characters, index 1 becomes 2 and
    // opens another board; at 2 the records scene opens.
    if (fontIndex_ < characterCount_) {
        ++fontIndex_;
        leaveTo(deck_.board(itemNo_, fontIndex_), TransitionKind::fade);
        return;
    }
    leaveTo(deck_.records(itemNo_), TransitionKind::fade);
}

void WordCardBoard::keyback() {
    clickSound();
    leaveTo(deck_.viewer(itemNo_, false), TransitionKind::fade);
}
