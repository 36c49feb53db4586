/*
 * Measures contrast between colours and moves a colour toward black or white until it can be read.
 * readableOn() steps with blend() and checks each step with contrastRatio(), which rests on
 * luminance().
 */
#include "readablecolour.h"

#include <cmath>

namespace {

// Relative luminance, 0 for black to 1 for white: each channel is made linear, then weighted by
// how bright the eye finds it.
double luminance(const QColor &c)
{
    const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

} // namespace

QColor blend(const QColor &a, const QColor &b, double t)
{
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    // White on black gives 1.05 / 0.05 = 21, equal colours give 1; the order of the arguments does
    // not matter.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableOn(const QColor &wanted, const QColor &background)
{
    // Pure blue on the usual light grey reads at about 7:1; it is kept
    // wherever it reads at 3:1, as large link text needs.
    if (contrastRatio(wanted, background) >= 3.0)
        return wanted;
    const QColor toward = luminance(background) < 0.5 ? QColor(Qt::white) : QColor(Qt::black);
    // Steps of 5% keep as much of the wanted colour as they can. Pure blue on black starts at
    // about 2.4, reaches 4.3 at step 7 and is returned at step 8 with 4.9.
    for (int step = 1; step <= 20; ++step) {
        const QColor candidate = blend(wanted, toward, step / 20.0);
        if (contrastRatio(candidate, background) >= 4.5)
            return candidate;
    }
    return toward;
}
