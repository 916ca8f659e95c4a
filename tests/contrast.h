// The contrast of two colours, for the suites that check what the window
// draws against its background.
#pragma once

#include <QColor>

#include <algorithm>
#include <cmath>

namespace testgraphs {

// The contrast ratio of two colours as the accessibility guidelines define
// it, from their relative luminance.
inline double contrast(const QColor &x, const QColor &y)
{
    const auto luminance = [](const QColor &c) {
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double a = luminance(x);
    const double b = luminance(y);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

} // namespace testgraphs
