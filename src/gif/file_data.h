#pragma once
// A GIF file's bytes in memory and a read position: what the decoder's read function reads from.
namespace gif {

class FileData {
public:
    FileData() = default;
    FileData(const unsigned char* bytes, long size) { SetData(bytes, size); }
    ~FileData() { ReleaseData(); }
    FileData(const FileData&) = delete;
    FileData& operator=(const FileData&) = delete;

    // A malloc'd copy of the bytes, read from the start; false (and empty) when memory is short.
    bool SetData(const unsigned char* bytes, long size);
    // Copies min(length, what is left) bytes from the read position on and advances it; 0 at the end.
    long ReadData(unsigned char* destination, long length);
    void ReleaseData();

    const unsigned char* data() const { return buffer_; }
    long size() const { return size_; }
    long position() const { return position_; }

private:
    unsigned char* buffer_ = nullptr;
    long size_ = 0;
    long position_ = 0;
};

}  // namespace gif
