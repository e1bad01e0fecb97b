#pragma once

#include <stdexcept>
#include <string>

namespace quillpad::voice {

// Bad input or a failed step: the message is one line that names the input.
class VoiceError : public std::runtime_error {
public:
    explicit VoiceError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace quillpad::voice
