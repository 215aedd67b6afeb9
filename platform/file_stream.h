#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include <SFML/System/InputStream.hpp>

// A file the window library reads through its stream interface. The library's own file
// loading opens narrow names, which on Windows go through the ANSI code page; this stream
// opens the game's UTF-8 path on every system. Whatever reads from it (a font drawing its
// glyphs, music streaming) must not outlive it.
class FileStream : public sf::InputStream {
public:
    FileStream() = default;
    ~FileStream() override;
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    // Opens a regular file of at most maxBytes, closing any file open before; false for a
    // missing file and anything else (a folder, a FIFO, a device), which is never read.
    bool open(const std::string& path, std::uint64_t maxBytes);
    void close();

    sf::Int64 read(void* data, sf::Int64 size) override;
    sf::Int64 seek(sf::Int64 position) override;
    sf::Int64 tell() override;
    sf::Int64 getSize() override;

private:
    std::FILE* file = nullptr;
};
