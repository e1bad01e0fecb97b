/*
 * Owns a copy of the bytes and hands it out piece by piece; loading again frees the old copy and
 * starts from 0.
 */
#include "gif/file_data.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace gif {

bool FileData::SetData(const unsigned char* bytes, long size) {
    ReleaseData();
    if (size <= 0) return true;
    buffer_ = static_cast<unsigned char*>(std::malloc(std::size_t(size)));
    if (!buffer_) return false;
    std::memcpy(buffer_, bytes, std::size_t(size));
    size_ = size;
    return true;
}

long FileData::ReadData(unsigned char* destination, long length) {
    // With 10 bytes and position 8, a request for 4 gets 2, the next gets 0.
    long n = std::min(length, size_ - position_);
    if (n <= 0) return 0;
    std::memcpy(destination, buffer_ + position_, std::size_t(n));
    position_ += n;
    return n;
}

void FileData::ReleaseData() {
    std::free(buffer_);
    buffer_ = nullptr;
    size_ = position_ = 0;
}

}  // namespace gif
