#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string_view>

// The input in a heap block of exactly its size, for the checks of network readers: a
// std::string keeps a terminator and spare room behind its bytes, where the sanitizer
// would not see a reader that looks one byte too far; behind this block it does.
class ExactCopy {
public:
    explicit ExactCopy(std::string_view bytes) : size_(bytes.size()), data_(new char[bytes.size()]) {
        if (size_ > 0) std::memcpy(data_.get(), bytes.data(), size_);
    }

    std::string_view text() const { return {data_.get(), size_}; }
    std::span<const std::uint8_t> bytes() const {
        return {reinterpret_cast<const std::uint8_t*>(data_.get()), size_};
    }

private:
    std::size_t size_;
    std::unique_ptr<char[]> data_;
};
