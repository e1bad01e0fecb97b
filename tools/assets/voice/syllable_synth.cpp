#include "syllable_synth.h"

#include "error.h"
#include "hash.h"
#include "process.h"
#include "resynth_script.h"
#include "syllables.h"
#include "temp_file.h"

#include <algorithm>
#include <sstream>

namespace quillpad::voice {
namespace {

std::string number(double value) {
    std::ostringstream out;
    out.precision(10);
    out << value;
    return out.str();
}

} // namespace

SyllableSynth::SyllableSynth(const VoiceConfig& config)
    : config_(config),
      tones_(ToneTable::load(config.content / "tones.tsv")),
      sources_(SourceTable::load(config.content / "sources.tsv")),
      store_(config.clips, config.cache),
      scriptKey_(hashHex(kResynthScript)) {}

std::filesystem::path SyllableSynth::script() const {
    const auto path = config_.cache / ("resynth-" + scriptKey_ + ".praat");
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
        std::error_code ignored;
        std::filesystem::remove(list, ignored);
        throw;
    }
    std::filesystem::remove(list);
}

std::vector<std::filesystem::path> SyllableSynth::renderAll(const std::vector<SyllableRequest>& requests) const {
    std::string filter;
    for (const auto& word : ClipStore::humFilter()) {
        filter += word + " ";
    }
    std::vector<std::filesystem::path> targets;
    std::vector<std::pair<std::filesystem::path, std::filesystem::path>> made; // temporary, target
    std::vector<std::string> jobs;
    std::string what;
    for (const auto& [syllable, contour, override] : requests) {
        if (!isSyllable(syllable)) {
            throw VoiceError("unknown pinyin syllable: " + syllable);
        }
        const SourceRecipe recipe = override ? *override : sources_.recipeFor(syllable, contour);
        const ContourShape& shape = tones_.shape(contour);
        const std::string key = hashHex(recipe.describe() + "|" + shape.describe() + "|" + filter + "|" + scriptKey_);
        const std::string name = syllable + "-" + std::string(contourName(contour));
        targets.push_back(config_.cache / "syllables" / (name + "-" + key + ".wav"));
        const bool queued = std::any_of(made.begin(), made.end(), [&](const auto& m) { return m.second == targets.back(); });
        if (std::filesystem::exists(targets.back()) || queued) {
            continue;
        }
        const auto temporary = std::filesystem::absolute(temporaryBeside(targets.back()));
        std::string job = sourceOf(syllable, recipe).string() + "\t" + temporary.string() + "\t" + number(shape.seconds);
        for (double hz : shape.hz) {
            job += "\t" + number(hz);
        }
        jobs.push_back(job);
        made.emplace_back(temporary, targets.back());
        what += (what.empty() ? "giving tones to " : " ") + name;
    }
    if (jobs.empty()) {
        return targets;
    }
    try {
        runPraat(jobs, what);
    } catch (...) {
        std::error_code ignored;
        for (const auto& [temporary, target] : made) {
            std::filesystem::remove(temporary, ignored);
        }
        throw;
    }
    for (const auto& [temporary, target] : made) {
        moveIntoPlace(temporary, target);
    }
    return targets;
}

std::filesystem::path SyllableSynth::render(const std::string& syllable, Contour contour) const {
    return renderAll({{syllable, contour, std::nullopt}}).front();
}

} // namespace quillpad::voice
