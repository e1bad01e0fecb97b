#pragma once
// Random play through the real driver, repeatable by seed: touches on what is shown and anywhere, drags with
// one or two fingers, text, back keys, trips to the background and waits. A seed picks the start (a fresh
// data folder, a centred item or a game) and every command after it; the driver runs on a fixed clock, so the
// same seed plays the same commands again.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

struct MonkeyRun {
    std::uint64_t seed = 0;
    std::vector<std::string> args;      // the driver's options
    std::string settings;               // settings.json written before the start; empty for none
    std::vector<std::string> commands;  // every line sent, `state` included
    std::set<std::string> scenes;       // every scene a state named
    std::string finding;                // empty when the run ended cleanly
    std::string errors;                 // the driver's standard error
};

MonkeyRun runMonkey(std::uint64_t seed, int steps);

// Writes the commands beside the data a replay needs; the file's name.
std::string saveReplay(const MonkeyRun& run, const std::string& folder);
