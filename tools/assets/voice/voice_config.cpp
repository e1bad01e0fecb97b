/*
 * Fills VoiceConfig by position, so the macros must follow its field order.
 */
#include "voice_config.h"

namespace quillpad::voice {

VoiceConfig defaultVoiceConfig() {
    return {QUILLPAD_VOICE_CLIPS, QUILLPAD_VOICE_CONTENT, QUILLPAD_VOICE_CACHE};
}

}  // namespace quillpad::voice
