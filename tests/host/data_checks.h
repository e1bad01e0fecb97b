#pragma once
// What a test of lost or damaged data looks at in a data folder, and an asset folder to damage.
#include <string>
#include <vector>

#include "host/drive_session.h"

// The characters module's ways in, from a start with the consent given and the first item centred: its
// scene, then its board with a stroke on it, or its list of saved drawings; and the board's save button.
inline const char* kConsentGivenFirstItem = R"({"appUseTime_new":3,"savedItemNo":0})";
inline const char* kToCharacters = "wait 2\ntap 50 23\nwait 2\ntap 30 45\nwait 2\n";
inline const char* kToBoard = "tap 28 86\nwait 1.5\ndown 30 30\nmove 40 40\nmove 50 20\nup 50 20\n";
inline const char* kToSavedList = "tap 43 86\nwait 1.5\n";
inline const char* kSave = "tap 75 67\n";
inline const char* kSavedPictures = "t_font_game625";  // the characters module's table

// SQLite's `integrity_check` of the file: "ok" when whole, "cannot open" when it cannot be opened.
std::string integrityOf(const std::string& database);
// The saved pictures a table of the record database lists.
std::vector<std::string> listedPictures(const std::string& database, const std::string& table);
bool pngDecodes(const std::string& path);

// A folder of links to every file of the built asset folder but those named; the caller puts its own there.
std::string linkedAssets(const TempDir& into, const std::vector<std::string>& except);
