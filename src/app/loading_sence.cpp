/*
 * Asks for every picture of a fixed list at once and counts the answers, showing the share done as
 * a percentage. The last answer replaces this scene with the one from afterLoading() and starts a
 * detached job that puts the dictionary into the writable folder unless a file of that name is
 * there. The count is the only sign that loading is over, so each name asked for has to lead to
 * exactly one callback.
 */
#include "app/loading_sence.h"

#include <cstdio>

#include "app/next_scenes.h"
#include "engine/audio/audio.h"
#include "engine/core/background.h"
#include "engine/platform/config_store.h"
#include "engine/platform/file_utils.h"
#include "engine/render/texture_cache.h"

using namespace engine;

int LoadingSence::objNum = 10;

namespace {
constexpr const char* kDictionary = "zidian_v3.db3";
}

std::shared_ptr<Scene> LoadingSence::createScene() {
    return sceneOf<LoadingSence>();
}

std::shared_ptr<LoadingSence> LoadingSence::create() {
    return make<LoadingSence>();
}

std::vector<std::string> LoadingSence::preloadList() {
    std::vector<std::string> names = {"btn_exit.png",
                                      "btn_fallback.png",
                                      "btn_main.png",
                                      "btn_next.png",
                                      "btn_prev.png",
                                      "btn_retry.png",
                                      "btn_sound_close.png",
                                      "btn_sound_open.png",
                                      "btn_start.png",
                                      "btn_start1.png",
                                      "ball.png",
                                      "ball_selected.png",
                                      "game_bushu.png",
                                      "game_gate.png",
                                      "game_jilu.png",
                                      "game_time.png",
                                      "game_star.png",
                                      "game_top.png",
                                      "game_top_small.png",
                                      "gatebg.png",
                                      "menubg.png",
                                      "progess.png",
                                      "progessbg.png",
                                      "resultbg.png",
                                      "resultbg_fail.png",
                                      "resultbg_finish.png",
                                      "resultbg_success.png",
                                      "sunshine.png",
                                      "yszc_bg.png",
                                      "yszc_btn_cancel.png",
                                      "yszc_btn_ok.png",
                                      "yszc_showbtn1.png",
                                      "yszc_showbtn2.png",
                                      "yszc_blackbg.png",
                                      "yszc_btn_back.png",
                                      "yszc_btn_second_exit.png",
                                      "yszc_btn_second_ok.png",
                                      "yszc_btn_second_base.png"};
    // Adds one name for each n from 1 to count. The fixed series add 3 + 4 + 6 + 7 = 20 names to
    // the 38 above, and gatebg_ adds objNum more, which makes 68 with objNum at 10.
    auto series = [&](const char* prefix, int count) {
        for (int n = 1; n <= count; ++n) names.push_back(numbered(prefix, n, ".png"));
    };
    series("bigboom_", 3);
    series("fog_", 4);
    series("firework", 6);
    series("title_", 7);
    series("gatebg_", objNum);
    return names;
}

bool LoadingSence::init() {
    if (!SceneBase::init()) return false;
    addPicture("menubg.png", 50, 50, 1, -1);
    caption_ = Label::create(texts().get("loading"), "Arial", 30);
    place(*caption_, 50, 55);
    addChild(caption_, 0);
    percentLabel_ = Label::create("0%", "Arial", 30);
    place(*percentLabel_, 50, 48);
    addChild(percentLabel_, 0);
    loaded_ = 0;
    auto names = preloadList();
    // Both counters are set before the first request, so even a callback that came at once would
    // be measured against the full total.
    total_ = int(names.size());
    // Weak, so that a pending request does not keep the layer alive. A picture that arrives after
    // the layer is gone fails the lock and is ignored.
    std::weak_ptr<Node> self = shared_from_this();
    for (const auto& name : names) {
        textures().keep(name);  // later scenes take it by name
        textures().loadAsync(name, [self](const std::shared_ptr<Texture>& t) {
            if (auto layer = self.lock()) static_cast<LoadingSence&>(*layer).loadingCallBack(t);
        });
    }
    audio().preloadEffect("ef_btn.mp3");
    return true;
}

void LoadingSence::loadingCallBack(const std::shared_ptr<Texture>&) {
    // The texture itself is not looked at: the count moves on for whatever the callback brought.
    ++loaded_;
    // Cut down, not rounded: 34 of 68 shows 50%, 67 of 68 shows 98%, and 100% appears only with
    // the last picture.
    int percent = int(float(loaded_) / float(total_) * 100.0f);
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, "%d%%", percent);
    percentLabel_->setText(buffer);
    // Only the callback that reaches the total passes this line, so the scene change and the copy
    // are started once.
    if (loaded_ != total_) return;
    director().replaceScene(afterLoading());
    // files() is copied into the lambda here, before the job starts, so the job does not go back
    // to the shared object.
    runDetached([copy = files()] { preDBThread(copy); });
}

bool LoadingSence::isFileExistInWritablePath(const FileUtils& files, const char* name) {
    // The two parts are joined as they are, so writablePath() has to end with its separator.
    return files.exists(files.writablePath() + name);
}

bool LoadingSence::copyFileToWritablePath(const FileUtils& files, const std::string& name) {
    // Nothing is written when the asset cannot be read, and the copy appears under its name only once
    // it is whole, so an interrupted copy is never taken for the dictionary.
    auto bytes = files.readAll(files.fullPathForAsset(name));
    if (!bytes) return false;
    return files.writeAll(files.writablePath() + name, *bytes);
}

void LoadingSence::preDBThread(const FileUtils& files) {
    // Only the name is checked. A dictionary that is already there is kept and not compared with
    // the asset, so new contents need a new file name to reach an existing install.
    if (isFileExistInWritablePath(files, kDictionary)) return;
    // A failed copy leaves no file under this name, so the check above lets the next start try
    // again.
    copyFileToWritablePath(files, kDictionary);
}
