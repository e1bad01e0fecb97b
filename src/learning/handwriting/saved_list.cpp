/*
 * Builds one panel for each row the layout's query returned and ties everything in it together by
 * a tag. Tags count up from 1 in query order; the row button and the delete button carry the same
 * one, and the callbacks use it to find the row's values and its panel again. Panels start without
 * pixels, and a scheduled check then tells each drawing whether it is near enough to load.
 * Deleting goes to the database first and touches the file and the screen only after that has
 * worked.
 */
#include "learning/handwriting/saved_list.h"

#include <cstdlib>
#include <fstream>

#include "engine/audio/audio.h"
#include "engine/platform/file_utils.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/text/label.h"
#include "storage/sqlite_manager.h"

using namespace engine;

namespace {

constexpr Size kListSize{430, 620};  // design units, scaled by the window factors
constexpr Vec2 kListAt{52, 49.5f};
constexpr float kItemMargin = 15;
constexpr Vec2 kRowScale{0.8f, 0.75f};
constexpr Vec2 kBackAt{10, 5};
constexpr float kTitleSize = 30;
// The space between the two limits is a dead band where a drawing keeps its state, so a small
// scroll back and forth does not load and drop it repeatedly. With a view 600 high, loading starts
// at a gap of 300 and dropping beyond 900.
constexpr float kLoadWithin = 0.5f, kDropBeyond = 1.5f;  // list heights from the view

// The pixel size a PNG file declares, read from its header alone; none when it is no PNG.
std::optional<Size> pngSize(const std::string& path) {
    // The 24 bytes are the 8-byte signature, the chunk length, the chunk type at 12, the width at
    // 16 and the height at 20. A missing or shorter file fails the read and gives no size.
    std::ifstream in(path, std::ios::binary);
    unsigned char h[24] = {};
    if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return std::nullopt;
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!std::equal(signature, signature + 8, h) || std::string(reinterpret_cast<char*>(h + 12), 4) != "IHDR")
        return std::nullopt;
    // PNG stores numbers with the high byte first: 00 00 01 E0 is 1 * 256 + 224 = 480. The cast to
    // unsigned keeps a high byte of 0x80 or more from being shifted into an int's sign bit.
    auto be = [&](int at) {
        return (unsigned(h[at]) << 24) | (unsigned(h[at + 1]) << 16) | (h[at + 2] << 8) | h[at + 3];
    };
    unsigned w = be(16), hgt = be(20);
    // addRow divides by both sides, so a zero must not get through.
    if (w == 0 || hgt == 0) return std::nullopt;
    return Size{float(w), float(hgt)};
}

}  // namespace

// A saved drawing whose pixels come and go with its distance from the view; its size never changes.
class SavedList::Drawing : public Node {
public:
    // The size is known before any pixels are, so the scale, the place and the distance check work
    // while the texture is absent.
    Drawing(std::string path, Size size) : path_(std::move(path)) { setContentSize(size); }
    // Called again and again with the current answer. loading_ holds back a second request while
    // one is under way.
    void want(bool near) {
        if (near && !texture_ && !loading_) {
            loading_ = true;
            // The scene may be gone before the load finishes. The weak pointer lets the callback
            // notice that, and the copied path still lets it clear the cache entry.
            std::weak_ptr<Node> self = shared_from_this();
            Rect onScreen = transformRect(worldTransform(), {{0, 0}, contentSize()});
            textures().loadAsync(path_, onScreen.size, [self, path = path_](const std::shared_ptr<Texture>& t) {
                textures().remove(path);  // the row holds it; the cache would keep every drawing alive
                auto node = self.lock();
                if (!node) return;
                auto& d = static_cast<Drawing&>(*node);
                d.loading_ = false;
                // The row may have scrolled away while the file was being read; the texture is
                // then not kept, and a later want(true) asks for it again.
                if (d.wanted_) d.texture_ = t;
                markDirty();
            });
        }
        wanted_ = near;
        if (!near) texture_.reset();
    }
    // The whole texture is stretched over the content size, so the pixel size of the loaded
    // texture does not change the drawing's place or extent.
    void draw(Renderer& r, const Affine& world, float alpha) override {
        if (texture_)
            r.drawTexture(*texture_, {{0, 0}, texture_->size()}, {{0, 0}, contentSize()}, world, color(), alpha);
    }
    void describe(NodeInfo& info) const override {
        if (texture_) info.picture = path_;
    }

private:
    std::string path_;
    std::shared_ptr<Texture> texture_;
    bool wanted_ = false, loading_ = false;
};

// The prefix goes in front of each picture name except the back picture, which is used as given:
// "game625_" gives "game625_record_bg.png". Descending id is what puts the newest row on top,
// since init keeps the query's order.
ListLayout characterListLayout(const std::string& prefix, const std::string& back, const std::string& table,
                               const std::string& titleFont) {
    return {.background = prefix + "record_bg.png",
            .back = back,
            .row = prefix + "record_listbg.png",
            .rowLight = prefix + "record_listbg_light.png",
            .titleFont = titleFont,
            .titleY = 94.5f,
            .modelPanel = prefix + "write_demobg.png",
            .padPanel = prefix + "write_userbg.png",
            .padPanelScaleY = 0.3f,
            .drawingAnchor = {0.5f, 0.31f},
            .drawingShare = 0.333f,
            .del = prefix + "record_list_btn_del.png",
            .delLight = prefix + "record_list_btn_del_light.png",
            .delScale = 0.49f,
            .query = "select * from " + table + " order by id desc"};
}

SavedList::SavedList(ListLayout layout) : layout_(std::move(layout)) {}
SavedList::~SavedList() = default;

bool SavedList::init() {
    if (!SceneBase::init()) return false;
    seedRandom();
    stopMusic();
    // The rows are copied out and the database is closed before any node is built. The manager
    // stays for deletes, which open it again. When opening fails, rows_ is empty and the scene
    // still comes up with its back picture.
    db_ = std::make_unique<SqliteManager>();
    if (db_->openOrCreateSqliteDatebase()) {
        rows_ = db_->searchData(layout_.query);
        db_->closeDataBase();
    }
    auto bg = Sprite::create(layout_.background);
    place(*bg, 50, 50);
    addChild(bg, -1);
    back_ = addPicture(layout_.back, kBackAt.x, kBackAt.y);
    list_ = ListView::create(ScrollDirection::vertical, kListSize);
    list_->setBounceEnabled(true);
    list_->setItemMargin(kItemMargin);
    list_->setAnchor({0.5f, 0.5f});
    place(*list_, kListAt.x, kListAt.y);
    list_->setScrollBarInset({7, 7});
    addChild(list_);
    int tag = 1;
    for (const QueryRow& row : rows_) addRow(tag++, row);
    schedule([this](float) { keepNearDrawingsLoaded(); }, 0, "drawings");
    listenTouches();
    listenKeys();
    return true;
}

void SavedList::addRow(int tag, const QueryRow& values) {
    rowTable_[tag] = values;
    auto button = Button::create(layout_.row, layout_.rowLight);
    button->setScale9(true);
    button->setScale(kRowScale.x, kRowScale.y);
    button->setTag(tag);
    button->setTouchCallback([this](Widget* s, TouchPhase p) { onButtonClicked(s, p); });
    // The panel takes the button's content size times the row scale, so 400 by 200 becomes 320 by
    // 150. The percent positions below refer to this scaled size.
    Size picture = button->contentSize();
    auto panel = Panel::create({picture.width * kRowScale.x, picture.height * kRowScale.y});
    Size size = panel->contentSize();
    auto in = [&](Node& n, float x, float y) { n.setPosition(size.width * x / 100, size.height * y / 100); };
    in(*button, 50, 50);
    panel->addChild(button);
    panelTable_[tag] = panel;
    list_->pushBackItem(panel);

    auto found = values.find("font_title");
    auto title = Label::create(found != values.end() ? found->second : "", layout_.titleFont, kTitleSize);
    title->setScale(0.5f);
    panel->addChild(title);
    title->setColor({255, 255, 255, 255});
    in(*title, 50, layout_.titleY);
    auto modelPanel = Sprite::create(layout_.modelPanel);
    modelPanel->setScale(0.45f, 0.42f);
    in(*modelPanel, 25, 45);
    panel->addChild(modelPanel);
    // The point is handed over in the panel's own units, already worked out from 25 and 45
    // percent, which puts the model on the centre of modelPanel.
    addModel(*panel, values, {size.width * 0.25f, size.height * 0.45f});
    auto padPanel = Sprite::create(layout_.padPanel);
    padPanel->setScale(0.3f, layout_.padPanelScaleY);
    in(*padPanel, 73, 45);
    panel->addChild(padPanel);

    // A row with no path, no file or a file that is not a PNG goes without a drawing but keeps its
    // title, model and delete button, so it can still be removed.
    std::string path = values.contains("file_path") ? values.at("file_path") : "";
    if (auto pixels = files().exists(path) ? pngSize(path) : std::nullopt) {
        // At a share of 0.333, a drawing of 720 by 1280 gets the scales 159.84 / 720 = 0.222 and
        // 266.4 / 1280 = 0.208.
        auto drawing = std::make_shared<Drawing>(path, *pixels);
        drawing->setAnchor(layout_.drawingAnchor);
        // Shown at a share of the window whatever size it was saved at; the list adds the window factors.
        drawing->setScale(layout_.drawingShare * 480 / pixels->width, layout_.drawingShare * 800 / pixels->height);
        in(*drawing, 73, 45);
        panel->addChild(drawing);
        drawings_.push_back(drawing);
    }
    auto del = Button::create(layout_.del, layout_.delLight);
    del->setScale(layout_.delScale);
    del->setTag(tag);
    del->setTouchCallback([this](Widget* s, TouchPhase p) { onDelButtonClicked(s, p); });
    in(*del, 95, 94);
    panel->addChild(del);
}

// Both boxes are taken through their world transforms on each run, so the check needs no word from
// the list about scrolling.
void SavedList::keepNearDrawingsLoaded() {
    Rect view = transformRect(list_->worldTransform(), {{0, 0}, list_->contentSize()});
    for (auto& d : drawings_) {
        Rect box = transformRect(d->worldTransform(), {{0, 0}, d->contentSize()});
        // With a view from 0 to 600 and a box from 700 to 900, the gap is max(-900, 100) = 100.
        float gap = std::max(view.minY() - box.maxY(), box.minY() - view.maxY());  // < 0 when they overlap
        float h = std::max(1.f, view.size.height);
        // The parent is the row's panel, which a delete hides; a hidden row counts as far away
        // wherever it stands.
        if (gap <= kLoadWithin * h && d->parent()->visible())
            d->want(true);
        else if (gap > kDropBeyond * h || !d->parent()->visible())
            d->want(false);
    }
}

std::shared_ptr<Label> SavedList::modelLabel(const std::string& character) {
    auto l = Label::create(character, "Arial", 200);
    l->setColor({0, 0, 0, 255});
    l->setScale(0.5f);
    return l;
}

// A missing column and a text without leading digits both give 0, so the caller cannot tell them
// from a stored 0.
int SavedList::number(const QueryRow& row, const std::string& column) {
    auto it = row.find(column);
    return it == row.end() ? 0 : std::atoi(it->second.c_str());
}

void SavedList::onButtonClicked(Widget* sender, TouchPhase phase) {
    if (phase != TouchPhase::ended) return;
    auto it = rowTable_.find(sender->tag());
    if (it != rowTable_.end()) rowTapped(it->second);
}

void SavedList::onDelButtonClicked(Widget* sender, TouchPhase phase) {
    if (phase != TouchPhase::ended) return;
    clickSound();
    auto it = rowTable_.find(sender->tag());
    if (it == rowTable_.end()) return;
    int id = number(it->second, "id");
    bool deleted = false;
    // Opened for this one delete and closed again whether or not the row went.
    if (db_->openOrCreateSqliteDatebase()) {
        deleted = deleteRow(*db_, id);
        db_->closeDataBase();
    }
    // A row that stays in the table keeps its drawing and its place on the screen.
    if (!deleted) return;
    delFile(it->second.contains("file_path") ? it->second.at("file_path") : "");
    // The panel is hidden rather than taken out, so the other tags and table entries stay valid.
    // The next run of keepNearDrawingsLoaded lets its pixels go.
    panelTable_[sender->tag()]->setVisible(false);
}

// An empty path or a file already gone is no error, so rows without a drawing can be deleted too.
void SavedList::delFile(const std::string& path) {
    if (!path.empty() && files().exists(path)) files().remove(path);
}

void SavedList::back(std::shared_ptr<Scene> viewer) {
    clickSound();
    director().replaceScene(std::move(viewer), TransitionKind::fade, 1.0f);
}

bool SavedList::onTouchBegan(const Touch& t) {
    if (hit(back_.get(), t.location, false)) keyback();
    return true;
}
