// Makes every syllable of the inventory in the four tones from an empty cache, on all cores, and reports the
// time and how many of them two pitch trackers hear with the intended tone.
//   quillpad-voice-bench [--out DIR] [--jobs N] [--misses] [--suggest SEMITONES]
// --suggest tries the syllable's other clips wherever Praat's tracker finds the contour further than SEMITONES
// from the intended one (or either tracker hears another tone), and prints sources.tsv rows for better clips.
#include <CLI/CLI.hpp>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <iostream>
#include <mutex>
#include <thread>

#include "mandarin.h"
#include "mp3.h"
#include "praat_pitch.h"
#include "speech.h"
#include "syllables.h"
#include "tone_classifier.h"
#include "voice_check.h"
#include "voice_config.h"
#include "zhuyin.h"

namespace {

using namespace quillpad::voice;

// Indexed by tone - 1 throughout, so tone 1 is kTones[0] and tone 4 is kTones[3]; the order has to
// follow the tone numbers.
constexpr Contour kTones[] = {Contour::First, Contour::Second, Contour::Third, Contour::Fourth};

struct Options {
    std::filesystem::path out;
    unsigned jobs = 1;
    bool misses = false;
    // In semitones; zero, the default, leaves the search for better clips out.
    double suggest = 0;
};

// Runs work(i) for i in [0, count) on `jobs` threads; the first error stops the rest and is rethrown.
void parallelFor(size_t count, unsigned jobs, const std::function<void(size_t)>& work) {
    // Shared counter that hands each index to exactly one thread, so a slow item holds up only the
    // thread that took it.
    std::atomic<size_t> next{0};
    std::exception_ptr failure;
    std::mutex lock;
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < jobs; ++t) {
        threads.emplace_back([&] {
            for (size_t i; (i = next++) < count;) {
                // An exception leaving a thread's function would end the process, so it is caught
                // here and carried to the caller.
                try {
                    work(i);
                } catch (...) {
                    std::lock_guard guard(lock);
                    // Keeps the earliest recorded error; later ones from threads still at work are
                    // dropped.
                    failure = failure ? failure : std::current_exception();
                    // Moves the counter to the end so that no thread takes a new index. Items
                    // already started still run to their end.
                    next = count;
                }
            }
        });
    }
    // After the joins no thread can write failure any more, so it is read below without the lock.
    for (auto& thread : threads) {
        thread.join();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

// What Praat's tracker hears in each file, tracked in one Praat run per thread.
std::vector<HeardTone> praatHears(const std::vector<std::filesystem::path>& files, const std::filesystem::path& scratch,
                                  unsigned jobs) {
    std::vector<HeardTone> heard(files.size());
    // Rounded up so that the chunks cover every file: 10 files on 4 threads give chunks of 3, 3, 3
    // and 1.
    const size_t chunk = (files.size() + jobs - 1) / jobs;
    parallelFor(jobs, jobs, [&](size_t c) {
        // Both ends are clamped because rounding up can use the files up early: 5 files on 4
        // threads give chunks of 2, 2, 1 and an empty one, where c * chunk is 6 and from becomes
        // 5.
        const size_t from = std::min(files.size(), c * chunk);
        const size_t to = std::min(files.size(), from + chunk);
        const std::vector<std::filesystem::path> part(files.begin() + static_cast<long>(from),
                                                      files.begin() + static_cast<long>(to));
        const auto tracks = praatPitchTracks(part, scratch);
        for (size_t k = 0; k < tracks.size(); ++k) {
            // Each thread writes only its own range of the presized vector, so no lock is needed
            // and the results keep the order of files.
            heard[from + k] = classifyTone(tracks[k]);
        }
    });
    return heard;
}

// One syllable as quillpad-say makes it, from an explicit source clip.
std::filesystem::path tryClip(const MandarinVoice& voice, const std::string& syllable, int tone,
                              const std::string& clip, const std::filesystem::path& folder) {
    SourceRecipe recipe;
    recipe.kind = SourceRecipe::Kind::Clip;
    recipe.first = clip;
    const auto wav = voice.synth().renderAll({{syllable, kTones[tone - 1], recipe}}).front();
    // The clip is part of the name, so tries of several clips for one syllable and tone lie side
    // by side in the folder.
    auto mp3 = folder / (syllable + std::to_string(tone) + "-" + clip + ".mp3");
    encodeMp3(finishSpeech(joinPieces({prepareForJoin(readWav(wav), kSpeechDb)}, {0})), mp3);
    return mp3;
}

// files and syllables run in parallel: entry i of both belongs to the same recording, four entries
// in a row for each syllable.
struct Made {
    std::vector<SpokenFile> files;
    std::vector<std::string> syllables;
    double seconds = 0;
};

Made makeAll(const MandarinVoice& voice, const Options& options) {
    Made made;
    for (const auto& syllable : syllableInventory()) {
        for (int tone = 1; tone <= 4; ++tone) {
            made.files.push_back({options.out / "mp3" / (syllable + std::to_string(tone) + ".mp3"), tone});
            made.syllables.push_back(syllable);
        }
    }
    const auto start = std::chrono::steady_clock::now();
    // The four tones of a syllable share one Praat run, as a builder would ask for them.
    parallelFor(syllableInventory().size(), options.jobs, [&](size_t s) {
        std::vector<SyllableRequest> requests;
        for (Contour contour : kTones) {
            requests.push_back({syllableInventory()[s], contour, std::nullopt});
        }
        // The returned paths are not used. This pass ends before the next begins, since
        // parallelFor joins its threads, and both count towards the reported time.
        voice.synth().renderAll(requests);
    });
    parallelFor(made.files.size(), options.jobs, [&](size_t i) {
        const SpokenFile& file = made.files[i];
        // The text is the syllable with its tone digit, such as ma3.
        voice.sayToMp3(made.syllables[i] + std::to_string(file.tone), {}, file.mp3);
    });
    made.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return made;
}

// Goes through the recordings one by one and prints a line for each that is too far off or
// misheard. praat and own must be indexed like made.files.
void suggest(const MandarinVoice& voice, const Made& made, const std::vector<HeardTone>& praat,
             const std::vector<SpokenFileVerdict>& own, const Options& options) {
    const ToneTable& tones = voice.synth().tones();
    const auto folder = options.out / "tries";
    std::filesystem::create_directories(folder);
    for (size_t i = 0; i < made.files.size(); ++i) {
        const int tone = made.files[i].tone;
        const double now = contourDeviation(praat[i], tones.shape(kTones[tone - 1]));
        // A recording is left alone only if all three hold: close enough to the contour, and the
        // right tone in both trackers. A misheard tone is therefore retried however small its
        // deviation.
        if (now <= options.suggest && praat[i].tone == tone && own[i].heard.tone == tone) {
            continue;
        }
        const std::string& syllable = made.syllables[i];
        std::vector<std::string> clips;
        std::vector<std::filesystem::path> tries;
        for (const char* suffix : {"", "2", "3", "4", "1"}) {
            const std::string clip = zhuyinOf(syllable) + suffix;
            try {
                // When this throws, neither vector grows, so clips[k] keeps naming the clip behind
                // tries[k].
                tries.push_back(tryClip(voice, syllable, tone, clip, folder));
                clips.push_back(clip);
            } catch (const std::exception&) {
                // no such clip, or one with no voiced part
            }
        }
        const auto heard = praatHears(tries, folder, 1);
        // One past the last clip means that none has been chosen.
        size_t best = clips.size();
        double bestDeviation = now;
        for (size_t k = 0; k < clips.size(); ++k) {
            const double deviation = contourDeviation(heard[k], tones.shape(kTones[tone - 1]));
            const bool ownHears = checkSpokenFiles({{tries[k], tone}}).front().heard.tone == tone;
            // A clip must be heard right by both trackers and beat the best so far by more than
            // 0.2 semitones. From 3.0, a clip at 2.9 is passed over and one at 2.7 taken; after
            // that 2.6 is not enough. Among near equals the earlier suffix wins.
            if (heard[k].tone == tone && ownHears && deviation < bestDeviation - 0.2) {
                best = k;
                bestDeviation = deviation;
            }
        }
        if (best < clips.size()) {
            std::printf("%-8s %d   clip %s   # %.2f st from the contour, was %.2f\n", syllable.c_str(), tone,
                        clips[best].c_str(), bestDeviation, now);
        } else {
            std::printf("# %s%d: no clip does better than %.2f st\n", syllable.c_str(), tone, now);
        }
    }
}

void report(const Made& made, const std::vector<SpokenFileVerdict>& own, const std::vector<HeardTone>& praat,
            const Options& options) {
    size_t ownHits = 0, praatHits = 0, both = 0, sound = 0;
    for (size_t i = 0; i < made.files.size(); ++i) {
        const int tone = made.files[i].tone;
        const bool ownOk = own[i].heard.tone == tone;
        const bool praatOk = praat[i].tone == tone;
        ownHits += ownOk;
        praatHits += praatOk;
        both += ownOk && praatOk;
        bool soundOk = true;
        for (const auto& problem : own[i].problems) {
            // A wrong tone is counted separately above, so a file whose only problems are about
            // the heard tone still counts as sound here.
            soundOk = soundOk && problem.starts_with("heard tone");
        }
        sound += soundOk;
        if (options.misses && (!ownOk || !praatOk || !soundOk)) {
            std::cout << "  " << own[i].describe() << ", Praat hears " << praat[i].tone << "\n";
        }
    }
    const auto count = static_cast<double>(made.files.size());
    std::printf("syllables %zu, files %zu, threads %u\n", syllableInventory().size(), made.files.size(), options.jobs);
    // Elapsed time times threads, shared among the files: 40 s on 8 threads for 1600 files is 200
    // ms a file.
    std::printf("made from an empty cache in %.1f s (%.1f ms of a thread a file)\n", made.seconds,
                1000 * made.seconds * options.jobs / count);
    std::printf("own tracker hears the intended tone in %zu of %zu\n", ownHits, made.files.size());
    std::printf("Praat's tracker in %zu, both in %zu\n", praatHits, both);
    std::printf("rate, peak, loudness and clicks within limits in %zu of %zu\n", sound, made.files.size());
}

}  // namespace

// The handler around the whole body also receives errors rethrown from worker threads. Misheard
// tones don't change the exit code; only an exception or a command line error does.
int main(int argc, char** argv) try {
    VoiceConfig config = defaultVoiceConfig();
    // hardware_concurrency may return 0 when the count is unknown, hence the lower bound of one
    // thread.
    Options options{config.cache.parent_path() / "voice-bench", std::max(1u, std::thread::hardware_concurrency())};
    CLI::App app{"Times the Mandarin voice on every syllable in four tones and tracks the tones it made."};
    app.add_option("--out", options.out, "folder for the cache and the MP3s; emptied first");
    app.add_option("--jobs", options.jobs, "threads");
    app.add_flag("--misses", options.misses, "print every file that a tracker hears with another tone");
    app.add_option("--suggest", options.suggest, "try other clips where the contour is this far off (semitones)");
    // Returns from main on --help or a bad option, before anything is deleted below.
    CLI11_PARSE(app, argc, argv);

    // Deletes the whole folder given with --out, whatever it holds. It must come before the voice
    // is built, so that the timing starts with an empty cache.
    std::filesystem::remove_all(options.out);
    config.cache = options.out / "cache";
    const MandarinVoice voice(config);
    const Made made = makeAll(voice, options);
    std::vector<SpokenFileVerdict> own(made.files.size());
    // One file per call, so the checks spread over the threads and each fills its own slot of own.
    parallelFor(made.files.size(), options.jobs, [&](size_t i) { own[i] = checkSpokenFiles({made.files[i]}).front(); });
    std::vector<std::filesystem::path> paths;
    for (const auto& file : made.files) {
        paths.push_back(file.mp3);
    }
    const auto praat = praatHears(paths, config.cache, options.jobs);
    report(made, own, praat, options);
    if (options.suggest > 0) {
        suggest(voice, made, praat, own, options);
    }
    return 0;
} catch (const std::exception& error) {
    std::cerr << "quillpad-voice-bench: " << error.what() << "\n";
    return 1;
}
