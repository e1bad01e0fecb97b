/*
 * Has Praat track the pitch of a batch of sounds and parses its text output into PitchTrack
 * objects. The script, the list of paths and the output travel as temporary files in the scratch
 * folder. The script appends one line per sound in list order, and the lines are read back in that
 * order, so a track is tied to its file by position alone. That is why the counts must agree
 * before the tracks are returned.
 */
#include "praat_pitch.h"

#include <fstream>
#include <sstream>

#include "error.h"
#include "process.h"
#include "temp_file.h"

namespace quillpad::voice {
namespace {

// Reads one path a line; writes per file a line of the first frame's time and every frame's pitch (0: unvoiced).
constexpr std::string_view kScript = R"praat(form Pitch of files
    sentence list
    sentence out
endform
paths = Read Strings from raw text file: list$
count = Get number of strings
deleteFile: out$
for i to count
    selectObject: paths
    path$ = Get string: i
    sound = Read from file: path$
    pitch = To Pitch: 0.01, 75, 400
    frames = Get number of frames
    first = Get time from frame number: 1
    line$ = fixed$(first, 6)
    for f to frames
        hz = Get value in frame: f, "Hertz"
        if hz = undefined
            hz = 0
        endif
        line$ = line$ + " " + fixed$(hz, 2)
    endfor
    appendFileLine: out$, line$
    removeObject: sound, pitch
endfor
)praat";

}  // namespace

std::vector<PitchTrack> praatPitchTracks(const std::vector<std::filesystem::path>& files,
                                         const std::filesystem::path& scratch) {
    if (files.empty()) {
        return {};
    }
    const auto script = std::filesystem::absolute(temporaryBeside(scratch / "pitch.praat"));
    const auto list = std::filesystem::absolute(temporaryBeside(scratch / "pitch-list.txt"));
    const auto out = std::filesystem::absolute(temporaryBeside(scratch / "pitch-out.txt"));
    std::string paths;
    for (const auto& file : files) {
        // Absolute, like the script's own arguments, so that no path depends on the folder Praat
        // resolves relative names from.
        paths += std::filesystem::absolute(file).string() + "\n";
    }
    writeFileAtomically(script, kScript);
    writeFileAtomically(list, paths);
    auto cleanUp = [&] {
        // With an error_code, remove reports failure without throwing, so an output file that was
        // not written cannot replace the exception being rethrown below.
        std::error_code ignored;
        for (const auto& path : {script, list, out}) {
            std::filesystem::remove(path, ignored);
        }
    };
    try {
        runOrThrow({"praat", "--run", script.string(), list.string(), out.string()}, "tracking pitch with Praat");
    } catch (...) {
        cleanUp();
        throw;
    }
    std::vector<PitchTrack> tracks;
    std::ifstream in(out);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        double first = 0;
        words >> first;
        // Frames are 10 ms apart; To Pitch centres its first frame at `first`, which timeOf() expresses
        // as a window of twice that.
        PitchTrack track{0.01, 2 * first, {}};
        // Unvoiced zeros are kept, so an index into hz stays the frame number. With first = 0.02
        // the window is 0.04, and timeOf(3) gives 0.03 + 0.02 = 0.05 s.
        for (double hz = 0; words >> hz;) {
            track.hz.push_back(hz);
        }
        tracks.push_back(std::move(track));
    }
    cleanUp();
    if (tracks.size() != files.size()) {
        throw VoiceError("Praat tracked " + std::to_string(tracks.size()) + " of " + std::to_string(files.size()) +
                         " files");
    }
    return tracks;
}

}  // namespace quillpad::voice
