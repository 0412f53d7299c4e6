// A copy of the input that ends right at an unreadable page, so that raylib's decoders (built without
// sanitizers) fault on any read past the end instead of reading on quietly.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

class GuardedBytes {
public:
    GuardedBytes(const uint8_t* data, size_t size) {
        const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
        length_ = (size + page - 1) / page * page + page;
        void* map = mmap(nullptr, length_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (map == MAP_FAILED) return;
        base_ = static_cast<uint8_t*>(map);
        mprotect(base_ + length_ - page, page, PROT_NONE);
        bytes_ = base_ + length_ - page - size;
        if (size > 0) std::memcpy(bytes_, data, size);
    }
    ~GuardedBytes() {
        if (base_) munmap(base_, length_);
    }
    GuardedBytes(const GuardedBytes&) = delete;
    GuardedBytes& operator=(const GuardedBytes&) = delete;
    const uint8_t* bytes() const { return bytes_; }

private:
    uint8_t* base_ = nullptr;
    uint8_t* bytes_ = nullptr;
    size_t length_ = 0;
};
