#pragma once
// The music of a game's screens: with the sound switch on, what plays stops and the file loops at half
// volume; with it off the music channel is left alone.
#include <string>

namespace arcade {

void startGameMusic(const std::string& file);

}  // namespace arcade
