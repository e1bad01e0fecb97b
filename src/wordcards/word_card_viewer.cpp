/*
 * Lays out a card's page, plays its sounds and passes control to the next scene. The card and the
 * auto-play switch are reached by reference: init reads them, turnTo and tick write them, and the
 * deck's viewer factory then builds the page that reads them next. Toolbar, sound and picture
 * buttons share one callback that switches on their tags, while the strip reports through its own.
 * init copies the card number before any layout, since the texts, the sounds and tick work from
 * that copy.
 */
#include "wordcards/word_card_viewer.h"

#include "common/navigation.h"
#include "engine/platform/config_store.h"
#include "engine/platform/settings.h"
#include "engine/render/texture_cache.h"
#include "engine/text/label.h"
#include "engine/ui/panel.h"
#include "storage/sqlite_manager.h"
#include "wordcards/word_card_page.h"

using namespace engine;
namespace page = wordcards::page;

namespace {
constexpr float kTurnSeconds = 0.5f, kLeaveSeconds = 1.0f;
constexpr float kToolbarX = 83;
constexpr Color kBlack{0, 0, 0, 255};
constexpr float kThumbnailScale = 0.26f;
}  // namespace

WordCardViewer::WordCardViewer(const WordCardDeck& deck, int& itemNo, bool& isAutoPlay)
    : deck_(deck), itemNo_(itemNo), isAutoPlay_(isAutoPlay) {}

// Defined here because the header only forward-declares SqliteManager, and unique_ptr needs the
// complete type to delete it.
WordCardViewer::~WordCardViewer() = default;

int WordCardViewer::getNextObjId(int n) const {
    // Wraps past the end: in a deck of 80, card 80 leads to 1, and so does any larger number.
    return n >= deck_.cards ? 1 : n + 1;
}
int WordCardViewer::getPrevObjId(int n) const {
    return n <= 1 ? deck_.cards : n - 1;
}

void WordCardViewer::split(const std::string& text, const std::string& separators, std::vector<std::string>& out) {
    std::size_t from = 0;
    // "ni-hao" gives "ni" at 0, then the search goes on from 3 and finds nothing, which leaves
    // "hao" for the last push. An empty text skips the loop and still yields one empty piece.
    for (std::size_t at; (at = text.find_first_of(separators, from)) != std::string::npos; from = at + 1)
        out.push_back(text.substr(from, at - from));
    out.push_back(text.substr(from));
}

bool WordCardViewer::init() {
    if (!SceneBase::init()) return false;
    seedRandom();
    stopMusic();
    db_ = std::make_unique<SqliteManager>();
    // Sets up the module's table and closes the database again before the page is built. A failed
    // open skips this step, and the page still appears.
    if (db_->openOrCreateSqliteDatebase()) {
        ((*db_).*deck_.createTable)();
        db_->closeDataBase();
    }
    // The copy stays with the card drawn here, while turnTo and tick overwrite the referenced
    // number before this page is replaced.
    currentItem_ = itemNo_;
    ticks_ = 0;
    tickLimit_ = 3;
    addPage();
    addRows();
    addStrip();
    // Kind 3 speaks the Chinese word on opening, so pages reached by auto-play announce
    // themselves.
    playObjVoice(currentItem_, 3);
    listenTouches();
    listenKeys();
    schedule([this](float) { tick(); }, 1.0f);
    return true;
}

std::shared_ptr<Sprite> WordCardViewer::picture(const std::string& file, float x, float y, float sx, float sy) {
    auto s = Sprite::create(file);
    s->setPosition(at(x, y));
    // The two axes take separate window factors, so a picture stretches with the window, whereas a
    // button gets one factor through placeUniform.
    s->setScale(kx() * sx, ky() * sy);
    addChild(s);
    return s;
}

std::shared_ptr<Button> WordCardViewer::button(const std::string& file, int tag, float x, float y, float factor) {
    auto b = Button::create(file);
    placeUniform(*b, x, y, factor);
    // onButtonClicked knows a button by this tag alone, so a new button needs a tag of its own and
    // a case there.
    b->setTag(tag);
    b->setTouchCallback([this](Widget* s, TouchPhase p) { onButtonClicked(s, p); });
    addChild(b);
    return b;
}

// Parts are added from back to front: background, panel, sheet, then the buttons and texts that
// stand on them. Keep that order when adding a piece.
void WordCardViewer::addPage() {
    auto text = [&](const char* key) { return texts().get(deck_.numbered(key, currentItem_, "")); };
    auto label = [&](const std::string& s, const char* font, float size, float x, float y) {
        auto l = Label::create(s, font, size);
        l->setColor(kBlack);
        place(*l, x, y, page::kTextScale);
        addChild(l);
    };
    auto sheet = [&](const page::Sheet& s) { picture(deck_.name(s.picture), s.x, s.y, s.sx, s.sy); };
    addPicture(deck_.name("gamebg.png"), 50, 50, 1, -1);
    picture(deck_.name("top_bg1.png"), 35, 73, 0.95f, 0.55f);
    picture(deck_.name("top_bg2.png"), 35.8f, 71.2f, 0.64f, 0.46f);
    button(deck_.numbered("obj_", currentItem_, ".png"), kPicture, 35, 73, 0.7f);
    addToolbar();
    picture(deck_.name("bottom_bg1.png"), 47, 46, 0.95f, 0.5f);
    sheet(page::kWordSheet);
    button(deck_.name("btn_sound.png"), kChinese, deck_.soundX, 46, deck_.soundScale);
    picture(deck_.name("bottom_bg1.png"), 47, 26, 0.95f, 0.5f);
    sheet(page::kEnglishSheet);
    button(deck_.name("btn_sound.png"), kEnglish, deck_.soundX, 26, deck_.soundScale);
    const page::Text& t = page::kTranscription;
    label("[" + text("objyb_") + "]", t.font, t.size, page::kEnglishX, t.y);
    label(text("objen_"), page::kEnglishFont, page::englishFontSize(deck_.module), page::kEnglishX, page::kEnglishY);
}

// The pinyin syllables above the characters of the word, each row placed by its own count.
void WordCardViewer::addRows() {
    auto row = [&](const std::vector<std::string>& pieces, const page::Text& t) {
        // Three syllables stand at 27, 47 and 67 percent but two characters at 37 and 57, so the
        // pinyin lines up with the word only when both counts agree.
        int c = int(pieces.size());
        for (int k = 0; k < c; ++k) {
            auto l = Label::create(pieces[std::size_t(k)], t.font, t.size);
            l->setColor(kBlack);
            place(*l, page::rowX(c, k), t.y, page::kTextScale);
            addChild(l);
        }
    };
    std::vector<std::string> syllables;
    split(texts().get(deck_.numbered("objpy_", currentItem_, "")), "-", syllables);
    row(syllables, page::kPinyin);
    row(wordcards::characters(deck_.word(currentItem_)), page::kWord);
}

void WordCardViewer::addToolbar() {
    toolbarScale_ = deck_.toolbarScale;
    struct Tool {
        Tag tag;
        std::string picture;
        float y;
    };
    // The tools go down the right side in steps of 5.3 percent, from 86.5 to 60. The play entry
    // takes its picture from the switch, so a page opened by auto-play starts with the pause
    // picture.
    const Tool tools[] = {
        {kBack, "btn_back.png", 86.5f},   {kPrev, "btn_prev.png", 81.2f},
        {kNext, "btn_next.png", 75.9f},   {kPlay, isAutoPlay_ ? "btn_pause.png" : "btn_play.png", 70.6f},
        {kWrite, "btn_write.png", 65.3f}, {kRecords, "btn_writerecord.png", 60}};
    for (const Tool& t : tools) {
        auto b = button(deck_.name(t.picture), t.tag, kToolbarX, t.y, toolbarScale_);
        // Kept because a click on it later swaps its picture.
        if (t.tag == kPlay) playButton_ = b;
    }
}

void WordCardViewer::addStrip() {
    strip_ = ListView::create(ScrollDirection::horizontal, {480, 130});
    strip_->setBounceEnabled(true);
    strip_->setItemMargin(10);
    strip_->setAnchor({0.5f, 0.5f});
    place(*strip_, 50, 8);
    strip_->setScrollBarInset({7, 7});
    strip_->setSelectionCallback([this](ListView& s, ListEvent e, int) { selectedItemEvent(s, e); });
    addChild(strip_);
    float scale = deck_.stripScale;
    for (int n = 1; n <= deck_.cards; ++n) {
        auto cell = Button::create(deck_.name("listbg.png"), deck_.name("listbg_light.png"));
        cell->setScale9(true);
        cell->setScale(scale);
        Size s = cell->contentSize();
        // The cell's content size is unscaled, so the entry is sized by the scaled values: a cell
        // 100 wide at scale 0.5 needs an entry 50 wide, with its middle at 25.
        auto entry = Panel::create({s.width * scale, s.height * scale});
        Vec2 middle{entry->contentSize().width / 2, entry->contentSize().height / 2};
        cell->setPosition(middle);
        entry->addChild(cell);
        // A deck has up to some eighty cards: their pictures decode off the main thread and appear as they come.
        auto thumbnail = Sprite::create(std::shared_ptr<Texture>{});
        // A weak pointer lets a picture that arrives after the page has gone be dropped, without
        // the pending load keeping the sprite alive.
        std::weak_ptr<Sprite> shown = thumbnail;
        textures().loadAsync(deck_.numbered("obj_", n, ".png"), [shown](const std::shared_ptr<Texture>& t) {
            if (auto sprite = shown.lock()) sprite->setTexture(t);
        });
        thumbnail->setScale(kThumbnailScale);
        thumbnail->setPosition(middle);
        entry->addChild(thumbnail);
        strip_->pushBackItem(entry);
    }
    // Entries count from 0 and cards from 1, so card 5 is entry 4; it is brought to the middle of
    // the strip.
    strip_->jumpToItem(itemNo_ - 1, {0.5f, 0.5f}, {0.5f, 0.5f});
}

void WordCardViewer::playObjVoice(int n, int kind) {
    static const char* prefixes[] = {"objcall_", "objen_", "objcn_"};
    // Must stay ahead of the array access, as kind - 1 is the index. For module 617, card 4 and
    // kind 3 the file is game617_objcn_4.mp3.
    if (kind < 1 || kind > 3) return;
    playVoice(deck_.numbered(prefixes[kind - 1], n, ".mp3"));
}

void WordCardViewer::scaleOnce(Node& node, float f) {
    // The pop is relative, so the base scale is set first; growing by 1.2 and reversing then ends
    // at that same scale.
    node.setScale(f * kx(), f * ky());
    auto pop = scaleBy(0.05f, 1.2f);
    node.runAction(sequence({pop, pop->reverse()}));
}

void WordCardViewer::turnTo(int card, TransitionKind kind) {
    unschedule("update");
    clickSound();
    itemNo_ = card;
    // Clearing the shared switch opens the next page with auto-play off, and makes tick return
    // early should it still run here during the transition.
    isAutoPlay_ = false;
    director().replaceScene(deck_.viewer(itemNo_, isAutoPlay_), kind, kTurnSeconds);
}

void WordCardViewer::leaveTo(std::shared_ptr<Scene> next) {
    unschedule("update");
    clickSound();
    director().replaceScene(std::move(next), TransitionKind::fade, kLeaveSeconds);
}

void WordCardViewer::onButtonClicked(Widget* sender, TouchPhase phase) {
    // One press reports several phases; acting on the last alone keeps it to a single action.
    if (phase != TouchPhase::ended) return;
    switch (sender->tag()) {
        case kBack: keyback(); break;
        case kPrev: turnTo(getPrevObjId(currentItem_), TransitionKind::slideInLeft); break;
        case kNext: turnTo(getNextObjId(currentItem_), TransitionKind::slideInRight); break;
        case kPlay:
            clickSound();
            stopMusic();
            if (isAutoPlay_) {
                isAutoPlay_ = false;
                playButton_->loadNormal(deck_.name("btn_play.png"));
            } else {
                playObjVoice(currentItem_, 3);
                isAutoPlay_ = true;
                // Without this reset, a page paused at a count of 2 would turn on the very next
                // tick.
                ticks_ = 0;
                playButton_->loadNormal(deck_.name("btn_pause.png"));
            }
            break;
        // Index 1 opens the board at the word's first character; later characters are reached from
        // the board itself.
        case kWrite: leaveTo(deck_.board(itemNo_, 1)); break;
        case kRecords: leaveTo(deck_.records(itemNo_)); break;
        case kChinese: playObjVoice(currentItem_, 3); break;
        case kEnglish: playObjVoice(currentItem_, 2); break;
        case kPicture: playVoice(deck_.numbered(deck_.pictureSound, currentItem_, ".mp3")); break;
        default: break;
    }
}

// Auto-play moves on every third second whether or not the word has finished; the page it builds keeps it on.
void WordCardViewer::tick() {
    // While auto-play is off the first test ends the condition, so the count stands still. With a
    // limit of 3, counts 1 and 2 return and 3 turns the page.
    if (!isAutoPlay_ || ++ticks_ < tickLimit_) return;
    itemNo_ = getNextObjId(currentItem_);
    director().replaceScene(deck_.viewer(itemNo_, isAutoPlay_), TransitionKind::fade, kTurnSeconds);
}

void WordCardViewer::selectedItemEvent(ListView& sender, ListEvent event) {
    if (event != ListEvent::selectionEnded) return;
    // Entry 0 is card 1. Choosing the card already shown still builds a new page.
    turnTo(sender.selectedIndex() + 1, TransitionKind::fade);
}

void WordCardViewer::keyback() {
    clickSound();
    unschedule("update");
    // The card goes under the module's own key, while the item list to return to comes from
    // savedItemNo, with 1 as the default.
    settings().setInt(deck_.storedKey(), currentItem_);
    director().replaceScene(navigation::itemList(settings().getInt("savedItemNo", 1), true), TransitionKind::flipX,
                            kLeaveSeconds);
}
