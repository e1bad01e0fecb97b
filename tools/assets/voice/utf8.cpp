/*
 * Wraps the engine's UTF-8 codec for the voice tools, turning a failed strict decode into a
 * VoiceError that quotes the text.
 */
#include "utf8.h"

#include "engine/text/utf8.h"
#include "error.h"

namespace quillpad::voice {

std::u32string decodeUtf8(std::string_view text) {
    auto codes = engine::utf8::decodeStrict(text);
    if (!codes) throw VoiceError("'" + std::string(text) + "' is not UTF-8");
    return *codes;
}

std::string encodeUtf8(char32_t codepoint) {
    return engine::utf8::encode(std::u32string(1, codepoint));
}

}  // namespace quillpad::voice
