#include "gif/stroke_order.h"

#include <set>

#include "engine/core/services.h"
#include "engine/platform/file_utils.h"

namespace gif {

std::string strokeOrderPath(const std::string& code) {
    return "bihua/" + code + ".gif";
}

namespace {

// A character without an animation is common and shows as text in silence; an animation that is there but
// does not decode is reported, once for the process (scenes are made on the main thread).
void reportUnreadable(const std::string& path) {
    static std::set<std::string> reported;
    if (reported.insert(path).second) engine::reportMissing(path, "not a whole GIF; showing the character instead");
}

}  // namespace

StrokeOrder strokeOrder(const std::string& character, const std::string& code) {
    StrokeOrder s;
    std::string path = strokeOrderPath(code);
    if (engine::files().exists(path)) {
        s.gif = InstantGifData::create(engine::files().fullPathForAsset(path).c_str());
        if (!s.gif) reportUnreadable(path);
    }
    if (s.gif) {
        s.node = s.gif;
        return s;
    }
    s.label = engine::Label::create(character, "Arial", 280);
    s.label->setColor({0, 0, 0, 255});
    s.label->setAnchor({0.5f, 0.5f});
    s.node = s.label;
    return s;
}

}  // namespace gif
