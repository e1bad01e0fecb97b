#pragma once
// The saved list of a word-card module: every drawing of its table, newest first, each with the character of
// the card's word that was copied. A row tap does nothing; the way back is the viewer at the card the list
// was opened for.
#include <memory>

#include "learning/handwriting/saved_list.h"
#include "wordcards/word_card_deck.h"

class WordCardList : public SavedList {
public:
    void keyback() override;

protected:
    // `itemNo` is the named list's static: the card to return to.
    WordCardList(const WordCardDeck& deck, int& itemNo);

    void addModel(engine::Panel& row, const QueryRow& values, engine::Vec2 at) override;
    bool deleteRow(SqliteManager& db, int id) override;

private:
    const WordCardDeck& deck_;
    int& itemNo_;
};
