/*
 * Runs a page on which a character is written with the finger over a pad and saved as a picture.
 * Moves reach penDot, which stamps dots on a canvas as large as the window, and saveImage writes
 * that canvas to a file. saved then has the derived class record it and lets the drawing jump and
 * shrink before changeToNext opens the following page. Two flags guard this path: drawing_ ends
 * with leaveTo, and flying_ blocks pen, buttons and keys from a successful save onwards.
 */
#include "learning/handwriting/handwriting_board.h"

#include <cstdio>
#include <cstdlib>

#include "common/game_util.h"
#include "engine/audio/audio.h"
#include "engine/platform/config_store.h"
#include "engine/platform/file_utils.h"
#include "engine/render/texture_cache.h"
#include "gif/stroke_order.h"
#include "storage/sqlite_manager.h"

using namespace engine;

namespace {
constexpr float kDotScale = 0.25f;  // times the window factors, as every node: one line width in design pixels
constexpr float kLabelModelScale = 0.5f;
constexpr float kJumpSeconds = 1.0f, kJumpHeight = 50, kShrinkSeconds = 0.5f, kShrinkTo = 0.01f;
constexpr int kJumps = 2;
constexpr int kNamesPerSecond = 100;  // the second number of a picture's name runs from 1 to this
}  // namespace

// Pages that follow the naming scheme differ in prefix and background alone. Members not listed
// here, such as backIsPicture, keep the defaults of BoardLayout.
BoardLayout characterBoardLayout(const std::string& prefix, const std::string& background) {
    return {.background = background,
            .modelPanel = prefix + "demobg.png",
            .modelAt = {30, 74.5f},
            .modelPanelScale = 0.52f,
            .back = prefix + "btn_back.png",
            .clear = prefix + "btn_clear.png",
            .save = prefix + "btn_save.png",
            .backAt = {75, 83},
            .clearAt = {75, 75},
            .saveAt = {75, 67},
            .buttonScale = 0.55f,
            .pad = prefix + "userbg.png",
            .padAt = {50, 31},
            .padScale = {0.9f, 0.9f},
            .successSound = "ef_success.mp3"};
}

HandwritingBoard::HandwritingBoard(BoardLayout layout) : layout_(std::move(layout)) {}
HandwritingBoard::~HandwritingBoard() = default;

bool HandwritingBoard::init() {
    if (!SceneBase::init()) return false;
    seedRandom();
    stopMusic();
    drawing_ = true;
    addPicture(layout_.background, 50, 50, 1, -1);
    addPicture(layout_.modelPanel, layout_.modelAt.x, layout_.modelAt.y, layout_.modelPanelScale);
    // A virtual call, which works here because init runs after construction; from the constructor
    // it would not reach the derived class.
    addModel();
    auto button = [&](const std::string& file, Vec2 at, int tag) {
        auto b = Button::create(file);
        place(*b, at.x, at.y, layout_.buttonScale);
        b->setTag(tag);
        b->setTouchCallback([this](Widget* sender, TouchPhase phase) { touchEvent(sender, phase); });
        addChild(b);
        return b;
    };
    // A plain picture has no touch callback, so onTouchBegan tests for hits on it.
    if (layout_.backIsPicture)
        back_ = addPicture(layout_.back, layout_.backAt.x, layout_.backAt.y, layout_.buttonScale);
    else
        back_ = button(layout_.back, layout_.backAt, kBack);
    clear_ = button(layout_.clear, layout_.clearAt, kClear);
    save_ = button(layout_.save, layout_.saveAt, kSave);
    // Nothing is drawn yet, so there is nothing to clear or save. Both buttons must exist by now.
    setButtons(false);
    pad_ = Sprite::create(layout_.pad);
    pad_->setPosition(at(layout_.padAt.x, layout_.padAt.y));
    pad_->setScale(kx() * layout_.padScale.x, ky() * layout_.padScale.y);
    addChild(pad_);
    // As the canvas covers the window, touch positions serve as canvas positions without
    // conversion.
    canvas_ = RenderTexture::create(int(winWidth_), int(winHeight_));
    canvas_->setPosition(winWidth_ / 2, winHeight_ / 2);
    addChild(canvas_);
    // The dot is a stamp for drawNode and is not added to the page.
    dot_ = Sprite::create("point_black.png");
    dot_->setScale(kDotScale * kx(), kDotScale * ky());

    MultiTouchListener pen;
    // Of several fingers the first one writes.
    pen.moved = [this](const std::vector<const Touch*>& touches) {
        if (!touches.empty()) penDot(*touches.front());
    };
    addMultiTouchListener(std::move(pen));
    listenTouches();
    listenKeys();
    return true;
}

void HandwritingBoard::addCharacterModel(const std::string& character) {
    auto model = gif::strokeOrder(character, GameUtil::getFontUnicode16Str(character));
    if (model.gif) {
        place(*model.gif, layout_.modelAt.x, layout_.modelAt.y);
    } else {
        place(*model.label, layout_.modelAt.x, layout_.modelAt.y, kLabelModelScale);
    }
    addChild(model.node);
}

// The dots of one move lie one window unit apart, from the finger's place back towards where it was.
void HandwritingBoard::penDot(const Touch& t) {
    if (!drawing_ || flying_) return;
    Vec2 cur = t.location, prev = t.previous;
    if (!pad_->boundingBox().contains(cur)) return;
    canvas_->begin();
    float d = cur.distance(prev);
    // For a move from (6, 0) to (10, 0) d is 4, and dots fall at x 10, 9, 8 and 7. The old place
    // is left out. A move shorter than 1 draws nothing, which also keeps the division away from
    // zero.
    if (d >= 1) {
        int n = int(d);
        for (int i = 0; i < n; ++i) {
            dot_->setPosition(cur + (prev - cur) * (float(i) / d));
            canvas_->drawNode(*dot_);
        }
        setButtons(true);
    }
    canvas_->end();
}

void HandwritingBoard::setButtons(bool enabled) {
    clear_->setEnabled(enabled);
    save_->setEnabled(enabled);
}

void HandwritingBoard::touchEvent(Widget* sender, TouchPhase phase) {
    if (phase != TouchPhase::ended || flying_) return;
    switch (sender->tag()) {
        case kClear:
            clickSound();
            clearImage();
            break;
        case kSave:
            clickSound();
            saveImage();
            break;
        case kBack: keyback(); break;
        default: break;
    }
}

bool HandwritingBoard::onTouchBegan(const Touch& t) {
    if (layout_.backIsPicture && !flying_ && hit(back_.get(), t.location, false)) keyback();
    return true;
}

// While the drawing flies, changeToNext is already due; leaving by key as well would replace the
// scene twice.
void HandwritingBoard::onKeyReleased(int code) {
    if (!flying_) SceneBase::onKeyReleased(code);
}

void HandwritingBoard::clearImage() {
    canvas_->clear({0, 0, 0, 0});
    setButtons(false);
}

std::string HandwritingBoard::freshPictureName() const {
    long long seconds = static_cast<long long>(DateUtils::getMillSecond());
    int n = std::rand() % kNamesPerSecond + 1;
    // Two saves in one second may draw the same number: take the next free one, then the next second.
    for (int tries = 0;; ++tries) {
        // The number wraps within 1 to 100: starting from 99, the tries give 99, 100, 1, 2. Only
        // after 100 tries does tries / kNamesPerSecond add 1 to the first number.
        char name[256];
        std::snprintf(name, sizeof name, "image_%d_%d.png", int(seconds + tries / kNamesPerSecond),
                      (n - 1 + tries) % kNamesPerSecond + 1);
        if (!files().exists(files().writablePath() + name)) return name;
    }
}

void HandwritingBoard::saveImage() {
    if (flying_) return;
    canvas_->saveToFile(freshPictureName(), [this](const std::string& path) { saved(path); });
    director().render();  // the save runs in this pass
}

// The picture is on disk (or not) and the row is written (or not): only when both are stored does the
// drawing leave the pad; otherwise nothing of the save is left behind.
void HandwritingBoard::saved(const std::string& path) {
    bool onDisk = files().exists(path);
    bool recorded = false;
    if (onDisk) {
        db_ = std::make_unique<SqliteManager>();
        if (db_->openOrCreateSqliteDatebase()) {
            recorded = insertRecord(*db_, genRecordNameStr(), path);
            db_->closeDataBase();
        }
    }
    // A picture without a row would never show up in the list, so it is deleted. The ink and the
    // enabled buttons remain, and the user can save again.
    if (!recorded) {
        if (onDisk) files().remove(path);
        return;
    }
    savedPath_ = path;
    flying_ = true;
    // The sprite is made before the cache entry goes, since it holds the texture it needs.
    auto picture = Sprite::create(path);
    textures().remove(path);  // a saved drawing is shown once here; the cache need not keep it
    // The picture is as large as the window, so anchoring it at the pad's share of the window, 0.5
    // and 0.31 for a pad at (50, 31), and placing that point on the pad puts the strokes exactly
    // where they were drawn. It also makes them shrink towards the pad.
    picture->setAnchor({layout_.padAt.x / 100, layout_.padAt.y / 100});
    picture->setPosition(pad_->position());
    addChild(picture);
    clearImage();
    audio().playEffect(layout_.successSound, false, 1, 0, 1);
    writeImageRunAction(picture.get());
}

// Two jumps in one second end where they began, then half a second shrinks the picture to a
// hundredth. The callback comes last, so the page changes after about 1.5 seconds.
void HandwritingBoard::writeImageRunAction(Node* picture) {
    picture->runAction(
        sequence({jumpTo(kJumpSeconds, picture->position(), kJumpHeight * ky(), kJumps),
                  scaleBy(kShrinkSeconds, kShrinkTo), callback([this](Node* p) { writeImageRunActionCallback(p); })}));
}

void HandwritingBoard::writeImageRunActionCallback(Node* picture) {
    // The position is read before removeFromParent, which may release the picture.
    runAnimOnce("o", 4, picture->position(), 1.0f, 0.1f);
    picture->removeFromParent();
    changeToNext();
}

std::string HandwritingBoard::genRecordNameStr() const {
    return texts().get("write_record") + (layout_.blankBeforeTime ? "-> " : "->") +
           DateUtils::getTimeStringByMills(DateUtils::getMillSecond());
}

void HandwritingBoard::leaveTo(std::shared_ptr<Scene> next, TransitionKind kind, float seconds) {
    // The old page can still receive touches during the transition; this stops them from drawing.
    drawing_ = false;
    director().replaceScene(std::move(next), kind, seconds);
}
