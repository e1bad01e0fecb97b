/*
 * Lets several threads and processes write into the same folders: content goes to a unique name
 * first and is then renamed to its final one.
 */
#include "temp_file.h"

#include <unistd.h>

#include <atomic>
#include <fstream>

#include "error.h"

namespace quillpad::voice {

std::filesystem::path temporaryBeside(const std::filesystem::path& relative) {
    static std::atomic<unsigned long> counter{0};
    const auto target = std::filesystem::absolute(relative);
    std::filesystem::create_directories(target.parent_path());
    // The process id separates processes and the atomic counter separates calls within one:
    // "jobs.txt" becomes something like "jobs.tmp4711-0.txt". The extension stays last for tools
    // that go by it.
    const std::string suffix = ".tmp" + std::to_string(getpid()) + "-" + std::to_string(counter++);
    return target.parent_path() / (target.stem().string() + suffix + target.extension().string());
}

void writeFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    const auto temporary = temporaryBeside(path);
    {
        // The inner block closes the stream, flushing its buffer, before the file is renamed.
        std::ofstream out(temporary, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            throw VoiceError("cannot write " + path.string());
        }
    }
    moveIntoPlace(temporary, path);
}

void moveIntoPlace(const std::filesystem::path& temporary, const std::filesystem::path& target) {
    std::error_code error;
    std::filesystem::rename(temporary, target, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        throw VoiceError("cannot write " + target.string());
    }
}

}  // namespace quillpad::voice
