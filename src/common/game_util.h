#pragma once
// Process-wide helpers that many scenes share.
#include <string>

#include "engine/platform/value.h"

class GameUtil {
public:
    GameUtil() = delete;
    static bool isSoundOpen;   // on at every start, never stored
    static bool isEffectOpen;  // on at every start; nothing reads it
    static engine::ValueMap bookDict;

    // The UTF-16 code of the text's first character as four uppercase hexadecimal digits, high byte first;
    // empty for the empty text, for codes below U+0100, and for anything but a one- to three-byte character.
    static std::string getFontUnicode16Str(const std::string& text);
    // Every byte as two uppercase hexadecimal digits, high nibble first.
    static std::string toTheHex(const std::string& bytes);
    // UTF-8 to UTF-16 little-endian with a 16-bit zero after it; the byte count without the zero, or -1 at a
    // byte that cannot start a one- to three-byte character or a missing continuation (nothing terminated).
    static int Utf8ToUnicode(const char* source, char* destination);
    // The "dict" entry of "books.plist", read once it is found.
    static engine::ValueMap getBookDictInstance();
};

class DateUtils {
public:
    DateUtils() = delete;
    // Whole seconds since the Unix epoch (the name is older than the unit).
    static double getMillSecond();
    // "%d-%d-%d %d:%d": year, month, day, hour, minute of the local time, no zero padding.
    static std::string getTimeStringByMills(double seconds);
};

std::string int2str(const int& n);

// Replaces every occurrence of `from` by `to`, scanning on after each insertion (never inside it); an empty
// `from` changes nothing.
void string_replace(std::string& text, const std::string& from, const std::string& to);
std::string changeIntToString(int n);
