// The sound device opens on a thread of its own while the app starts and nothing waits for it: the music and
// the preloads asked for meanwhile are set once it has opened.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>

#include "engine/audio/audio.h"
#include "engine/support/test_stage.h"

using namespace engine;

namespace {

// Half a second of a tone at the app's rate, as 16-bit stereo WAV.
void writeTone(const std::string& path) {
    constexpr std::uint32_t kRate = 44100, kFrames = kRate / 2, kBytes = kFrames * 4;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    u32(36 + kBytes);
    out << "WAVEfmt ";
    u32(16), u16(1), u16(2), u32(kRate), u32(kRate * 4), u16(4), u16(16);
    out << "data";
    u32(kBytes);
    for (std::uint32_t i = 0; i < kFrames; ++i) {
        auto v = std::int16_t(8000 * std::sin(double(i) * 2 * M_PI * 440 / kRate));
        u16(std::uint16_t(v)), u16(std::uint16_t(v));
    }
}

}  // namespace

TEST(DeviceAudio, WhatIsAskedBeforeTheDeviceHasOpenedHappensOnceItHas) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);  // no sound card needed, and none heard
    for (bool stoppedMeanwhile : {false, true}) {
        SCOPED_TRACE(stoppedMeanwhile ? "stopped before the device opened" : "played");
        engine::testing::TestStage stage;
        writeTone(stage.assetFolder() + "/tune.wav");
        auto audio = makeDeviceAudio();
        audio->preloadEffect("no-such-effect.wav");
        audio->playMusic("tune.wav", true);
        EXPECT_TRUE(audio->musicPlaying()) << "asked for, whether or not the device is open yet";
        if (stoppedMeanwhile) audio->stopMusic();
        // The frames' ticks settle the device once it has opened.
        for (int i = 0; i < 400 && stage.missing.empty(); ++i) {
            audio->tick(0.025);
            SDL_Delay(5);
        }
        EXPECT_EQ(stage.missing, std::vector<std::string>{"no-such-effect.wav"}) << "the effect was preloaded";
        EXPECT_EQ(audio->musicPlaying(), !stoppedMeanwhile) << "the last word on the music holds";
        audio->stopMusic();
        EXPECT_FALSE(audio->musicPlaying());
    }
}
