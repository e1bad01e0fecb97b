// Music and sound effects: tunes of ours in ABC (content/music/*.abc), listed in content/music/music.tsv
//   file      the MP3 to make
//   tune      the ABC file
//   kind      loop: the sound after the tune's last bar (reverb, release) is mixed onto its start, so that it
//             repeats without a gap; once: trimmed after the last sound and faded out
//   loudness  the level to reach, RMS in dBFS; peaks stay below -1 dBFS
//   seconds   (once, optional) the longest it may last; a longer ring is faded out over its last third
// ABC -> abc2midi -> MIDI -> fluidsynth with the packaged sound font -> shaped here -> lame, 44.1 kHz.
#include <cmath>
#include <regex>

#include "core/files.h"
#include "core/job.h"
#include "core/process.h"
#include "core/tsv.h"
#include "music/midi.h"
#include "music/wav.h"

namespace assets {

namespace {

constexpr double tailSeconds = 4;     // what a loop carries over its end
constexpr double peakLimitDb = -1;    // headroom for the MP3 encoder's overshoot
constexpr double silentBelow = 1e-3;  // -60 dBFS: where a single sound counts as over

struct Tune {
    std::filesystem::path abc;
    bool loop = false;
    double loudness = -20;
    int bitrate = 128;
    double seconds = 0;  // 0: as long as it sounds
    Where where;
};

// abc2midi reports "Error in line-char 12-4 : ..." and still exits 0: its reports stop the build at that line.
void checkAbcReport(const std::string& report, const std::filesystem::path& abc) {
    static const std::regex line(R"((Error|Warning) in line-char (\d+)-\d+ : ([^\n]*))");
    std::smatch m;
    if (std::regex_search(report, m, line)) throw BuildError({abc, std::stoi(m[2])}, m[1].str() + ": " + m[3].str());
}

double rmsDb(const Sound& s) {
    double sum = 0;
    for (size_t i = 0; i < s.frames(); ++i) sum += double(s.left[i]) * s.left[i] + double(s.right[i]) * s.right[i];
    double rms = std::sqrt(sum / double(std::max<size_t>(1, 2 * s.frames())));
    return 20 * std::log10(std::max(rms, 1e-9));
}

double peakOf(const Sound& s) {
    double p = 0;
    for (size_t i = 0; i < s.frames(); ++i)
        p = std::max({p, double(std::abs(s.left[i])), double(std::abs(s.right[i]))});
    return p;
}

Sound loopOf(const Sound& in, double seconds) {
    size_t length = size_t(std::lround(seconds * in.rate));
    if (length == 0 || length > in.frames()) throw std::runtime_error("the rendered tune is shorter than its bars");
    Sound out{in.rate, std::vector<float>(in.left.begin(), in.left.begin() + long(length)),
              std::vector<float>(in.right.begin(), in.right.begin() + long(length))};
    for (size_t i = length; i < in.frames() && i - length < length; ++i) {
        out.left[i - length] += in.left[i];
        out.right[i - length] += in.right[i];
    }
    return out;
}

Sound onceOf(const Sound& in, double maxSeconds) {
    size_t last = 0;
    for (size_t i = 0; i < in.frames(); ++i)
        if (std::abs(in.left[i]) > silentBelow || std::abs(in.right[i]) > silentBelow) last = i;
    size_t length = std::min(in.frames(), last + size_t(in.rate / 50));
    // A sound still ringing at its longest is faded over its last third (at most 0.3 s), not cut off.
    size_t fadeOut = size_t(in.rate * 15 / 1000);
    if (maxSeconds > 0 && size_t(maxSeconds * in.rate) < length) {
        length = size_t(maxSeconds * in.rate);
        fadeOut = std::max(fadeOut, std::min(length / 3, size_t(in.rate * 3 / 10)));
    }
    fadeOut = std::min(fadeOut, length);
    Sound out{in.rate, std::vector<float>(in.left.begin(), in.left.begin() + long(length)),
              std::vector<float>(in.right.begin(), in.right.begin() + long(length))};
    size_t fadeIn = size_t(in.rate / 500);
    for (size_t i = 0; i < std::min(fadeIn, length); ++i) {
        out.left[i] *= float(i) / float(fadeIn);
        out.right[i] *= float(i) / float(fadeIn);
    }
    for (size_t i = 0; i < fadeOut; ++i) {
        float k = float(i) / float(fadeOut);
        out.left[length - 1 - i] *= k;
        out.right[length - 1 - i] *= k;
    }
    return out;
}

void level(Sound& s, double targetDb) {
    double gain = std::pow(10.0, (targetDb - rmsDb(s)) / 20);
    double peak = peakOf(s);
    double limit = std::pow(10.0, peakLimitDb / 20);
    if (peak * gain > limit) gain = limit / peak;
    for (size_t i = 0; i < s.frames(); ++i) {
        s.left[i] = float(s.left[i] * gain);
        s.right[i] = float(s.right[i] * gain);
    }
}

void makeSound(const Tune& tune, const std::filesystem::path& soundfont, const JobContext& ctx) {
    std::filesystem::path midi = ctx.scratch / "tune.mid", longer = ctx.scratch / "long.mid";
    std::filesystem::path raw = ctx.scratch / "raw.wav", shaped = ctx.scratch / "shaped.wav";
    std::string report = runChecked({"abc2midi", tune.abc.string(), "-o", midi.string()}, ctx.scratch);
    checkAbcReport(report, tune.abc);
    std::string extended;
    MidiTiming timing = extendMidi(readFile(midi), tailSeconds, extended);
    writeFile(longer, extended);
    runChecked({"fluidsynth", "-ni", "-q", "-r", "44100", "-O", "float", "-T", "wav", "-F", raw.string(),
                soundfont.string(), longer.string()},
               ctx.scratch);
    Sound sound = readWav(raw);
    if (sound.rate != 44100) throw std::runtime_error("fluidsynth did not render at 44.1 kHz");
    sound = tune.loop ? loopOf(sound, timing.loopSeconds) : onceOf(sound, tune.seconds);
    level(sound, tune.loudness);
    writeWav(shaped, sound);
    runChecked({"lame", "--quiet", "--noreplaygain", "-b", std::to_string(tune.bitrate), "--resample", "44.1",
                shaped.string(), ctx.temp.string()},
               ctx.scratch);
}

}  // namespace

void planMusic(const Project& project, Plan& plan) {
    std::filesystem::path folder = project.content / "music";
    Table table = Table::read(folder / "music.tsv", {"file", "tune", "kind", "loudness"});
    for (const Row& row : table.rows()) {
        Tune tune;
        tune.abc = folder / row.at("tune");
        tune.where = row.where();
        if (!std::filesystem::exists(tune.abc)) row.fail("there is no tune " + row.at("tune"));
        const std::string& kind = row.at("kind");
        if (kind != "loop" && kind != "once") row.fail("kind must be loop or once, not " + kind);
        tune.loop = kind == "loop";
        try {
            tune.loudness = std::stod(row.at("loudness"));
        } catch (const std::exception&) {
            row.fail("loudness '" + row.at("loudness") + "' is not a number of dBFS");
        }
        if (tune.loudness >= 0 || tune.loudness < -40) row.fail("loudness must lie between -40 and 0 dBFS");
        if (auto seconds = row.optional("seconds")) {
            char* end = nullptr;
            tune.seconds = std::strtod(seconds->c_str(), &end);
            if (*end != 0 || tune.seconds <= 0) row.fail("seconds '" + *seconds + "' is not a positive number");
        }
        std::filesystem::path soundfont = project.packaged("soundfont", row.where()).path;
        Job job;
        job.output = row.at("file");
        job.inputs = {tune.abc, soundfont};
        job.recipe = "music 2 " + kind + " " + row.at("loudness") + " " + std::to_string(tune.seconds);
        job.origin = row.where();
        job.cost = 50;
        job.make = [tune, soundfont](const JobContext& ctx) { makeSound(tune, soundfont, ctx); };
        plan.add(std::move(job));
    }
}

}  // namespace assets
