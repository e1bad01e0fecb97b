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

// A module's named list: its static, its factories and its deck. The card to return to is the named class's
// own and outlives each list:
//   class Game617RecordSence : public GameWordCardList<Game617RecordSence> { public: Game617RecordSence(); };
template <class Named>
class GameWordCardList : public WordCardList {
public:
    static inline int itemNo = 1;

    static std::shared_ptr<engine::Scene> createScene(int item) {
        itemNo = item;
        return sceneOf<Named>();
    }
    static std::shared_ptr<Named> create() { return make<Named>(); }

protected:
    explicit GameWordCardList(const WordCardDeck& deck) : WordCardList(deck, itemNo) {}
};
