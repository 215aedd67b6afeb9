/*
 * Adapts a C FILE opened through openRegularFile to the stream interface, with 64-bit seek and
 * tell on both systems; every method returns -1 when no file is open.
 */
#include "platform/file_stream.h"

#include "platform/platform.h"

namespace {

// Music files may pass 2 GiB, past what long offsets reach on Windows.
int seekTo(std::FILE* file, sf::Int64 offset, int origin) {
#ifdef _WIN32
    return _fseeki64(file, offset, origin);
#else
    return fseeko(file, off_t(offset), origin);
#endif
}

sf::Int64 positionOf(std::FILE* file) {
#ifdef _WIN32
    return _ftelli64(file);
#else
    return sf::Int64(ftello(file));
#endif
}

}  // namespace

FileStream::~FileStream() { close(); }

bool FileStream::open(const std::string& path, std::uint64_t maxBytes) {
    close();
    file = openRegularFile(path, maxBytes);
    return file != nullptr;
}

void FileStream::close() {
    if (file) std::fclose(file);
    file = nullptr;
}

sf::Int64 FileStream::read(void* data, sf::Int64 size) {
    if (!file || size < 0) return -1;
    // A short count at end of file is returned as it is; only a stream error turns into -1.
    const std::size_t got = std::fread(data, 1, std::size_t(size), file);
    return std::ferror(file) ? -1 : sf::Int64(got);
}

sf::Int64 FileStream::seek(sf::Int64 position) {
    if (!file || position < 0 || seekTo(file, position, SEEK_SET) != 0) return -1;
    return tell();
}

sf::Int64 FileStream::tell() { return file ? positionOf(file) : -1; }

sf::Int64 FileStream::getSize() {
    if (!file) return -1;
    // Remembers the position, seeks to the end to read the size, then goes back. If it cannot go
    // back, it returns -1 rather than a size with the stream moved.
    const sf::Int64 position = tell();
    if (position < 0 || seekTo(file, 0, SEEK_END) != 0) return -1;
    const sf::Int64 size = tell();
    return seekTo(file, position, SEEK_SET) == 0 ? size : -1;
}
