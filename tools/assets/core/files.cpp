/*
 * Reads and writes whole files in binary mode, so bytes pass through unchanged.
 */
#include "core/files.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace assets {

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const std::filesystem::path& file, std::string_view bytes) {
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    // Closed before the test because buffered bytes may be written only now, and a failure then
    // shows in the stream's state.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace assets
