/*
 * Builds length-limited Huffman code lengths from symbol frequencies and then assigns canonical
 * codes from those lengths. huffmanLengths merges sorted leaves and inner nodes with two queues,
 * reads each leaf's depth, and halves the weights and rebuilds until no depth exceeds maxLength.
 * canonicalCodes numbers the codes of each length upward from a first code, which is derived from
 * the counts of shorter lengths.
 */
#include "cabinet/HuffmanCode.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace pw::cab {

std::vector<std::uint8_t> huffmanLengths(std::span<const std::uint32_t> frequencies, int maxLength)
{
    const std::size_t n = frequencies.size();
    std::vector<std::uint32_t> weight(frequencies.begin(), frequencies.end());
    std::size_t used = static_cast<std::size_t>(std::count_if(weight.begin(), weight.end(), [](auto w) { return w > 0; }));
    // Fewer than two used symbols are topped up with the lowest-indexed unused ones: frequencies
    // {0,5,0} become weights {1,5,0}, giving lengths {1,1,0}.
    for (std::size_t s = 0; s < n && used < 2; ++s) {
        if (weight[s] == 0) {
            weight[s] = 1;
            ++used;
        }
    }

    // maxLength bits can tell apart at most 2^maxLength leaves, so no amount of flattening could
    // meet the limit beyond that.
    if (used > (std::size_t(1) << maxLength))
        throw std::invalid_argument("more symbols than codes of the maximum length");
    std::vector<std::uint8_t> lengths(n, 0);
    std::vector<std::uint32_t> leaves; // symbols, sorted by weight
    std::vector<std::uint64_t> nodeWeight;
    std::vector<std::uint32_t> parent;
    std::vector<std::uint8_t> depth;
    for (;;) {
        leaves.clear();
        for (std::uint32_t s = 0; s < n; ++s)
            if (weight[s])
                leaves.push_back(s);
        // The stable sort keeps equal weights in symbol order, so the same input always yields the
        // same lengths.
        std::stable_sort(leaves.begin(), leaves.end(), [&](auto a, auto b) { return weight[a] < weight[b]; });
        const std::size_t m = leaves.size();
        // A tree with m leaves has m-1 inner nodes. Leaves sit at 0..m-1 and inner nodes at
        // m..2m-2, and the root is created last, at 2m-2.
        nodeWeight.assign(2 * m - 1, 0);
        parent.assign(2 * m - 1, 0);
        for (std::size_t i = 0; i < m; ++i)
            nodeWeight[i] = weight[leaves[i]];
        std::size_t nextLeaf = 0, nextInner = m;
        auto takeSmallest = [&](std::size_t created) {
            // Inner nodes are created in nondecreasing weight order, so the smaller of the two
            // queue heads is the overall minimum. `nextInner >= created` means no inner node is
            // waiting yet, and ties take the leaf.
            if (nextLeaf < m && (nextInner >= created || nodeWeight[nextLeaf] <= nodeWeight[nextInner]))
                return nextLeaf++;
            return nextInner++;
        };
        for (std::size_t k = m; k < 2 * m - 1; ++k) {
            const std::size_t a = takeSmallest(k);
            const std::size_t b = takeSmallest(k);
            nodeWeight[k] = nodeWeight[a] + nodeWeight[b];
            parent[a] = parent[b] = static_cast<std::uint32_t>(k);
        }
        depth.assign(2 * m - 1, 0);
        int deepest = 0;
        // A parent's index is always above its children's, so walking downward from the root sets
        // each parent's depth before its children read it.
        for (std::size_t k = 2 * m - 1; k-- > 0;) {
            if (k != 2 * m - 2)
                depth[k] = static_cast<std::uint8_t>(depth[parent[k]] + 1);
            if (k < m)
                deepest = std::max<int>(deepest, depth[k]);
        }
        if (deepest <= maxLength) {
            for (std::size_t i = 0; i < m; ++i)
                lengths[leaves[i]] = depth[i];
            return lengths;
        }
        // Rounding up keeps every used weight at least 1 (for example 1000 and 1 become 500 and
        // 1). Once all weights reach 1 the tree is balanced, and the check above guarantees that
        // depth fits, so the loop ends.
        for (auto& w : weight)
            if (w)
                w = (w + 1) / 2;
    }
}

std::vector<std::uint16_t> canonicalCodes(std::span<const std::uint8_t> lengths)
{
    std::uint16_t count[33] = {};
    for (auto l : lengths)
        ++count[l];
    count[0] = 0;
    std::uint32_t next[33] = {};
    std::uint32_t code = 0;
    for (int len = 1; len <= 32; ++len) {
        // Each length's first code is the previous length's first code plus that length's count,
        // shifted left once. For lengths {2,1,3,3} this gives first codes 0, 2 and 6, so the
        // symbols get 10, 0, 110 and 111.
        code = (code + count[len - 1]) << 1;
        next[len] = code;
    }
    std::vector<std::uint16_t> codes(lengths.size(), 0);
    for (std::size_t s = 0; s < lengths.size(); ++s)
        if (lengths[s])
            codes[s] = static_cast<std::uint16_t>(next[lengths[s]]++);
    return codes;
}

} // namespace pw::cab
