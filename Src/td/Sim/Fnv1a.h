// FNV-1a 64 over bytes: the fingerprints of the data a play ran on and the names of
// the save folders. Stable across runs and machines, which std::hash is not.
#pragma once

#include <cstdint>
#include <string_view>

constexpr uint64_t kFnv1aStart = 14695981039346656037ull;

inline uint64_t Fnv1a(uint64_t hash, std::string_view bytes)
{
    for (const char c : bytes)
    {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}
