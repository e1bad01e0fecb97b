// Random play through the app and the games. A short round by default; for a long one set
// QUILLPAD_MONKEY_SECONDS (and QUILLPAD_MONKEY_SEED for the first seed, QUILLPAD_MONKEY_STEPS for the
// commands a seed plays). A finding names its seed, its start and a file of the commands to replay.
#include "host/monkey.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <iostream>

namespace {

long long fromEnvironment(const char* name, long long byDefault) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoll(v) : byDefault;
}

// The end of the driver's standard error, where a report stands.
std::string tail(const std::string& text) {
    constexpr std::size_t kShown = 6000;
    return text.size() > kShown ? text.substr(text.size() - kShown) : text;
}

void report(const MonkeyRun& run) {
    std::string args;
    for (const auto& a : run.args) args += " " + a;
    ADD_FAILURE() << "seed " << run.seed << ": " << run.finding << "\n  options:" << args
                  << "\n  settings.json: " << (run.settings.empty() ? "none" : run.settings)
                  << "\n  commands: " << saveReplay(run, ".") << "\n"
                  << tail(run.errors);
}

}  // namespace

TEST(Monkey, RandomPlayEndsCleanly) {
    constexpr int kShortRoundSeeds = 6;  // two of each start
    auto seconds = fromEnvironment("QUILLPAD_MONKEY_SECONDS", 0);
    auto seed = std::uint64_t(fromEnvironment("QUILLPAD_MONKEY_SEED", 1));
    int steps = int(fromEnvironment("QUILLPAD_MONKEY_STEPS", 120));
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    std::set<std::string> scenes;
    long long seeds = 0, commands = 0, findings = 0;
    for (; seconds > 0 ? std::chrono::steady_clock::now() < end : seeds < kShortRoundSeeds; ++seed, ++seeds) {
        MonkeyRun run = runMonkey(seed, steps);
        scenes.insert(run.scenes.begin(), run.scenes.end());
        commands += (long long)run.commands.size();
        if (!run.finding.empty()) ++findings, report(run);
    }
    std::string names;
    for (const auto& s : scenes) names += " " + s;
    std::cout << "monkey: " << seeds << " seeds up to " << seed - 1 << ", " << commands << " commands, " << findings
              << " findings, " << scenes.size() << " scenes:" << names << std::endl;
    // Play that never leaves the loading scene tests nothing.
    EXPECT_GE(scenes.size(), 4u) << names;
}
