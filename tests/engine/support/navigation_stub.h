#pragma once
// The app supplies the two ways back (common/navigation.h); a test of a module or game links this stand-in,
// whose scenes are empty and say which way was taken.
namespace navigation::testing {

// The tag of the scenes mainMenu() gives, so that a test can tell the main menu from the item list.
inline constexpr int kMainMenuTag = 800;
// The item the last way back to the item list asked for; 0 before any.
extern int itemListAt;

}  // namespace navigation::testing
