/*
 * Runs text through flite, then sox, using two temporary WAVs, and gives the result the same join
 * and finish steps as Mandarin speech. The temporaries are removed on success and on failure
 * alike.
 */
#include "english.h"

#include "error.h"
#include "mp3.h"
#include "process.h"
#include "speech.h"
#include "temp_file.h"

namespace quillpad::voice {
namespace {

// Ignores errors, so cleaning up cannot hide the exception being rethrown; a file that was never
// created is no problem either.
void removeQuietly(const std::filesystem::path& path) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

}  // namespace

Audio speakEnglish(std::string_view text, const std::filesystem::path& scratch) {
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        throw VoiceError("no English text to speak");
    }
    const auto raw = temporaryBeside(scratch / "english.wav");
    const auto resampled = temporaryBeside(scratch / "english.wav");
    try {
        runOrThrow({"flite", "-voice", "rms", "-t", std::string(text), "-o", raw.string()},
                   "speaking \"" + std::string(text) + "\"");
        runOrThrow({"sox", "-R", "-D", raw.string(), "-b", "16", "-r", "44100", resampled.string(), "rate", "-h"},
                   "resampling \"" + std::string(text) + "\"");
        // The samples are in memory from here on, so both files can go before the levelling.
        Audio speech = readWav(resampled);
        removeQuietly(raw);
        removeQuietly(resampled);
        return finishSpeech(prepareForJoin(speech, kSpeechDb));
    } catch (...) {
        removeQuietly(raw);
        removeQuietly(resampled);
        throw;
    }
}

void sayEnglishToMp3(std::string_view text, const std::filesystem::path& scratch, const std::filesystem::path& mp3) {
    encodeMp3(speakEnglish(text, scratch), mp3);
}

}  // namespace quillpad::voice
