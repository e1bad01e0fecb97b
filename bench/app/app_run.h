#pragma once
// The app as the bench runs it, in a process of its own with a real window, talking over its standard
// input and output.
#include <string>
#include <vector>

namespace bench {

// The app as `quillpad` runs it, with the same options. Prints "shown RSS_KIB" once the main menu has
// been drawn and shown, then takes one command a line: `open NAME` goes to a screen of the table,
// `background` and `foreground` arrive as the window's minimising and restoring, `frames` prints
// "frames N", the frames drawn so far. The end of input quits.
int runApp(const std::vector<std::string>& args);

// With the same window and options: every screen of the table built and run for a while, then scene
// changes through all of them. Prints one line per screen, "scene NAME BUILD_MS UPDATE_P99_MS DRAW_P99_MS",
// then the same for a second visit to each, starting "revisit",
// then "changes N RSS_KIB" after 500 changes and again after 5000.
int runScenes(const std::vector<std::string>& args);

// For a profiler: screens of the table, NAMES by commas, each visited in turn, COUNT rounds; a visit builds the
// screen, draws and shows its first frame and one more after it. Prints for each "visit NAME TOTAL_MS: " and how
// the time divides. args: NAMES COUNT, then the app's options.
int runVisits(const std::vector<std::string>& args);

}  // namespace bench
