/*
 * Shows a book as a scrolling list of rows, pinyin above characters, and plays a row's sound while
 * its explanation stands below. The timer, a tap on a row and the play button all start a row
 * through playOneRow, which keeps text, sound, highlight and stored row in step. createScene
 * leaves the book in a static for init, which sets book_ and rowCount_ before the build steps that
 * read them. A tick every second starts the first row and, in automatic play, moves on once the
 * music has ended.
 */
#include <algorithm>

#include "common/game_util.h"
#include "common/navigation.h"
#include "engine/audio/audio.h"
#include "engine/platform/config_store.h"
#include "engine/platform/settings.h"
#include "engine/render/texture_cache.h"
#include "engine/text/label.h"
#include "engine/ui/list_view.h"
#include "engine/ui/panel.h"
#include "learning/classics/classic_books.h"
#include "learning/classics/game615_scenes.h"
#include "storage/sqlite_manager.h"

using namespace engine;

int Game615GameSence::type = 1;
int Game615GameSence::itemNo = 1;
bool Game615GameSence::isAutoPlay = false;

namespace {
constexpr float kDesWidth = 380, kDesViewHeight = 155, kDesContentHeight = 2000;  // design units
constexpr float kToolbarY = 83, kToolScale = 0.65f;
constexpr float kRowScaleX = 0.75f, kRowScaleY = 1.3f;
constexpr float kLabelScale = 0.5f;
constexpr float kCellGap = 4;                       // design units kept free between two neighbouring syllables
constexpr float kNumberX = 2.3f, kTopPinyinY = 87;  // percent of the row
constexpr Color kBlack{0, 0, 0, 255}, kPinyin{83, 50, 17, 255};
const char* const kRow = "game615_list_itembg.png";
const char* const kPlayedRow = "game615_list_itembg_play.png";
// The tag on a row's button records which picture it shows, so a change of row reloads only the
// old and the new one.
enum RowTag { kNormalRow = 1, kLastPlayed = 2 };
constexpr float kNumberSize = 32;

std::shared_ptr<Label> rowLabel(const std::string& text, float size, Color c, const char* font = "Arial") {
    auto l = Label::create(text, font, size);
    l->setColor(c);
    l->setScale(kLabelScale);
    return l;
}

// Puts a node at (x %, y %) of a row.
void addAt(Panel& row, const std::shared_ptr<Node>& node, float x, float y) {
    node->setPosition(row.contentSize().width * x / 100, row.contentSize().height * y / 100);
    row.addChild(node);
}
}  // namespace

std::shared_ptr<Scene> Game615GameSence::createScene(int t) {
    type = t;
    return sceneOf<Game615GameSence>();
}

std::shared_ptr<Game615GameSence> Game615GameSence::create() {
    return make<Game615GameSence>();
}

Game615GameSence::~Game615GameSence() = default;

bool Game615GameSence::init() {
    if (!SceneBase::init()) return false;
    seedRandom();
    stopMusic();
    sqliteManager_ = std::make_unique<SqliteManager>();
    // The database is needed here only to create the two tables, so it is closed at once. If it
    // cannot be opened the reader is still built, since its rows come from the texts.
    if (sqliteManager_->openOrCreateSqliteDatebase()) {
        sqliteManager_->createTable_record_game615();
        sqliteManager_->createTable_font_game615();
        sqliteManager_->closeDataBase();
    }
    book_ = &classics::book(type);
    rowCount_ = book_->rows;
    // The row to start with is kept per book, under the book's own key, so each book resumes at
    // its own place.
    itemNo = settings().getInt(book_->storedRowKey, 1);
    if (itemNo < 1 || itemNo > rowCount_) itemNo = 1;  // a stored row the book does not have
    isAutoPlay = false;
    playTexture_ = textures().load("game615_btn_play.png");
    pauseTexture_ = textures().load("game615_btn_pause.png");
    tickCount_ = 0;
    addPictures();
    addRows();
    addControls();
    addExplanation();
    listenTouches();
    listenKeys();
    schedule([this](float) { tick(); }, 1.0f);
    return true;
}

void Game615GameSence::addPictures() {
    addPicture("game615_bg.png", 50, 50, 1, -1);
    auto bar = addPicture("game615_title_bg.png", 50, 92);
    bar->setScale(0.45f * kx(), 0.2f * ky());
    addPicture(book_->listTitle, 50, 92, 0.35f);
    auto panel = addPicture("game615_list_bg.png", 50, 53);
    panel->setScale(kx(), 0.7f * ky());
}

void Game615GameSence::addRows() {
    rowList_ = ListView::create(ScrollDirection::vertical, {400, 380});
    rowList_->setBounceEnabled(true);
    rowList_->setItemMargin(0);
    rowList_->setAnchor({0.5f, 0.5f});
    place(*rowList_, 50, 53);
    rowList_->setScrollBarInset({7, 7});
    rowList_->setSelectionCallback([this](ListView& s, ListEvent e, int) { selectedItemEvent(s, e); });
    addChild(rowList_);
    for (int n = 1; n <= rowCount_; ++n) rowList_->pushBackItem(row(n));
    // The list can only jump to a row it already holds, so this follows the loop.
    centreRow(itemNo);
}

std::shared_ptr<Node> Game615GameSence::row(int n) {
    auto button = Button::create(kRow, "game615_list_itembg_light.png");
    button->setScale(kRowScaleX, kRowScaleY);
    button->setScale9(true);
    button->setTag(kNormalRow);
    Size picture = button->contentSize();
    // The button is stretched by its scale, while the panel takes the stretched size and stays
    // unscaled itself; the labels added to it therefore keep their proportions.
    auto panel = Panel::create({picture.width * kRowScaleX, picture.height * kRowScaleY});
    // Rows out of the list's view are passed over whole when the list is drawn.
    panel->setClippingEnabled(true);
    addAt(*panel, button, 50, 50);
    // Kept by row number for changeListViewItemBg, which has to swap the pictures later.
    rowButtons_[n] = button;
    float numberRight = addRowNumber(*panel, n);
    auto pieces = classics::characters(texts().get(classics::keyOf(book_->rowTextKey, n)));
    // k is the grid cell, from 1. A character beyond the two lines would get x = 0, so a row's
    // text must not exceed 12 characters in a six-column book or 16 in an eight-column one.
    for (int k = 1; k <= int(pieces.size()); ++k)
        addAt(*panel, rowLabel(pieces[k - 1], book_->characterSize, kBlack), getWidthPercent(k),
              classics::inFirstLine(*book_, k) ? 65 : 20);
    addSyllables(*panel, n, numberRight);
    return panel;
}

// The number keeps inside the row; returns where it ends.
float Game615GameSence::addRowNumber(Panel& row, int n) {
    auto number = rowLabel(int2str(n), kNumberSize, kBlack, "fonts/kt.ttf");
    Size size = row.contentSize();
    float half = number->contentSize().width * kLabelScale / 2;
    // In a row 300 wide the wished centre is 6.9. A number 20 wide has a half of 10, so its centre
    // moves to 11 and it ends at 21.
    float x = std::max(size.width * kNumberX / 100, half + 1);
    number->setPosition(x, size.height * kTopPinyinY / 100);
    row.addChild(number);
    return x + half;
}

// A long syllable is narrowed to its cell, so that it never prints over its neighbour or the row's number.
void Game615GameSence::addSyllables(Panel& row, int n, float numberRight) {
    std::vector<std::string> syllables;
    // Syllable k is printed over character k, so a doubled space in the text makes an empty
    // syllable and shifts all later ones by a cell.
    classics::split(texts().get(classics::keyOf(*book_, "_py", n)), " ", syllables);
    float width = row.contentSize().width;
    // Neighbouring cells of a six-column book are 28 - 12 = 16 percent apart: in a row 300 wide
    // that is 48, less the gap of 4, so 44.
    float cell = width * (classics::cellX(*book_, 2) - classics::cellX(*book_, 1)) / 100 - kCellGap;
    // The first syllable is centred on its cell with the row number to its left, so it may take
    // twice the distance from the number's end to that centre. In a row 300 wide with the number
    // ending at 21, this is 2 * (36 - 21) - 4 = 26.
    float firstCell = 2 * (width * classics::cellX(*book_, 1) / 100 - numberRight) - kCellGap;
    for (int k = 1; k <= int(syllables.size()); ++k) {
        auto l = rowLabel(syllables[k - 1], book_->pinyinSize, kPinyin);
        fitWidth(*l, k == 1 ? std::min(cell, firstCell) : cell);
        addAt(row, l, getWidthPercent(k), classics::inFirstLine(*book_, k) ? kTopPinyinY : 42);
    }
}

void Game615GameSence::addControls() {
    backSprite_ = addPicture("game615_btn_back.png", 20, kToolbarY, kToolScale);
    writeSprite_ = addPicture("game615_btn_write.png", 40, kToolbarY, kToolScale);
    recordSprite_ = addPicture("game615_btn_record.png", 60, kToolbarY, kToolScale);
    playPauseSprite_ = addPicture("game615_btn_play.png", 80, kToolbarY, kToolScale);
    if (isAutoPlay && pauseTexture_) playPauseSprite_->setTexture(pauseTexture_);
    auto panel = addPicture("game615_des_bg.png", 50, 12);
    panel->setScale(0.7f * kx(), 0.4f * ky());
}

void Game615GameSence::addExplanation() {
    Size view{kDesWidth * kx(), kDesViewHeight * ky()}, content{kDesWidth * kx(), kDesContentHeight * ky()};
    desScrollView_ = ScrollView::create(view, ScrollDirection::vertical);
    desScrollView_->setInnerSize(content);
    desScrollView_->setAnchor({0, 0});
    desScrollView_->setPosition(at(11, 2.3f));
    // The text wraps in the width of the area; it is as tall as its lines, so that its picture is too.
    desLabel_ = Label::create("", "Arial", 40);
    desLabel_->setColor(kBlack);
    desLabel_->setScale(kLabelScale * kx(), kLabelScale * ky());
    // The label is shown at half size, so its wrapping width is doubled: 760 * 0.5 fills the 380
    // units of the area.
    desLabel_->setDimensions({kDesWidth * 2, 0});
    desLabel_->setAlignment(HAlign::left, VAlign::top);
    desLabel_->setAnchor({0.5f, 1});
    // Anchored at its top centre, the text hangs from the upper end of the content and grows
    // downwards as it gets longer.
    desLabel_->setPosition(content.width / 2, content.height);
    desScrollView_->inner()->addChild(desLabel_);
    // Shows the upper end of the content, where the text begins: -(2000 - 155) = -1845 design
    // units, times the window factor.
    desScrollView_->setContentOffset({0, -(kDesContentHeight - kDesViewHeight) * ky()});
    addChild(desScrollView_);
}

// Saving the row last makes it both the point from which getNextItemNo counts on and the row the
// reader opens with next time.
void Game615GameSence::playOneRow(int n) {
    updateDesLabel(n);
    playVoice(n);
    changeListViewItemBg(n);
    itemNo = n;
    settings().setInt(book_->storedRowKey, n);
}

// Each book has its own set of sections: book 1 adds a second text to the explanation, book 3 adds
// notes, book 2 has the explanation alone and book 4 a single text under another heading. Where a
// text marks its line breaks with "||", notes() turns them into real ones.
void Game615GameSence::updateDesLabel(int n) {
    auto text = [](const std::string& key) { return texts().get(key); };
    auto notes = [&](const std::string& key) {
        std::string s = text(key);
        string_replace(s, "||", "\n");
        return s;
    };
    std::string des;
    switch (book_->type) {
        case 1:
            des = "\n" + text("game615_jieshi") + "\n" + text(classics::keyOf(*book_, "_des", n)) + "\n\n" +
                  text("game615_qishi") + "\n" + text(classics::keyOf(*book_, "_content", n));
            break;
        case 2: des = "\n" + text("game615_jieshi") + "\n" + text(classics::keyOf(*book_, "_des", n)) + "\n"; break;
        case 3:
            des = "\n" + text("game615_jieshi") + "\n" + text(classics::keyOf(*book_, "_des", n)) + "\n\n" +
                  text("game615_zhushi") + "\n" + notes(classics::keyOf(*book_, "_content", n));
            break;
        default: des = "\n" + text("game615_youlai") + "\n" + notes(classics::keyOf(*book_, "_des", n)); break;
    }
    desLabel_->setText(des);
    // The area may have been scrolled while the previous row was read, so a new text is brought
    // back to its beginning.
    desScrollView_->setContentOffset({0, -(kDesContentHeight - kDesViewHeight) * ky()});
}

void Game615GameSence::playVoice(int n) {
    stopMusic();
    // This method hides the one of the same name in SceneBase, so the base call has to be
    // qualified.
    SceneBase::playVoice(numbered(std::string("game615_") + book_->code + "_", n, ".mp3"));
}

// Gives row n the played picture and puts the row that had it back to normal. Playing the same row
// again leaves it highlighted, because the first branch takes it before its tag is looked at.
void Game615GameSence::changeListViewItemBg(int n) {
    for (auto& [row, button] : rowButtons_) {
        if (row == n) {
            button->loadNormal(kPlayedRow);
            button->setTag(kLastPlayed);
        } else if (button->tag() == kLastPlayed) {
            button->loadNormal(kRow);
            button->setTag(kNormalRow);
        }
    }
}

void Game615GameSence::tick() {
    // The count before the increment is used, so the very first tick, about a second after init,
    // plays the starting row whether or not automatic play is on.
    int c = tickCount_++;
    if (c == 0) {
        playOneRow(itemNo);
    } else if (isAutoPlay && !audio().musicPlaying()) {
        int next = getNextItemNo();
        playOneRow(next);
        // A tapped row is already in view, but the next one in automatic play may not be.
        centreRow(next);
    }
}

void Game615GameSence::centreRow(int n) {
    // Rows count from 1 and list items from 0. The two equal pairs line up the middle of the item
    // with the middle of the view.
    rowList_->jumpToItem(n - 1, {0.5f, 0.5f}, {0.5f, 0.5f});
}

void Game615GameSence::selectedItemEvent(ListView& sender, ListEvent event) {
    if (event == ListEvent::selectionEnded) playOneRow(sender.selectedIndex() + 1);
}

float Game615GameSence::getWidthPercent(int n) const {
    return classics::cellX(*book_, n);
}

int Game615GameSence::getNextItemNo() const {
    // Wraps at the end: in book 4, row 35 is followed by 36 and row 36 by 1, so automatic play
    // goes on until it is switched off.
    return itemNo < rowCount_ ? itemNo + 1 : 1;
}

// Switching off leaves itemNo alone, so switching on again starts the same row from its beginning.
void Game615GameSence::togglePlay() {
    clickSound();
    if (isAutoPlay) {
        stopMusic();
        isAutoPlay = false;
        // Without a loaded texture the button keeps its present picture, but the mode still
        // changes.
        if (playTexture_) playPauseSprite_->setTexture(playTexture_);
        return;
    }
    isAutoPlay = true;
    if (pauseTexture_) playPauseSprite_->setTexture(pauseTexture_);
    playOneRow(itemNo);
    centreRow(itemNo);
}

void Game615GameSence::leaveTo(std::shared_ptr<Scene> next) {
    unschedule("update");
    clickSound();
    director().replaceScene(std::move(next), TransitionKind::fade, 1.0f);
}

void Game615GameSence::onTouchEnded(const Touch& t) {
    // The branches exclude each other, so one touch triggers a single action even if pictures
    // overlap. The writing test starts at character 1 with record -1, the mark for a test that has
    // no record yet.
    if (hit(backSprite_.get(), t.location, false))
        keyback();
    else if (hit(playPauseSprite_.get(), t.location, false))
        togglePlay();
    else if (hit(writeSprite_.get(), t.location, false))
        leaveTo(Game615WriteSence::createScene(type, itemNo, isAutoPlay, 1, -1));
    else if (hit(recordSprite_.get(), t.location, false))
        leaveTo(Game615RecordListSence::createScene(type));
}

void Game615GameSence::keyback() {
    leaveTo(navigation::itemList(settings().getInt("savedItemNo", 1), true));
}
