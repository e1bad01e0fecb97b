/*
 * Converts text to UTF-16 and hexadecimal, formats times and integers, and holds the sound switch
 * and book dictionary that the whole process shares. Both text conversions read characters through
 * decodeBmp and give up where it reports length 0. getBookDictInstance fills the shared dictionary
 * on demand and returns it by value.
 */
#include "common/game_util.h"

#include <cstdio>
#include <ctime>
#include <sstream>

#include "engine/core/services.h"
#include "engine/platform/file_utils.h"

bool GameUtil::isSoundOpen = true;
bool GameUtil::isEffectOpen = true;
engine::ValueMap GameUtil::bookDict;

namespace {

// Decodes one character of one to three bytes at s; the code, and its length in bytes (0 when malformed).
std::pair<unsigned, int> decodeBmp(const unsigned char* s) {
    if (s[0] >= 0x01 && s[0] <= 0x7F) return {s[0], 1};
    // The tests run left to right and stop at the first byte that is no continuation, so a
    // character cut off by the terminating zero causes no read beyond it.
    if ((s[0] & 0xE0) == 0xC0 && (s[1] & 0xC0) == 0x80) return {((s[0] & 0x1Fu) << 6) | (s[1] & 0x3Fu), 2};
    // The bytes E4 B8 AD give 0x4000 | 0xE00 | 0x2D = 0x4E2D.
    if ((s[0] & 0xF0) == 0xE0 && (s[1] & 0xC0) == 0x80 && (s[2] & 0xC0) == 0x80)
        return {((s[0] & 0x0Fu) << 12) | ((s[1] & 0x3Fu) << 6) | (s[2] & 0x3Fu), 3};
    return {0, 0};
}

}  // namespace

std::string GameUtil::getFontUnicode16Str(const std::string& text) {
    if (text.empty()) return "";
    auto [code, length] = decodeBmp(reinterpret_cast<const unsigned char*>(text.c_str()));
    // A four-byte or malformed character names no stroke file of any other character.
    if (length == 0 || code < 0x0100) return "";
    // 0x4E2D becomes the bytes 4E and 2D, then the text "4E2D". The braces build a string of
    // exactly two bytes, so a low byte of zero is kept.
    return toTheHex(std::string{char(code >> 8), char(code & 0xFF)});
}

std::string GameUtil::toTheHex(const std::string& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    // Unsigned, because a negative char would index before the start of digits.
    for (unsigned char b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 0xF];
    }
    return out;
}

int GameUtil::Utf8ToUnicode(const char* source, char* destination) {
    const auto* s = reinterpret_cast<const unsigned char*>(source);
    auto* d = reinterpret_cast<unsigned char*>(destination);
    int written = 0;
    // The destination needs two bytes per character and two for the end: U+0041 followed by U+4E2D
    // writes 41 00 2D 4E 00 00 and returns 4.
    while (*s) {
        auto [code, length] = decodeBmp(s);
        if (length == 0) return -1;
        d[written] = code & 0xFF;
        d[written + 1] = code >> 8;
        written += 2;
        s += length;
    }
    d[written] = d[written + 1] = 0;
    return written;
}

engine::ValueMap GameUtil::getBookDictInstance() {
    // Emptiness means not loaded yet, so a missing or empty "dict" makes the next call read the
    // file again.
    if (bookDict.empty()) {
        engine::ValueMap all = engine::files().readPlistDict("books.plist");
        if (auto it = all.find("dict"); it != all.end() && it->second.type() == engine::Value::Type::map)
            bookDict = it->second.asMap();
    }
    return bookDict;
}

double DateUtils::getMillSecond() {
    return double(static_cast<long long>(engine::clock().wallSeconds()));
}

std::string DateUtils::getTimeStringByMills(double seconds) {
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&t, &local);
    char buffer[100];
    std::snprintf(buffer, sizeof buffer, "%d-%d-%d %d:%d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                  local.tm_hour, local.tm_min);
    return buffer;
}

std::string int2str(const int& n) {
    std::ostringstream out;
    out << n;
    return out.str();
}

std::string changeIntToString(int n) {
    return int2str(n);
}

void string_replace(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) return;
    // Going on behind the inserted text lets the search end even when `to` contains `from`: "a" to
    // "aa" turns "aba" into "aabaa".
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}
