// Sounds of things (a cat's meow, a bell, a train): short clips cut from packaged recordings, or one note of a
// sound font's instrument, listed in content/sounds/*.tsv
//   file     the MP3 to make
//   package  a name of content/packages.tsv: a folder of recordings, or a sound font (.sf2)
//   path     a file inside the folder; for a sound font "bank=B,program=P" and optionally ",key=K" (60 is middle C)
//   start    where to begin looking for the sound, in seconds
//   length   how long the MP3 may last, in seconds: at most 3
// Each is decoded to 44.1 kHz stereo; from `start` on, the near-silence before the sound is skipped, `length`
// of it kept and the near-silence after it dropped. It is faded out where the cut falls inside the sound,
// levelled to -20 dBFS RMS (peaks below -1 dBFS) and encoded with lame.
#include <algorithm>
#include <cmath>
#include <regex>

#include "core/files.h"
#include "core/job.h"
#include "core/process.h"
#include "core/tsv.h"
#include "music/wav.h"

namespace assets {

namespace {

constexpr double maxSeconds = 3;
constexpr double loudnessDb = -20;        // the level of the other effects
constexpr double peakLimitDb = -1;        // headroom for the encoder's overshoot
constexpr double quietBelowPeakDb = -40;  // what counts as silence around the sound, relative to its peak
constexpr double fadeOutSeconds = 0.25;   // where the cut falls inside the sound
constexpr double fadeInSeconds = 0.005;   // against a click at the start
constexpr double encoderPadding = 0.08;   // what lame adds to the length of the sound it encodes

struct Note {
    int bank = 0, program = 0, key = 60;
};

struct Clip {
    std::filesystem::path source;
    bool soundfont = false;
    Note note;
    double start = 0, length = maxSeconds;
};

double number(const Row& row, const std::string& column) {
    const std::string& text = row.at(column);
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != 0 || !std::isfinite(value)) row.fail(column + " '" + text + "' is not a number");
    return value;
}

Note parseNote(const Row& row) {
    static const std::regex form(R"(bank=(\d+),program=(\d+)(?:,key=(\d+))?)");
    std::smatch m;
    const std::string& path = row.at("path");
    if (!std::regex_match(path, m, form))
        row.fail("a sound font's path is bank=B,program=P[,key=K], not '" + path + "'");
    Note note{std::stoi(m[1]), std::stoi(m[2]), m[3].matched ? std::stoi(m[3]) : 60};
    if (note.bank > 127 || note.program > 127 || note.key > 127) row.fail("bank, program and key lie in 0..127");
    return note;
}

// A type-0 MIDI file at 480 ticks a beat and 120 beats a minute: the note held for `seconds`, then 2 s for its
// release to ring out.
std::string noteMidi(const Note& note, double seconds) {
    auto var = [](std::string& s, unsigned v) {
        std::string bytes(1, char(v & 0x7F));
        while (v >>= 7) bytes.insert(bytes.begin(), char(0x80 | (v & 0x7F)));
        s += bytes;
    };
    auto be = [](std::string& s, unsigned v, int n) {
        for (int i = n - 1; i >= 0; --i) s += char((v >> (8 * i)) & 0xFF);
    };
    std::string track;
    auto event = [&](unsigned delta, std::initializer_list<int> bytes) {
        var(track, delta);
        for (int b : bytes) track += char(b);
    };
    unsigned held = unsigned(std::lround(seconds * 960));
    event(0, {0xB0, 0, note.bank});
    event(0, {0xB0, 32, 0});
    event(0, {0xC0, note.program});
    event(0, {0x90, note.key, 100});
    event(held, {0x80, note.key, 0});
    event(1920, {0xFF, 0x2F, 0});
    std::string midi = "MThd";
    be(midi, 6, 4), be(midi, 0, 2), be(midi, 1, 2), be(midi, 480, 2);
    midi += "MTrk";
    be(midi, unsigned(track.size()), 4);
    return midi + track;
}

double peakOf(const Sound& s, size_t from, size_t to) {
    double peak = 0;
    for (size_t i = from; i < to; ++i)
        peak = std::max({peak, double(std::abs(s.left[i])), double(std::abs(s.right[i]))});
    return peak;
}

// From `start` on: the near-silence skipped, at most `length` of what follows, the near-silence after the sound
// dropped; faded and levelled.
Sound shape(const Sound& in, const Clip& clip) {
    size_t from = std::min(in.frames(), size_t(std::lround(clip.start * in.rate)));
    double peak = peakOf(in, from, in.frames());
    if (peak < 1e-4) throw std::runtime_error("the recording is silent after its start");
    double quiet = peak * std::pow(10.0, quietBelowPeakDb / 20);
    auto loud = [&](size_t i) { return std::abs(in.left[i]) > quiet || std::abs(in.right[i]) > quiet; };
    size_t first = from;
    while (first < in.frames() && !loud(first)) ++first;
    size_t to = std::min(in.frames(), first + size_t(std::lround((clip.length - encoderPadding) * in.rate)));
    size_t last = to;
    while (last > first && !loud(last - 1)) --last;
    bool cutInside = to < in.frames() && peakOf(in, to, std::min(in.frames(), to + size_t(in.rate / 10))) > quiet;
    // A little of the sound's own decay after its last loud sample, where the recording has it.
    size_t end = cutInside ? to : std::min(to, last + size_t(in.rate / 20));
    Sound out{in.rate,
              {in.left.begin() + long(first), in.left.begin() + long(end)},
              {in.right.begin() + long(first), in.right.begin() + long(end)}};
    size_t n = out.frames();
    size_t fadeIn = std::min(n, size_t(fadeInSeconds * in.rate));
    size_t fadeOut = std::min(n / 2, size_t((cutInside ? fadeOutSeconds : 0.02) * in.rate));
    for (size_t i = 0; i < fadeIn; ++i)
        out.left[i] *= float(i) / float(fadeIn), out.right[i] *= float(i) / float(fadeIn);
    for (size_t i = 0; i < fadeOut; ++i) {
        float k = float(i) / float(fadeOut);
        out.left[n - 1 - i] *= k, out.right[n - 1 - i] *= k;
    }
    double sum = 0;
    for (size_t i = 0; i < n; ++i) sum += double(out.left[i]) * out.left[i] + double(out.right[i]) * out.right[i];
    double rms = std::sqrt(sum / double(std::max<size_t>(1, 2 * n)));
    double gain = std::pow(10.0, loudnessDb / 20) / std::max(rms, 1e-9);
    double limit = std::pow(10.0, peakLimitDb / 20);
    double outPeak = peakOf(out, 0, n);
    if (outPeak * gain > limit) gain = limit / outPeak;
    for (size_t i = 0; i < n; ++i) out.left[i] = float(out.left[i] * gain), out.right[i] = float(out.right[i] * gain);
    return out;
}

void makeClip(const Clip& clip, const JobContext& ctx) {
    std::filesystem::path raw = ctx.scratch / "raw.wav", shaped = ctx.scratch / "shaped.wav";
    if (clip.soundfont) {
        std::filesystem::path midi = ctx.scratch / "note.mid";
        writeFile(midi, noteMidi(clip.note, clip.start + clip.length));
        std::string report = runChecked({"fluidsynth", "-ni", "-q", "-r", "44100", "-O", "float", "-T", "wav", "-F",
                                         raw.string(), clip.source.string(), midi.string()},
                                        ctx.scratch);
        // Without the instrument fluidsynth warns "No preset found" or "Instrument not found ..., substituted",
        // plays silence or another instrument, and exits 0.
        std::string missing =
            "on channel 0 [bank=" + std::to_string(clip.note.bank) + " prog=" + std::to_string(clip.note.program) + "]";
        if (report.find(missing) != std::string::npos)
            throw std::runtime_error("the sound font has no instrument at bank " + std::to_string(clip.note.bank) +
                                     ", program " + std::to_string(clip.note.program));
    } else {
        runChecked(
            {"sox", clip.source.string(), "-e", "floating-point", "-b", "32", "-r", "44100", "-c", "2", raw.string()},
            ctx.scratch);
    }
    writeWav(shaped, shape(readWav(raw), clip));
    runChecked(
        {"lame", "--quiet", "--noreplaygain", "-b", "128", "--resample", "44.1", shaped.string(), ctx.temp.string()},
        ctx.scratch);
}

}  // namespace

void planSounds(const Project& project, Plan& plan) {
    std::filesystem::path folder = project.content / "sounds";
    if (!std::filesystem::exists(folder)) return;
    std::vector<std::filesystem::path> tables;
    for (const auto& f : std::filesystem::directory_iterator(folder))
        if (f.path().extension() == ".tsv") tables.push_back(f.path());
    std::sort(tables.begin(), tables.end());
    for (const auto& file : tables) {
        Table table = Table::read(file, {"file", "package", "path", "start", "length"});
        for (const Row& row : table.rows()) {
            Clip clip;
            const Packaged& package = project.packaged(row.at("package"), row.where());
            clip.soundfont = package.path.extension() == ".sf2";
            if (clip.soundfont) {
                clip.note = parseNote(row);
                clip.source = package.path;
            } else {
                const std::string& path = row.at("path");
                if (path.empty() || path.front() == '/' || path.find("..") != std::string::npos)
                    row.fail("the path '" + path + "' must lie inside the package's folder");
                clip.source = package.path / path;
                if (!std::filesystem::is_regular_file(clip.source))
                    row.fail(row.at("package") + " has no file " + path);
            }
            clip.start = number(row, "start");
            clip.length = number(row, "length");
            if (clip.start < 0) row.fail("start must not be negative");
            if (clip.length <= 0.1 || clip.length > maxSeconds) row.fail("length must lie between 0.1 and 3 seconds");
            Job job;
            job.output = row.at("file");
            job.inputs = {clip.source};
            job.recipe = "sound 4 " + row.at("path") + " " + row.at("start") + " " + row.at("length");
            job.origin = row.where();
            job.cost = 20;
            job.make = [clip](const JobContext& ctx) { makeClip(clip, ctx); };
            plan.add(std::move(job));
        }
    }
}

}  // namespace assets
