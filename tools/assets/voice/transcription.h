#pragma once

#include <string>
#include <string_view>

namespace quillpad::voice {

// A first draft of the schoolbook transcription of English words (ˈæpl), for a person to read over:
// espeak-ng's British IPA put into schoolbook notation. Throws VoiceError when espeak-ng fails.
std::string draftTranscription(std::string_view english);

// The notation step alone, word by word: stress marks move to the start of their syllable (and go on
// one-syllable words), secondary stress goes, a becomes æ, ɛ e, ɐ ə, ɹ r, and a final əl after a consonant l.
std::string toSchoolbook(std::string_view espeakIpa);

}  // namespace quillpad::voice
