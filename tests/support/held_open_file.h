#pragma once

// Windows only: there a save over a file that another program holds open fails, as one on
// a full disk does on Linux.
#ifdef _WIN32

#include <string>

// Holds an existing file open for reading, as another program would, sharing no delete
// access: for the life of the object Windows refuses to replace it, so every save over it
// fails once its temporary is written.
class HeldOpenFile {
public:
    explicit HeldOpenFile(const std::string& path);
    ~HeldOpenFile();
    HeldOpenFile(const HeldOpenFile&) = delete;
    HeldOpenFile& operator=(const HeldOpenFile&) = delete;

    bool held() const;

private:
    void* handle_;
};

#endif
