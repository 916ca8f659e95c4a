/*
 * Orders the edge ends round a vertex and then assigns their angles. spread keeps the order it is
 * given, so the items are to be sorted first.
 */
#include "views/drawing/drawing_fan.h"

#include <algorithm>

namespace drawing {

void sortFan(Fan &items)
{
    std::sort(items.begin(), items.end(), [](const FanItem &x, const FanItem &y) {
        if (x.natural != y.natural)
            return x.natural < y.natural;
        if (x.desired != y.desired)
            return x.desired < y.desired;
        // Settles full ties, as std::sort does not keep equal items in their earlier order.
        return x.arc < y.arc;
    });
}

void spread(FanItem *first, FanItem *last, qreal low, qreal high, qreal gap)
{
    const std::ptrdiff_t n = last - first;
    if (n <= 0)
        return;
    if (low + (n - 1) * gap > high) {
        for (std::ptrdiff_t i = 0; i < n; ++i)
            first[i].angle = n > 1 ? low + (high - low) * i / (n - 1) : (low + high) / 2;
        return;
    }
    struct Block
    {
        qreal sum;
        std::ptrdiff_t count;
    };
    QVarLengthArray<Block, MostFanItems> blocks;
    for (std::ptrdiff_t i = 0; i < n; ++i) {
        // Taking i * gap off turns "at least gap apart" into "not decreasing". With gap 10,
        // desired angles 0 and 4 become 0 and -6, pool to a mean of -3, and end at -3 and 7.
        blocks.append({first[i].desired - i * gap, 1});
        while (blocks.size() > 1
               && blocks[blocks.size() - 2].sum / blocks[blocks.size() - 2].count > blocks.back().sum / blocks.back().count) {
            const Block block = blocks.back();
            blocks.removeLast();
            blocks.back().sum += block.sum;
            blocks.back().count += block.count;
        }
    }
    std::ptrdiff_t i = 0;
    for (const Block &block : blocks) {
        // The upper bound leaves room for the gaps added back below; the early return above
        // ensures it is not under low.
        const qreal z = std::clamp(block.sum / block.count, low, high - (n - 1) * gap);
        for (std::ptrdiff_t k = 0; k < block.count; ++k, ++i)
            first[i].angle = z + i * gap;
    }
}

} // namespace drawing
