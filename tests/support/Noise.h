#pragma once
// Bytes no compressor can shrink, the same for the same seed: they keep a tool busy long
// enough for a test to catch it in the middle of its work.
#include <cstddef>
#include <string>

namespace pwtest {

inline std::string noise(std::size_t size, unsigned seed)
{
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 24);
    return bytes;
}

} // namespace pwtest
