#pragma once
// The page of one word card: its picture, the word with its pinyin, the transcription, the English word,
// three sounds, a strip of every card and a toolbar. Each word-card module's page is this one design; its
// named page class (GameWordCardViewer below) gives only its deck.
//
// A page shows one card for its whole life: another card is shown by a new page of the same class.
#include <memory>
#include <string>
#include <vector>

#include "common/scene_base.h"
#include "engine/ui/button.h"
#include "engine/ui/list_view.h"
#include "wordcards/word_card_deck.h"

class WordCardViewer : public SceneBase {
public:
    ~WordCardViewer() override;
    bool init() override;

    void onButtonClicked(engine::Widget* sender, engine::TouchPhase phase);
    void selectedItemEvent(engine::ListView& sender, engine::ListEvent event);
    void keyback() override;
    int getNextObjId(int n) const;
    int getPrevObjId(int n) const;
    void scaleOnce(engine::Node& node, float f);
    // Kind 1 the picture's call, 2 the English word, 3 the Chinese word; other kinds play nothing new.
    void playObjVoice(int n, int kind);
    // Appends the pieces of text between separator characters, empty ones included; at least one piece.
    static void split(const std::string& text, const std::string& separators, std::vector<std::string>& out);

protected:
    // `itemNo` and `isAutoPlay` are the named page's statics: they outlive the page and choose the next one.
    WordCardViewer(const WordCardDeck& deck, int& itemNo, bool& isAutoPlay);

private:
    enum Tag {
        kBack = 1,
        kPlay = 2,
        kNext = 3,
        kPrev = 4,
        kWrite = 5,
        kRecords = 6,
        kChinese = 7,
        kEnglish = 8,
        kPicture = 9
    };
    void addPage();
    void addRows();
    void addToolbar();
    void addStrip();
    void tick();
    void turnTo(int card, engine::TransitionKind kind);
    void leaveTo(std::shared_ptr<engine::Scene> next);
    std::shared_ptr<engine::Sprite> picture(const std::string& file, float x, float y, float sx, float sy);
    std::shared_ptr<engine::Button> button(const std::string& file, int tag, float x, float y, float factor);

    const WordCardDeck& deck_;
    int& itemNo_;
    bool& isAutoPlay_;
    int ticks_ = 0, tickLimit_ = 3;
    float toolbarScale_ = 0;
    std::shared_ptr<engine::Button> playButton_;
    std::shared_ptr<engine::ListView> strip_;
    int currentItem_ = 1;
    std::unique_ptr<SqliteManager> db_;
};

// A module's named page: its statics, its factories and its deck. The card shown and the auto-play switch
// are the named class's own and outlive each page:
//   class Game617GameSence : public GameWordCardViewer<Game617GameSence> { public: Game617GameSence(); };
template <class Named>
class GameWordCardViewer : public WordCardViewer {
public:
    static inline int itemNo = 1;           // the card to show, from 1
    static inline bool isAutoPlay = false;  // the page moves on by itself every third second

    static std::shared_ptr<engine::Scene> createScene(int item, bool autoPlay) {
        itemNo = item;
        isAutoPlay = autoPlay;
        return sceneOf<Named>();
    }
    static std::shared_ptr<Named> create() { return make<Named>(); }

protected:
    explicit GameWordCardViewer(const WordCardDeck& deck) : WordCardViewer(deck, itemNo, isAutoPlay) {}
};
