#include "gif/stroke_order.h"

#include "engine/core/services.h"
#include "engine/platform/file_utils.h"

namespace gif {

std::string strokeOrderPath(const std::string& code) {
    return "bihua/" + code + ".gif";
}

StrokeOrder strokeOrder(const std::string& character, const std::string& code) {
    StrokeOrder s;
    std::string path = strokeOrderPath(code);
    if (engine::files().exists(path)) s.gif = InstantGifData::create(engine::files().fullPathForAsset(path).c_str());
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
