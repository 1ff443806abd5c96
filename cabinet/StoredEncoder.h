#pragma once
// No compression: blocks carry the input bytes as they are.
#include "cabinet/BlockEncoder.h"

#include <deque>

namespace pw::cab {

class StoredEncoder final : public BlockEncoder {
public:
    void feed(std::span<const std::uint8_t> bytes) override;
    void finish() override;
    bool take(CompressedBlock& out) override;

private:
    std::vector<std::uint8_t> pending_;
    std::deque<CompressedBlock> ready_;
};

} // namespace pw::cab
