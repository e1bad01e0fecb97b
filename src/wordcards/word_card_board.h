#pragma once
// The handwriting board of a word card: the shared board, walking through the card's word. Each character
// gets a board of its own with that character as the model; each save writes that character's row and opens
// the next character's board, and the last one's save opens the module's saved list.
#include <memory>

#include "learning/handwriting/handwriting_board.h"
#include "wordcards/word_card_deck.h"

class WordCardBoard : public HandwritingBoard {
public:
    void keyback() override;

protected:
    // `itemNo` and `fontIndex` are the named board's statics: the card, and the character (from 1) written.
    WordCardBoard(const WordCardDeck& deck, int& itemNo, int& fontIndex);

    void addModel() override;
    bool insertRecord(SqliteManager& db, const std::string& title, const std::string& path) override;
    void changeToNext() override;

private:
    const WordCardDeck& deck_;
    int& itemNo_;
    int& fontIndex_;
};

// A module's named board: its statics, its factories and its deck. The card and the character written are
// the named class's own and outlive each board:
//   class Game617WriteSence : public GameWordCardBoard<Game617WriteSence> { public: Game617WriteSence(); };
template <class Named>
class GameWordCardBoard : public WordCardBoard {
public:
    static inline int itemNo = 1;
    static inline int currentWriteFontIndex = 1;

    static std::shared_ptr<engine::Scene> createScene(int item, int index) {
        itemNo = item;
        currentWriteFontIndex = index;
        return sceneOf<Named>();
    }
    static std::shared_ptr<Named> create() { return make<Named>(); }

protected:
    explicit GameWordCardBoard(const WordCardDeck& deck) : WordCardBoard(deck, itemNo, currentWriteFontIndex) {}
};
