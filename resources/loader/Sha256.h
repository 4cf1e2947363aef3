#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// SHA-256 (FIPS 180-4) of a byte stream, fed in pieces of any length. The loader checks the
// seal over the whole resource library at every start of every program, so the blocks are
// hashed with the processor's SHA instructions where it has them (some ten times faster than
// plain code); elsewhere, and when `portable` is asked for, with plain C++. No Qt.
class CSha256 {
public:
    using Digest = std::array<std::uint8_t, 32>;

    explicit CSha256(bool portable = false);

    void AddData(const void* data, std::size_t size);
    // The digest of everything added; the object is spent afterwards.
    Digest Result();

    // Whether this processor hashes with its SHA instructions.
    static bool HasShaInstructions();

private:
    using BlockFunction = void (*)(std::uint32_t state[8], const std::uint8_t* blocks,
                                   std::size_t count);

    BlockFunction m_blocks;
    std::uint32_t m_state[8];
    std::uint8_t m_buffer[64];
    std::size_t m_buffered = 0;
    std::uint64_t m_length = 0;
};
