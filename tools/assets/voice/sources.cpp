/*
 * Decides which sound file serves a syllable in a given tone, and builds one where the table asks
 * for it. SourceTable::load checks and groups the rows, recipeFor picks the recipe for a tone, and
 * sourceFile carries it out: it scores the clips at hand, takes a named one, or cuts or joins
 * clips at points found from pitch and energy. Built sounds are kept in the folder and reused.
 * Malformed rows fail while loading; a missing clip or one without voice fails only when its
 * recipe is used.
 */
#include "sources.h"

#include <algorithm>
#include <cmath>

#include "error.h"
#include "hash.h"
#include "pitch.h"
#include "signal_ops.h"
#include "syllables.h"
#include "table_file.h"
#include "zhuyin.h"

namespace quillpad::voice {
namespace {

constexpr double kFirstToneShare = 0.8;  // a first-tone clip wins with this share of the longest voiced run
constexpr double kSplice = 0.008;        // s of crossfade where two clips meet
constexpr double kVowelDrop = 8;         // dB below the loudest 10 ms of the voiced run where a vowel starts

char toneDigit(Contour contour) {
    switch (contour) {
        case Contour::First: return '1';
        case Contour::Second: return '2';
        case Contour::Third:
        // Both third-tone contours share a digit, so a table row cannot tell them apart.
        case Contour::ThirdBefore: return '3';
        case Contour::Fourth: return '4';
        case Contour::Neutral: return '5';
    }
    return '?';
}

std::pair<std::string, std::string> namePoint(const TableRow& row, const std::string& field) {
    const auto colon = field.rfind(':');
    const std::string point = colon == std::string::npos ? "" : field.substr(colon + 1);
    if (point != "voicing" && point != "vowel") {
        throw VoiceError(row.where() + ": want NAME:voicing or NAME:vowel, not " + field);
    }
    // A field without a colon has an empty point and was refused above, so colon is a real
    // position here.
    return {field.substr(0, colon), point};
}

SourceRecipe parseRecipe(const TableRow& row) {
    SourceRecipe recipe;
    recipe.where = row.where();
    // Relies on load having checked that the row has at least four fields.
    const std::string& kind = row.fields[2];
    const size_t want = kind == "join" ? 5 : 4;
    if ((kind != "clip" && kind != "cut" && kind != "join") || row.fields.size() != want) {
        throw VoiceError(row.where() + ": want clip NAME, cut NAME:POINT or join NAME:POINT NAME:POINT");
    }
    if (kind == "clip") {
        recipe.kind = SourceRecipe::Kind::Clip;
        recipe.first = row.fields[3];
    } else if (kind == "cut") {
        recipe.kind = SourceRecipe::Kind::Cut;
        std::tie(recipe.first, recipe.firstPoint) = namePoint(row, row.fields[3]);
    } else {
        recipe.kind = SourceRecipe::Kind::Join;
        std::tie(recipe.first, recipe.firstPoint) = namePoint(row, row.fields[3]);
        std::tie(recipe.second, recipe.secondPoint) = namePoint(row, row.fields[4]);
    }
    return recipe;
}

// The longest unbroken voiced run, less whatever is voiced outside it: the resynthesis gives its tone to that
// run only, and voice outside it would keep the clip's own pitch.
double clipScore(const Audio& audio) {
    // Frames below the full voicing threshold are neither kept for a neighbour's sake nor bridged,
    // so weak voicing cannot join two runs and flatter the score.
    PitchOptions strict;
    strict.weakVoicing = strict.voicing;
    strict.bridge = false;
    const PitchTrack track = trackPitch(audio, strict);
    const auto run = static_cast<double>(longestVoicedRun(track).frames());
    double voiced = 0;
    for (double hz : track.hz) {
        voiced += hz > 0 ? 1 : 0;
    }
    // The run less the voiced frames outside it: run - (voiced - run). A run of 30 among 36 voiced
    // frames scores (60 - 36) * 0.01 = 0.24 s; a clip voiced in many scattered pieces can score
    // below zero.
    return (2 * run - voiced) * track.hop;
}

// Seconds into the clip where its longest voiced run starts, or where its vowel does.
double pointIn(const Audio& audio, const std::string& point, const std::string& where) {
    const PitchTrack track = trackPitch(audio);
    const VoicedRun run = longestVoicedRun(track);
    if (run.frames() == 0) {
        throw VoiceError(where + ": no voiced part in the clip");
    }
    // timeOf gives a frame's centre, so half a window is taken off to reach its start: with the
    // default options, frame 12 is centred at 0.13 s and starts at 0.12 s.
    const double onset = track.timeOf(run.first) - track.window / 2;
    if (point == "voicing") {
        return onset;
    }
    const double end = track.timeOf(run.last - 1) + track.window / 2;
    constexpr double kFrame = 0.01;
    std::vector<double> energies;
    for (double t = onset; t + kFrame <= end; t += kFrame) {
        const Audio part = slice(audio, t, t + kFrame);
        double e = 0;
        for (float s : part.samples) {
            e += static_cast<double>(s) * s;
        }
        energies.push_back(e);
    }
    if (energies.empty()) {
        return onset;
    }
    // 8 dB down in power is a factor of about 0.158. Slice energies 1, 2, 5, 10 give a threshold
    // of about 1.58, so the vowel starts at the second slice, 10 ms after the onset. The loudest
    // slice always passes, so the search finds one.
    const double threshold = *std::max_element(energies.begin(), energies.end()) * std::pow(10.0, -kVowelDrop / 10);
    const auto first = std::find_if(energies.begin(), energies.end(), [&](double e) { return e >= threshold; });
    return onset + kFrame * static_cast<double>(first - energies.begin());
}

Audio buildCut(const SourceRecipe& recipe, const ClipStore& store) {
    const Audio clip = store.load(recipe.first);
    // Starts one splice length early so that the fade-in is over when the point is reached: a
    // point at 0.12 s cuts at 0.112 s. Near the clip's start slice clamps to 0 and the fade then
    // runs past the point.
    Audio out = slice(clip, pointIn(clip, recipe.firstPoint, recipe.where) - kSplice, clip.seconds());
    fadeEdges(out, kSplice);
    return out;
}

Audio buildJoin(const SourceRecipe& recipe, const ClipStore& store) {
    const Audio head = store.load(recipe.first);
    const Audio tail = store.load(recipe.second);
    // Each side runs half a splice past its point, so the two points meet in the middle of the
    // crossfade. With points at 0.10 s in the head and 0.05 s in the tail, the head ends at 0.104,
    // the tail starts at 0.046, and the overlap covers 0.096 to 0.104 of the result.
    Audio out = slice(head, 0, pointIn(head, recipe.firstPoint, recipe.where) + kSplice / 2);
    Audio rest = slice(tail, pointIn(tail, recipe.secondPoint, recipe.where) - kSplice / 2, tail.seconds());
    fadeEdges(out, kSplice);
    fadeEdges(rest, kSplice);
    appendOverlapped(out, rest, kSplice);
    return out;
}

}  // namespace

// sourceFile hashes this text into the name of a built file, so a change of format here makes it
// build those sounds anew under other names.
std::string SourceRecipe::describe() const {
    switch (kind) {
        case Kind::Choose: return "choose";
        case Kind::Clip: return "clip " + first;
        case Kind::Cut: return "cut " + first + ":" + firstPoint;
        case Kind::Join: return "join " + first + ":" + firstPoint + " " + second + ":" + secondPoint;
    }
    return {};
}

SourceTable SourceTable::load(const std::filesystem::path& path) {
    SourceTable table;
    for (const TableRow& row : readTable(path)) {
        if (row.fields.size() < 4) {
            throw VoiceError(row.where() + ": want SYLLABLE TONES RECIPE");
        }
        if (!isSyllable(row.fields[0])) {
            throw VoiceError(row.where() + ": unknown syllable " + row.fields[0]);
        }
        const std::string& tones = row.fields[1];
        if (tones != "*" && tones.find_first_not_of("12345") != std::string::npos) {
            throw VoiceError(row.where() + ": tones are * or digits 1 to 5, not " + tones);
        }
        // Rows of one syllable stay in file order, and the first that fits a tone wins in
        // recipeFor.
        table.rows_[row.fields[0]].push_back({tones, parseRecipe(row)});
    }
    return table;
}

SourceRecipe SourceTable::recipeFor(const std::string& syllable, Contour contour) const {
    const auto found = rows_.find(syllable);
    if (found == rows_.end()) {
        return {};
    }
    const char digit = toneDigit(contour);
    // Rows naming the digit are tried before any "*" row, wherever they stand in the table. With a
    // "*" row followed by a "34" row, a third tone takes the second and a first tone falls back to
    // the first.
    for (const Row& row : found->second) {
        if (row.tones.find(digit) != std::string::npos) {
            return row.recipe;
        }
    }
    for (const Row& row : found->second) {
        if (row.tones == "*") {
            return row.recipe;
        }
    }
    return {};
}

std::string chooseClip(const std::string& syllable, const ClipStore& store) {
    std::string zhuyin = zhuyinOf(syllable);
    std::string best;
    double bestRun = -1;
    double firstToneRun = -1;
    // The bare name counts as the first-tone clip, and its score is remembered apart. Only a
    // strictly better score replaces the best, so on a tie the earlier suffix stays.
    for (const char* suffix : {"", "2", "3", "4", "1"}) {
        const std::string name = zhuyin + suffix;
        if (!store.exists(name)) {
            continue;
        }
        const double run = clipScore(store.load(name));
        if (*suffix == '\0') {
            firstToneRun = run;
        }
        if (run > bestRun) {
            bestRun = run;
            best = name;
        }
    }
    if (best.empty()) {
        throw VoiceError("no clip for pinyin " + syllable + " (" + zhuyin + ")");
    }
    // With a best score of 0.30 the bare clip wins from 0.24 up. If there is no bare clip its
    // score is still -1, which cannot pass, because any best score found is above -1 and 0.8 of it
    // is above -0.8.
    if (firstToneRun >= kFirstToneShare * bestRun) {
        return zhuyin;
    }
    return best;
}

std::filesystem::path sourceFile(const SourceRecipe& recipe, const std::string& syllable, const ClipStore& store,
                                 const std::filesystem::path& folder) {
    if (recipe.kind == SourceRecipe::Kind::Choose) {
        return store.cleaned(chooseClip(syllable, store));
    }
    // Checked before the file lookup, so a missing clip is reported with its table row even if the
    // built file exists. `second` is empty except for a join.
    for (const std::string* name : {&recipe.first, &recipe.second}) {
        if (!name->empty() && !store.exists(*name)) {
            throw VoiceError(recipe.where + ": no clip " + *name);
        }
    }
    if (recipe.kind == SourceRecipe::Kind::Clip) {
        return store.cleaned(recipe.first);
    }
    // The recipe's hash in the name gives an edited recipe a new file, while tones sharing a
    // recipe share one sound.
    auto target = folder / (syllable + "-" + hashHex(recipe.describe()) + ".wav");
    if (!std::filesystem::exists(target)) {
        writeWav(target, recipe.kind == SourceRecipe::Kind::Cut ? buildCut(recipe, store) : buildJoin(recipe, store));
    }
    return target;
}

}  // namespace quillpad::voice
