/*
 * Hands out bytes by advancing a pointer through the newest chunk; clear() invalidates every
 * pointer given out.
 */
#include "arena.h"

#include <algorithm>

char *Arena::allocate(size_t bytes)
{
    // The old chunk's remainder is abandoned; a request above ChunkBytes gets a chunk of exactly
    // its size.
    if (bytes > m_freeBytes) {
        const size_t chunk = std::max(bytes, ChunkBytes);
        m_chunks.push_back(std::make_unique_for_overwrite<char[]>(chunk));
        m_free = m_chunks.back().get();
        m_freeBytes = chunk;
    }
    char *p = m_free;
    m_free += bytes;
    m_freeBytes -= bytes;
    return p;
}

void Arena::clear()
{
    m_chunks.clear();
    m_chunks.shrink_to_fit();
    m_free = nullptr;
    m_freeBytes = 0;
}
