/*
 * Turns a recorded clip into a cleaned 16-bit WAV on first request and serves the cached file
 * afterwards. Sox writes to a temporary name, and only a finished result is moved to the name that
 * later calls look for, so finding that name means the work is done.
 */
#include "clip_store.h"

#include "error.h"
#include "process.h"
#include "temp_file.h"

namespace quillpad::voice {
namespace {

constexpr const char* kSpeaker = "3.ogg";

}  // namespace

ClipStore::ClipStore(std::filesystem::path clips, const std::filesystem::path& cache)
    : clips_(std::move(clips)), cache_(cache / "clips") {}

bool ClipStore::exists(const std::string& name) const {
    return std::filesystem::is_regular_file(clips_ / name / kSpeaker);
}

const std::vector<std::string>& ClipStore::humFilter() {
    // Mains hum at 60 Hz and its harmonics, and rumble below the voice.
    static const std::vector<std::string> filter = {"gain", "-3",  "highpass", "70", "bandreject",
                                                    "60",   "15h", "highpass", "70"};
    return filter;
}

std::filesystem::path ClipStore::cleaned(const std::string& name) const {
    auto target = cache_ / (name + ".wav");
    // A cached file is returned before the recording is looked for, so the recording is needed
    // only on the first call.
    if (std::filesystem::exists(target)) {
        return target;
    }
    if (!exists(name)) {
        throw VoiceError("missing clip " + (clips_ / name / kSpeaker).string());
    }
    const auto temporary = temporaryBeside(target);
    // -R and -D: no random dither, so that the same clip always gives the same bytes.
    std::vector<std::string> argv = {
        "sox", "-R", "-D", (clips_ / name / kSpeaker).string(), "-b", "16", temporary.string()};
    // Sox takes effects after the output name, so the filter goes last.
    argv.insert(argv.end(), humFilter().begin(), humFilter().end());
    try {
        runOrThrow(argv, "cleaning clip " + name);
    } catch (...) {
        // The error_code overload does not throw, so the failure from sox is the one that reaches
        // the caller.
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw;
    }
    moveIntoPlace(temporary, target);
    return target;
}

Audio ClipStore::load(const std::string& name) const {
    return readWav(cleaned(name));
}

}  // namespace quillpad::voice
