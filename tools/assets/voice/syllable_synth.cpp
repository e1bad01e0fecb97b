/*
 * Turns requests for a syllable and contour into WAV files in the cache, running Praat at most
 * once per batch. renderAll() settles a recipe for each request, names the result by a hashed key
 * and queues a job only when no file of that name exists. Praat writes to temporary names that are
 * renamed once the run has succeeded, so a file under its final name counts as finished. The map
 * of chosen clips is the state that the const methods change, under its own lock.
 */
#include "syllable_synth.h"

#include <algorithm>
#include <sstream>

#include "error.h"
#include "hash.h"
#include "process.h"
#include "resynth_script.h"
#include "syllables.h"
#include "temp_file.h"

namespace quillpad::voice {
namespace {

// Ten significant digits instead of a stream's default six: 123.45678 stays whole rather than
// becoming 123.457.
std::string number(double value) {
    std::ostringstream out;
    out.precision(10);
    out << value;
    return out.str();
}

}  // namespace

SyllableSynth::SyllableSynth(const VoiceConfig& config)
    : config_(config),
      tones_(ToneTable::load(config.content / "tones.tsv")),
      sources_(SourceTable::load(config.content / "sources.tsv")),
      store_(config.clips, config.cache),
      scriptKey_(hashHex(kResynthScript)) {}

// The hash in the name gives a changed script a new file, so an existing one is reused without
// comparing its text. Two threads that both find it absent both write it, and each rename puts the
// same bytes in place.
std::filesystem::path SyllableSynth::script() const {
    auto path = config_.cache / ("resynth-" + scriptKey_ + ".praat");
    if (!std::filesystem::exists(path)) {
        writeFileAtomically(path, kResynthScript);
    }
    return path;
}

std::filesystem::path SyllableSynth::sourceOf(const std::string& syllable, SourceRecipe recipe) const {
    if (recipe.kind == SourceRecipe::Kind::Choose) {
        std::string clip;
        {
            std::lock_guard guard(chosenLock_);
            if (auto found = chosen_.find(syllable); found != chosen_.end()) {
                clip = found->second;
            }
        }
        // chooseClip() runs without the lock, so that lookups of other syllables need not wait for
        // it. Two threads may therefore both choose for one syllable; the later result stays in
        // the map.
        if (clip.empty()) {
            clip = chooseClip(syllable, store_);
            std::lock_guard guard(chosenLock_);
            chosen_[syllable] = clip;
        }
        recipe = {SourceRecipe::Kind::Clip, clip, {}, {}, {}, recipe.where};
    }
    return std::filesystem::absolute(sourceFile(recipe, syllable, store_, config_.cache / "sources"));
}

void SyllableSynth::runPraat(const std::vector<std::string>& jobs, const std::string& what) const {
    std::string text;
    for (const auto& job : jobs) {
        text += job + "\n";
    }
    const auto list = std::filesystem::absolute(temporaryBeside(config_.cache / "jobs.txt"));
    writeFileAtomically(list, text);
    try {
        runOrThrow({"praat", "--run", std::filesystem::absolute(script()).string(), list.string()}, what);
    } catch (...) {
        // The error_code overload keeps a failed removal from throwing in place of the error being
        // passed on.
        std::error_code ignored;
        std::filesystem::remove(list, ignored);
        throw;
    }
    std::filesystem::remove(list);
}

std::filesystem::path SyllableSynth::target(const std::string& syllable, Contour contour,
                                            const SourceRecipe& recipe) const {
    std::string key = recipe.describe() + "|" + tones_.shape(contour).describe() + "|";
    for (const auto& word : ClipStore::humFilter()) {
        key += word + " ";
    }
    const std::string name = syllable + "-" + std::string(contourName(contour));
    return config_.cache / "syllables" / (name + "-" + hashHex(key + "|" + scriptKey_) + ".wav");
}

// Calls sourceOf(), which may write a cut or joined source into the cache, so renderAll() builds a
// job only for a target it has to make.
std::string SyllableSynth::job(const std::string& syllable, Contour contour, const SourceRecipe& recipe,
                               const std::filesystem::path& temporary) const {
    const ContourShape& shape = tones_.shape(contour);
    std::string line = sourceOf(syllable, recipe).string() + "\t" + temporary.string() + "\t" + number(shape.seconds);
    for (double hz : shape.hz) {
        line += "\t" + number(hz);
    }
    return line;
}

std::vector<std::filesystem::path> SyllableSynth::renderAll(const std::vector<SyllableRequest>& requests) const {
    std::vector<std::filesystem::path> targets;
    std::vector<std::pair<std::filesystem::path, std::filesystem::path>> made;  // temporary, target
    std::vector<std::string> jobs;
    std::string what;
    for (const auto& [syllable, contour, override] : requests) {
        if (!isSyllable(syllable)) {
            throw VoiceError("unknown pinyin syllable: " + syllable);
        }
        const SourceRecipe recipe = override ? *override : sources_.recipeFor(syllable, contour);
        targets.push_back(target(syllable, contour, recipe));
        // Refers into `targets` and is valid only until the next push_back; `made` therefore
        // stores a copy.
        const auto& wanted = targets.back();
        // A target repeated within the batch is not on disk yet, so exists() alone would miss it:
        // asking for the same new syllable and contour twice gives two equal paths but one job.
        const bool queued = std::any_of(made.begin(), made.end(), [&](const auto& m) { return m.second == wanted; });
        if (queued || std::filesystem::exists(wanted)) {
            continue;
        }
        const auto temporary = std::filesystem::absolute(temporaryBeside(wanted));
        jobs.push_back(job(syllable, contour, recipe, temporary));
        made.emplace_back(temporary, wanted);
        what += (what.empty() ? "giving tones to " : " ") + syllable + std::string(contourName(contour));
    }
    if (jobs.empty()) {
        return targets;
    }
    try {
        runPraat(jobs, what);
    } catch (...) {
        std::error_code ignored;
        for (const auto& [temporary, wanted] : made) {
            std::filesystem::remove(temporary, ignored);
        }
        throw;
    }
    // Reached only when the whole run succeeded; after a failure no target of the batch is put in
    // place.
    for (const auto& [temporary, wanted] : made) {
        moveIntoPlace(temporary, wanted);
    }
    return targets;
}

std::filesystem::path SyllableSynth::render(const std::string& syllable, Contour contour) const {
    return renderAll({{syllable, contour, std::nullopt}}).front();
}

}  // namespace quillpad::voice
