#pragma once
#include <cstddef>
#include <memory>
#include <vector>

// Memory handed out in pieces from chunks of a megabyte, never moved and
// freed all at once: many small texts cost their bytes, and growing never
// copies what is already there.
class Arena {
public:
    char *allocate(size_t bytes);
    void clear();

private:
    static constexpr size_t ChunkBytes = 1 << 20;
    std::vector<std::unique_ptr<char[]>> m_chunks;
    char *m_free = nullptr;
    size_t m_freeBytes = 0;
};
