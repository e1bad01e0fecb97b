/*
 * Builds one page of the dictionary around a single character: search bar, stroke order, four
 * facts, the entry text, a toolbar and a strip of earlier searches. The page gets its state from
 * four statics that createScene fills before the scene is made, and init reads them while it lays
 * everything out. Showing another character means a new page: searching, stepping, picking and
 * deleting end in changeSence, which also stores the position, row id and character in the
 * settings. The history is read once in init, so the handlers work on that copy until the next
 * page loads it again.
 */
#include <climits>
#include <cstdlib>

#include "common/game_util.h"
#include "common/navigation.h"
#include "engine/platform/config_store.h"
#include "engine/platform/settings.h"
#include "engine/text/label.h"
#include "engine/ui/list_view.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_view.h"
#include "gif/stroke_order.h"
#include "learning/dictionary/game626_scenes.h"
#include "storage/resources_db_sqlite_manager.h"
#include "storage/sqlite_manager.h"

using namespace engine;

int Game626GameSence::itemNo = 1;
bool Game626GameSence::isAutoPlay = false;
int Game626GameSence::searchfont_id = 0;
std::string Game626GameSence::searchfont_font;

namespace {
constexpr float kFadeSeconds = 0.5f, kLeaveSeconds = 1.0f;
constexpr Color kBlack{0, 0, 0, 255}, kCaption{89, 73, 63, 255}, kGrey{128, 128, 128, 255};
constexpr const char* kIndent = "\n    ";  // each paragraph of the entry starts on a line of its own
// Heights of the four facts from top to bottom, 6.5 apart, in the order of the captions and values
// in addFacts.
constexpr float kFactY[] = {76, 69.5f, 63, 56.5f};
// The pinyin value holds every reading of the entry, and 和 has four: it wraps within the room between its left
// edge (x 65) and the toolbar (x 86.6), in design units, and takes a smaller size while it needs more than two
// lines, so that it stays clear of the radical below and legible at every window size.
constexpr float kPinyinRoom = 100, kFactScale = 0.5f, kSmallestPinyin = 26;
constexpr size_t kPinyinLines = 2;
// The selected names are the keys lookUp reads back from the row, so both must change together.
// The character is bound to the placeholder and never becomes part of the SQL text.
constexpr const char* kLookUp = "select PinYin_2, BuShou, BiHua, WuBi, Content from WordDictionary where Word = ?";

// A column missing from the row reads as empty text, which str2int in turn makes 0.
std::string column(const QueryRow& row, const char* name) {
    auto it = row.find(name);
    return it == row.end() ? "" : it->second;
}
}  // namespace

// strtoll stops at the first character that is no digit, so "12ab" gives 12. It stays at the long
// long limits when the text is longer still, so the two comparisons also catch numbers that
// overflow long long: "99999999999" gives INT_MAX.
int str2int(const std::string& text) {
    long long n = std::strtoll(text.c_str(), nullptr, 10);
    if (n > INT_MAX) return INT_MAX;
    if (n < INT_MIN) return INT_MIN;
    return int(n);
}

// The statics must be set before sceneOf makes the page, because init and the add methods take no
// parameters and read them directly. They outlive the page, so a value stays until the next call.
std::shared_ptr<Scene> Game626GameSence::createScene(int item, bool autoPlay, int id, std::string font) {
    itemNo = item;
    isAutoPlay = autoPlay;
    searchfont_id = id;
    searchfont_font = std::move(font);
    return sceneOf<Game626GameSence>();
}

std::shared_ptr<Game626GameSence> Game626GameSence::create() {
    return make<Game626GameSence>();
}

Game626GameSence::~Game626GameSence() = default;

// The settings take the character before std::move hands it on; the other way round they could
// store an emptied string. Auto-play is not stored, it travels through the static alone.
void Game626GameSence::changeSence(int item, bool autoPlay, int id, std::string font) {
    settings().setInt("itemId_game626", item);
    settings().setInt("searchfont_id_game626", id);
    settings().setString("searchfont_font_game626", font);
    director().replaceScene(createScene(item, autoPlay, id, std::move(font)), TransitionKind::fade, kFadeSeconds);
}

// The order matters. The tables come before the history query, the history before the toolbar and
// the strip that depend on it, and lookUp before addFacts and addEntry, which copy its results
// into labels.
bool Game626GameSence::init() {
    if (!SceneBase::init()) return false;
    seedRandom();
    stopMusic();
    // The manager lives as long as the page, but each use in this class opens the database, does
    // its work and closes it again.
    db_ = std::make_unique<SqliteManager>();
    if (db_->openOrCreateSqliteDatebase()) {
        db_->createTable_searchfont_game626();
        db_->createTable_writefont_game626();
        db_->closeDataBase();
    }
    // Counting starts afresh on each page, so a page reached by auto-play stays for three ticks of
    // one second before the next one follows.
    ticks_ = 0;
    ticksPerStep_ = 3;
    history_ = getSearchFontsFromDb();
    addPicture("game626_gamebg.png", 50, 50, 1, -1);
    addPicture("game626_game_write_bg.png", 50, 45);
    addPicture("game626_game_top_zhuangshi.png", 50, 94)->setScale(0.705f * kx(), 0.7f * ky());
    addPicture("game626_game_btn_bg.png", 50, 85)->setScale(0.75f * kx(), 0.3f * ky());
    addPicture("game626_game_btn_bg.png", 50, 8)->setScale(0.75f * kx(), 0.5f * ky());
    addSearchBar();
    addStrokeOrder();
    lookUp();
    addFacts();
    addEntry();
    addToolbar();
    addHistory();
    // The tip shows while nothing has been searched, id 0. A character whose storing failed has id
    // -1 and gets no tip.
    if (searchfont_id == 0) blinkAndRemoveSelf("game626_game_tip", 45, 77, 0.6f, 3.0f, 6);
    listenTouches();
    listenKeys();
    schedule([this](float) { tick(); }, 1.0f);
    return true;
}

void Game626GameSence::addSearchBar() {
    textBox_ = TextBox::create({350, 60}, "game626_search_editbox.png");
    textBox_->setFont("Marker Felt");
    textBox_->setFontSize(fontSize_);
    textBox_->setFontColor(kBlack);
    textBox_->setPlaceholder(texts().get("game626_please_input"));
    textBox_->setPlaceholderFontColor(kGrey);
    textBox_->setPlaceholderFontSize(fontSize_);
    // One character is enough, since the dictionary is queried for a word equal to the text.
    textBox_->setMaxLength(1);
    textBox_->setInputMode(InputMode::singleLine);
    // The delegate pointer shares the page's own reference count but points to its TextBoxDelegate
    // base. Wrapping this in a fresh shared_ptr would create a second owner and delete the page
    // twice. shared_from_this needs a page already held by a shared_ptr, so none of this can move
    // into a constructor.
    auto self = std::static_pointer_cast<Game626GameSence>(shared_from_this());
    textBox_->setDelegate(std::shared_ptr<TextBoxDelegate>(self, static_cast<TextBoxDelegate*>(this)));
    place(*textBox_, 40, 85, 0.7f);
    addChild(textBox_);
    searchButton_ = Button::create("game626_search_btn.png", "game626_search_btn_light.png");
    placeUniform(*searchButton_, 80, 85, 0.9f);
    // textChanged enables the button as soon as the box holds text, which keeps an empty search
    // from being stored.
    searchButton_->setEnabled(false);
    searchButton_->setTouchCallback([this](Widget* s, TouchPhase p) { onSearchButtonClicked(s, p); });
    addChild(searchButton_);
}

// strokeOrder returns either an animation or the character as a label. Both arrive as node, and
// the gif member tells which it is: the animation is placed at scale 1, the label at a half.
void Game626GameSence::addStrokeOrder() {
    addPicture("game626_write_demobg.png", 24, 66, 0.58f);
    auto strokes = gif::strokeOrder(searchfont_font, GameUtil::getFontUnicode16Str(searchfont_font));
    strokes_ = strokes.node;
    place(*strokes_, 24, 66, strokes.gif ? 1 : 0.5f);
    addChild(strokes_);
}

// When the database does not open or has no such word, the five texts stay empty and the page
// still builds, with captions but blank values. Of several matching rows the first counts.
void Game626GameSence::lookUp() {
    dictionary_ = std::make_unique<ResourcesDbSqliteManager>();
    if (!dictionary_->openSqliteDatebase()) return;
    QueryRows rows = dictionary_->searchData(kLookUp, {searchfont_font});
    dictionary_->closeDataBase();
    if (rows.empty()) return;
    const QueryRow& row = rows.front();
    pinyin_ = column(row, "PinYin_2");
    radical_ = column(row, "BuShou");
    strokeCount_ = column(row, "BiHua");
    wubi_ = column(row, "WuBi");
    content_ = column(row, "Content");
}

void Game626GameSence::addFacts() {
    const char* captions[] = {"game626_pinyin", "game626_bushou", "game626_bihua", "game626_wubi"};
    const std::string* values[] = {&pinyin_, &radical_, &strokeCount_, &wubi_};
    for (int k = 0; k < 4; ++k) {
        auto caption = Label::create(texts().get(captions[k]), "Arial", 40);
        caption->setColor(kCaption);
        place(*caption, 57, kFactY[k], 0.5f);
        addChild(caption);
        auto value = Label::create(*values[k], "Arial", 40);
        value->setColor(kBlack);
        // Anchored at the middle of the left edge, values of different length all start at x 65
        // and grow to the right.
        value->setAnchor({0, 0.5f});
        // Comparing addresses, not contents, picks the pinyin row even if another value holds the
        // same text.
        if (values[k] == &pinyin_) fitPinyin(*value);
        place(*value, 65, kFactY[k], kFactScale);
        addChild(value);
    }
}

// The width is given in label units before scaling: 100 / 0.5 = 200. The size starts at 40 and
// falls by 2 while the text needs more than two lines, through 38, 36 and so on down to 26, where
// the loop ends even if the lines are still too many.
void Game626GameSence::fitPinyin(Label& value) {
    value.setDimensions({kPinyinRoom / kFactScale, 0});
    value.setAlignment(HAlign::left, VAlign::center);
    for (float size = value.fontSize(); value.layout().lines.size() > kPinyinLines && size > kSmallestPinyin;)
        value.setFontSize(size -= 2);
}

void Game626GameSence::addEntry() {
    addPicture("game626_game_detail_bg.png", 41, 34, 0.58f);
    std::string text = content_;
    // With the indent put in front as well, "a<br>b" becomes two lines "a" and "b", each indented
    // by four blanks. The work is done on a copy, so content_ keeps its markup.
    string_replace(text, "<br>", kIndent);
    entryLabel_ = Label::create(kIndent + text, "Arial", 40);
    entryLabel_->setColor(kBlack);
    entryLabel_->setDimensions({contentWidth_ * 2, contentHeight_ * 2});  // label units: the label is shown at half
    entryLabel_->setAlignment(HAlign::left, VAlign::top);
    entryLabel_->setScale(0.5f * kx(), 0.5f * ky());
    // The scroll view moves this container, sized in window units. The label inside is 660 by 2400
    // in its own units and at half scale fills the 330 by 1200 of the container.
    auto container = Node::create();
    container->setContentSize({contentWidth_ * kx(), contentHeight_ * ky()});
    entryLabel_->setPosition(contentWidth_ * kx() / 2, contentHeight_ * ky() / 2);
    container->addChild(entryLabel_);
    entryView_ = ScrollView::create({contentWidth_ * kx(), viewHeight_ * ky()});
    entryView_->setBounceEnabled(true);
    entryView_->setInnerSize(container->contentSize());
    entryView_->inner()->addChild(container);
    entryView_->setPosition(at(6.5f, 20));
    addChild(entryView_);
    // Shifts the content down by the part that does not fit, so that reading starts at the top of
    // the text. At a window height of 800 this is -(1200 - 220) = -980. It depends on the inner
    // size set above.
    entryView_->setContentOffset({0, -(contentHeight_ - viewHeight_) * winHeight_ / 800});
}

// Each tag selects the case in onButtonClicked that handles the button. The play button shows what
// a press will do, so it starts with the pause picture while auto-play runs.
void Game626GameSence::addToolbar() {
    struct Tool {
        Tag tag;
        const char* picture;
        float y;
    };
    const Tool tools[] = {{kBack, "game626_btn_back.png", 72},
                          {kPrev, "game626_btn_prev.png", 62},
                          {kNext, "game626_btn_next.png", 52},
                          {kPlay, isAutoPlay ? "game626_btn_pause.png" : "game626_btn_play.png", 42},
                          {kWrite, "game626_btn_write.png", 32},
                          {kRecords, "game626_btn_writerecord.png", 22}};
    for (const Tool& t : tools) {
        auto b = Button::create(t.picture);
        placeUniform(*b, 92, t.y, toolbarScale_);
        b->setTag(t.tag);
        b->setTouchCallback([this](Widget* s, TouchPhase p) { onButtonClicked(s, p); });
        bool stepsThroughHistory = t.tag == kPrev || t.tag == kNext || t.tag == kPlay;
        if (stepsThroughHistory && history_.empty()) b->setEnabled(false);
        // The handwriting board needs a character to copy, and with id 0 none was searched.
        if (t.tag == kWrite && searchfont_id == 0) b->setEnabled(false);
        addChild(b);
        // Kept because onButtonClicked swaps its picture without building a new page.
        if (t.tag == kPlay) playButton_ = b;
    }
}

// The tag k is the position in the history, counted from 1, and sits on both the entry and its
// delete button. The handlers turn it back into index k - 1, so the strip must keep the order of
// history_.
void Game626GameSence::addHistory() {
    historyList_ = ListView::create(ScrollDirection::horizontal, {480, 110});
    historyList_->setBounceEnabled(true);
    historyList_->setItemMargin(10);
    historyList_->setAnchor({0.5f, 0.5f});
    place(*historyList_, 50, 8);
    historyList_->setScrollBarInset({7, 7});
    addChild(historyList_);
    int k = 1;
    for (const QueryRow& row : history_) {
        auto entry = Button::create("game626_listbg.png", "game626_listbg_light.png");
        entry->setScale9(true);
        entry->setScale(0.47f);
        entry->setTag(k);
        entry->setTouchCallback([this](Widget* s, TouchPhase p) { onListViewButtonClicked(s, p); });
        Size picture = entry->contentSize();
        // The panel takes the size of the entry after scaling, since the list arranges panels: a
        // picture 200 wide gives a panel 94 wide with the entry centred at 47.
        auto panel = Panel::create({picture.width * 0.47f, picture.height * 0.47f});
        Size size = panel->contentSize();
        entry->setPosition(size.width / 2, size.height / 2);
        panel->addChild(entry);
        auto character = Label::create(column(row, "font"), "Arial", 120);
        character->setColor(kBlack);
        character->setScale(0.5f);
        character->setPosition(size.width * 0.5f, size.height * 0.4f);
        panel->addChild(character);
        auto del = Button::create("game626_record_list_btn_del.png", "game626_record_list_btn_del_light.png");
        del->setScale(0.49f);
        del->setTag(k);
        del->setPosition(size.width * 0.9f, size.height * 0.9f);
        del->setTouchCallback([this](Widget* s, TouchPhase p) { onListViewDelButtonClicked(s, p); });
        panel->addChild(del);
        historyList_->pushBackItem(panel);
        ++k;
    }
    // The list counts from 0 and itemNo from 1. Both points at a half bring the shown character to
    // the middle of the strip.
    historyList_->jumpToItem(itemNo - 1, {0.5f, 0.5f}, {0.5f, 0.5f});
}

// Descending ids put the latest search first, which is why onSearchButtonClicked can show its new
// row as position 1. An unopened database gives an empty history.
QueryRows Game626GameSence::getSearchFontsFromDb() {
    if (!db_->openOrCreateSqliteDatebase()) return {};
    QueryRows rows = db_->searchData("select * from t_searchfont_game626 where 1=1 order by id desc");
    db_->closeDataBase();
    return rows;
}

void Game626GameSence::blinkAndRemoveSelf(const char* name, int x, int y, float scale, float seconds, int blinks) {
    auto tip = Sprite::create(std::string(name) + ".png");
    place(*tip, float(x), float(y), scale);
    addChild(tip, 3);
    tip->runAction(sequence({engine::blink(seconds, blinks), removeSelf()}));
}

// Wraps at the end: with three rows 1 leads to 2, 2 to 3 and 3 back to 1. A stored position out of
// range, such as 0 or 7, also leads to 1.
int Game626GameSence::getNextItemNo(int n) const {
    int count = int(history_.size());
    return n >= 1 && n + 1 <= count ? n + 1 : 1;
}

// Wraps at the start: with three rows 3 leads to 2 and 1 to 3, and a stale position such as 9
// gives 3. An empty history gives 0, which showRow turns away.
int Game626GameSence::getPrevItemNo(int n) const {
    int count = int(history_.size());
    return n >= 2 && n - 1 <= count ? n - 1 : count;
}

void Game626GameSence::showRow(int position, bool autoPlay) {
    // Covers the empty history too, for which the two step methods return 1 and 0.
    if (position < 1 || position > int(history_.size())) return;
    const QueryRow& row = history_[size_t(position - 1)];
    changeSence(position, autoPlay, str2int(column(row, "id")), column(row, "font"));
}

// The id stays -1 when the database does not open or the insert fails, and the character is shown
// all the same. The last id is read before closing, on the connection that made the insert.
void Game626GameSence::onSearchButtonClicked(Widget*, TouchPhase phase) {
    if (phase != TouchPhase::ended) return;
    unschedule("update");
    clickSound();
    std::string text = textBox_->text();
    int id = -1;
    if (db_->openOrCreateSqliteDatebase()) {
        if (db_->insertTable_searchfont_game626(text)) id = int(db_->getSearchfontLastId());
        db_->closeDataBase();
    }
    changeSence(1, false, id, text);
}

void Game626GameSence::onButtonClicked(Widget* sender, TouchPhase phase) {
    if (phase != TouchPhase::ended) return;
    switch (sender->tag()) {
        case kBack: keyback(); break;
        case kPlay:
            clickSound();
            // Auto-play toggles on the page itself. Setting ticks_ to 0 on starting gives the
            // character three full ticks, whatever was counted before the pause.
            if (isAutoPlay) {
                stopMusic();
                isAutoPlay = false;
                playButton_->loadNormal("game626_btn_play.png");
            } else {
                isAutoPlay = true;
                ticks_ = 0;
                playButton_->loadNormal("game626_btn_pause.png");
            }
            break;
        case kNext:
            unschedule("update");
            clickSound();
            showRow(getNextItemNo(itemNo), false);
            break;
        case kPrev:
            unschedule("update");
            clickSound();
            showRow(getPrevItemNo(itemNo), false);
            break;
        case kWrite:
            // The three values go along so that the board can rebuild this page when the user
            // comes back.
            leaveTo(Game626WriteSence::createScene(itemNo, searchfont_id, searchfont_font), TransitionKind::fade,
                    kLeaveSeconds);
            break;
        case kRecords:
            leaveTo(Game626RecordSence::createScene(itemNo, searchfont_id, searchfont_font), TransitionKind::fade,
                    kLeaveSeconds);
            break;
        default: break;
    }
}

void Game626GameSence::tick() {
    // The short circuit keeps ticks_ still while auto-play is off. Ticks one and two return here
    // and the third moves on.
    if (!isAutoPlay || ++ticks_ < ticksPerStep_) return;
    if (history_.empty()) {  // nothing to play through: the history went away under the page
        isAutoPlay = false;
        return;
    }
    // Passing true keeps auto-play going on the next page. With a single row the next position is
    // 1 again, so the same character reloads.
    showRow(getNextItemNo(itemNo), true);
}

void Game626GameSence::onListViewButtonClicked(Widget* sender, TouchPhase phase) {
    if (phase != TouchPhase::ended) return;
    unschedule("update");
    clickSound();
    showRow(sender->tag(), false);
}

// history_ still holds the deleted row afterwards, and the choice of the next page counts on that.
// Rows before k keep their positions, so deleting 3 shows 2. Deleting 1 lets the second row move
// up, so it is taken from index 1 but shown as position 1.
void Game626GameSence::onListViewDelButtonClicked(Widget* sender, TouchPhase phase) {
    if (phase != TouchPhase::ended) return;
    unschedule("update");
    clickSound();
    int k = sender->tag();
    if (k < 1 || k > int(history_.size())) return;
    if (db_->openOrCreateSqliteDatebase()) {
        db_->deleteTable_searchfont_game626(str2int(column(history_[size_t(k - 1)], "id")));
        db_->closeDataBase();
    }
    if (k >= 2) return showRow(k - 1, false);
    if (history_.size() >= 2) {
        const QueryRow& next = history_[1];
        return changeSence(1, false, str2int(column(next, "id")), column(next, "font"));
    }
    changeSence(1, false, 0, "");  // the only entry went: back to nothing searched
}

void Game626GameSence::editingDidBegin(TextBox& box) {
    box.setFontSize(fontSize_);
}

void Game626GameSence::textChanged(TextBox&, const std::string& text) {
    searchButton_->setEnabled(!text.empty());
}

// The caller has already made the next scene, and so set its statics, when this runs. Unlike
// changeSence it leaves the stored character alone.
void Game626GameSence::leaveTo(std::shared_ptr<Scene> next, TransitionKind kind, float seconds) {
    unschedule("update");
    clickSound();
    director().replaceScene(std::move(next), kind, seconds);
}

void Game626GameSence::keyback() {
    leaveTo(navigation::itemList(settings().getInt("savedItemNo", 1), true), TransitionKind::flipX, kLeaveSeconds);
}

void Game626GameSence::scaleOnce(Node& node, float f) {
    node.setScale(f * kx(), f * ky());
    auto pop = scaleBy(0.05f, 1.2f);
    node.runAction(sequence({pop, pop->reverse()}));
}
