// Makes every syllable of the inventory in the four tones from an empty cache, on all cores, and reports the
// time and how many of them two pitch trackers hear with the intended tone.
//   quillpad-voice-bench [--out DIR] [--jobs N] [--no-praat] [--misses]
#include "mandarin.h"
#include "praat_pitch.h"
#include "syllables.h"
#include "tone_classifier.h"
#include "voice_check.h"
#include "voice_config.h"

#include <CLI/CLI.hpp>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <iostream>
#include <mutex>
#include <thread>

namespace {

using namespace quillpad::voice;

struct Item {
    std::string syllable;
    int tone = 0;
    std::filesystem::path mp3;
};

// Runs work(i) for i in [0, count) on `jobs` threads; the first error stops the rest and is rethrown.
void parallelFor(size_t count, unsigned jobs, const std::function<void(size_t)>& work) {
    std::atomic<size_t> next{0};
    std::exception_ptr failure;
    std::mutex lock;
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < jobs; ++t) {
        threads.emplace_back([&] {
            for (size_t i; (i = next++) < count;) {
                try {
                    work(i);
                } catch (...) {
                    std::lock_guard guard(lock);
                    failure = failure ? failure : std::current_exception();
                    next = count;
                }
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv) {
    VoiceConfig config = defaultVoiceConfig();
    std::filesystem::path out = config.cache.parent_path() / "voice-bench";
    unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
    bool noPraat = false;
    bool misses = false;
    CLI::App app{"Times the Mandarin voice on every syllable in four tones and tracks the tones it made."};
    app.add_option("--out", out, "folder for the cache and the MP3s; emptied first");
    app.add_option("--jobs", jobs, "threads");
    app.add_flag("--no-praat", noPraat, "skip the second tracker");
    app.add_flag("--misses", misses, "print every file that a tracker hears with another tone");
    CLI11_PARSE(app, argc, argv);

    try {
        std::filesystem::remove_all(out);
        config.cache = out / "cache";
        std::filesystem::create_directories(out / "mp3");
        std::vector<Item> items;
        for (const auto& syllable : syllableInventory()) {
            for (int tone = 1; tone <= 4; ++tone) {
                items.push_back({syllable, tone, out / "mp3" / (syllable + std::to_string(tone) + ".mp3")});
            }
        }
        const MandarinVoice voice(config);
        const auto start = std::chrono::steady_clock::now();
        // The four tones of a syllable share one Praat run, as a builder would ask for them.
        parallelFor(syllableInventory().size(), jobs, [&](size_t s) {
            std::vector<SyllableRequest> requests;
            for (Contour contour : {Contour::First, Contour::Second, Contour::Third, Contour::Fourth}) {
                requests.push_back({syllableInventory()[s], contour});
            }
            voice.synth().renderAll(requests);
        });
        parallelFor(items.size(), jobs, [&](size_t i) {
            voice.sayToMp3(items[i].syllable + std::to_string(items[i].tone), {}, items[i].mp3);
        });
        const double made = secondsSince(start);

        std::vector<SpokenFile> files;
        for (const auto& item : items) {
            files.push_back({item.mp3, item.tone});
        }
        std::vector<SpokenFileVerdict> verdicts(files.size());
        parallelFor(files.size(), jobs, [&](size_t i) {
            verdicts[i] = checkSpokenFiles({files[i]}, voice.synth().tones()).front();
        });
        std::vector<int> praatHeard(files.size(), 0);
        if (!noPraat) {
            const size_t chunk = (files.size() + jobs - 1) / jobs;
            parallelFor(jobs, jobs, [&](size_t c) {
                std::vector<std::filesystem::path> paths;
                for (size_t i = c * chunk; i < std::min(files.size(), (c + 1) * chunk); ++i) {
                    paths.push_back(files[i].mp3);
                }
                const auto tracks = praatPitchTracks(paths, out / "cache");
                for (size_t k = 0; k < tracks.size(); ++k) {
                    praatHeard[c * chunk + k] = classifyTone(tracks[k], voice.synth().tones()).tone;
                }
            });
        }

        size_t own = 0, praat = 0, both = 0, sound = 0;
        for (size_t i = 0; i < files.size(); ++i) {
            const bool ownOk = verdicts[i].heard.tone == files[i].tone;
            const bool praatOk = praatHeard[i] == files[i].tone;
            own += ownOk;
            praat += praatOk;
            both += ownOk && praatOk;
            bool soundOk = true;
            for (const auto& problem : verdicts[i].problems) {
                soundOk = soundOk && problem.starts_with("heard tone");
            }
            sound += soundOk;
            if (misses && (!ownOk || (!noPraat && !praatOk) || !soundOk)) {
                std::cout << "  " << verdicts[i].describe() << (noPraat ? "" : ", praat hears ")
                          << (noPraat ? "" : std::to_string(praatHeard[i])) << "\n";
            }
        }
        std::printf("syllables %zu, files %zu, threads %u\n", syllableInventory().size(), files.size(), jobs);
        std::printf("made from an empty cache in %.1f s (%.1f ms a file on one thread)\n", made,
                    1000 * made * jobs / static_cast<double>(files.size()));
        std::printf("own tracker hears the intended tone in %zu of %zu\n", own, files.size());
        if (!noPraat) {
            std::printf("Praat's tracker in %zu, both in %zu\n", praat, both);
        }
        std::printf("rate, peak, loudness and clicks within limits in %zu of %zu\n", sound, files.size());
    } catch (const std::exception& error) {
        std::cerr << "quillpad-voice-bench: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
