#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "clip_store.h"
#include "tone_rules.h"

namespace quillpad::voice {

// Where the sound of one syllable comes from before it is given its tone.
struct SourceRecipe {
    enum class Kind {
        Choose,  // the syllable's clip with the longest unbroken voiced run, preferring the first tone
        Clip,    // the named clip
        Cut,     // the named clip from a point on ("voicing": where its voice starts)
        Join,    // the first clip up to a point, then the second from a point ("vowel": where the vowel starts)
    };
    Kind kind = Kind::Choose;
    std::string first;
    std::string firstPoint;
    std::string second;
    std::string secondPoint;
    std::string where;  // file:line of the row, for messages

    std::string describe() const;
};

// content/voice/sources.tsv: rows "SYLLABLE TONES RECIPE...", TONES being * or digits (5 the neutral tone,
// 3 also the short third); RECIPE one of "clip NAME", "cut NAME:POINT", "join NAME:POINT NAME:POINT".
class SourceTable {
public:
    static SourceTable load(const std::filesystem::path& path);

    // A row naming the contour's tone wins over a * row; with neither, Kind::Choose.
    SourceRecipe recipeFor(const std::string& syllable, Contour contour) const;

private:
    struct Row {
        std::string tones;
        SourceRecipe recipe;
    };
    std::map<std::string, std::vector<Row>> rows_;
};

// The clip that Kind::Choose takes: throws VoiceError when the syllable has no clip at all.
std::string chooseClip(const std::string& syllable, const ClipStore& store);

// The source sound as a WAV file: a cleaned clip, or a cut or joined one written into `folder`.
std::filesystem::path sourceFile(const SourceRecipe& recipe, const std::string& syllable, const ClipStore& store,
                                 const std::filesystem::path& folder);

}  // namespace quillpad::voice
