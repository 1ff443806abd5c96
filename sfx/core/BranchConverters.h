#pragma once

#include <cstddef>
#include <cstdint>

namespace pw::sfx {

// Undoes one of 7-Zip's reversible filters in place. run() gets a buffer whose first byte
// sits at stream position `pos` and returns how many leading bytes are final; the rest is
// offered again with more data behind it. At the end of the stream the rest stays as is.
class Converter {
public:
    virtual ~Converter() = default;
    virtual size_t run(uint8_t* data, size_t size, uint32_t pos) = 0;
};

// x86 CALL/JMP: relative targets were made absolute where the operand looked like an address.
class X86Converter : public Converter {
public:
    explicit X86Converter(uint32_t start) : start_(start) {}
    size_t run(uint8_t* data, size_t size, uint32_t pos) override;

private:
    uint32_t start_;
    uint32_t lastOpcode_ = 0xFFFFFFFFu;
    unsigned recent_ = 0; // bit k: an unconverted E8/E9 k + 1 bytes before the last one seen
};

// ARM BL, 4-byte aligned.
class ArmConverter : public Converter {
public:
    explicit ArmConverter(uint32_t start) : start_(start) {}
    size_t run(uint8_t* data, size_t size, uint32_t pos) override;

private:
    uint32_t start_;
};

// Thumb BL pairs, 2-byte aligned.
class ArmThumbConverter : public Converter {
public:
    explicit ArmThumbConverter(uint32_t start) : start_(start) {}
    size_t run(uint8_t* data, size_t size, uint32_t pos) override;

private:
    uint32_t start_;
};

// ARM64 BL and ADRP.
class Arm64Converter : public Converter {
public:
    explicit Arm64Converter(uint32_t start) : start_(start) {}
    size_t run(uint8_t* data, size_t size, uint32_t pos) override;

private:
    uint32_t start_;
};

// Each byte was stored as the difference to the byte `distance` before it.
class DeltaConverter : public Converter {
public:
    explicit DeltaConverter(unsigned distance) : distance_(distance) {}
    size_t run(uint8_t* data, size_t size, uint32_t pos) override;

private:
    unsigned distance_;
    uint8_t history_[256] = {};
    uint8_t at_ = 0;
};

} // namespace pw::sfx
