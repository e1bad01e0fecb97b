/*
 * Turns Unihan text, plain or bzip2-packed, into a map from character to fields, and such a map
 * back into text. The string from readMaybeCompressed can go to collect, which adds to the map it
 * is given, so several texts can be gathered in one; a field met again for the same character
 * replaces the earlier value. format writes lines that collect can parse again.
 */
#include "dictionary/unihan.h"

#include <bzlib.h>

#include <cstdio>
#include <sstream>
#include <stdexcept>

#include "core/files.h"

namespace assets::dictionary {

namespace {

std::string decompress(const std::string& packed, const std::filesystem::path& file) {
    bz_stream s{};
    if (BZ2_bzDecompressInit(&s, 0, 0) != BZ_OK) throw std::runtime_error("cannot start bzip2");
    std::string out;
    char buffer[1 << 16];
    s.next_in = const_cast<char*>(packed.data());
    s.avail_in = unsigned(packed.size());
    int status = BZ_OK;
    while (status == BZ_OK) {
        s.next_out = buffer;
        s.avail_out = sizeof buffer;
        status = BZ2_bzDecompress(&s);
        out.append(buffer, sizeof buffer - s.avail_out);
        // BZ_OK with no input left and room in the buffer means no further call can make progress;
        // without the break the loop would not end.
        if (status == BZ_OK && s.avail_in == 0 && s.avail_out != 0) break;  // the data ends before the stream
    }
    // Comes before the status check so that the library's state is released for bad data too.
    BZ2_bzDecompressEnd(&s);
    if (status != BZ_STREAM_END) throw std::runtime_error(file.string() + " is not whole bzip2 data");
    return out;
}

}  // namespace

std::string readMaybeCompressed(const std::filesystem::path& file) {
    std::string bytes = readFile(file);
    return file.extension() == ".bz2" ? decompress(bytes, file) : bytes;
}

void collect(const std::string& text, const std::set<std::string>& wanted, Unihan& into) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.size() < 3 || line[0] != 'U' || line[1] != '+') continue;
        // In a line for U+4E2D and kMandarin, tab is 6 and second is 16: the field is the 9
        // characters from 7, the code the 4 from 2.
        size_t tab = line.find('\t'), second = line.find('\t', tab + 1);
        if (tab == std::string::npos || second == std::string::npos) continue;
        std::string field = line.substr(tab + 1, second - tab - 1);
        if (!wanted.contains(field)) continue;
        char32_t code = char32_t(std::stoul(line.substr(2, tab - 2), nullptr, 16));
        if (code < kFirstHan || code > kLastHan) continue;
        std::string value = line.substr(second + 1);
        // getline strips only the newline, so with CRLF line ends the value would keep the
        // carriage return.
        if (!value.empty() && value.back() == '\r') value.pop_back();
        into[code][field] = value;
    }
}

std::string format(const Unihan& fields) {
    std::string out;
    for (const auto& [code, values] : fields)
        for (const auto& [field, value] : values) {
            char name[16];
            std::snprintf(name, sizeof name, "U+%04X", unsigned(code));
            out += std::string(name) + "\t" + field + "\t" + value + "\n";
        }
    return out;
}

}  // namespace assets::dictionary
