#pragma once
#include <QColor>

// The colour a share t of the way from a to b (0: a, 1: b).
QColor blend(const QColor &a, const QColor &b, double t);

// How far apart two colours are for the eye (WCAG contrast ratio, 1 to 21).
double contrastRatio(const QColor &a, const QColor &b);

// A colour the forms fix (the links' pure blue), kept where it reads on
// the background, else lightened or darkened toward what does (a ratio of
// at least 4.5), so a dark desktop palette never hides the text.
QColor readableOn(const QColor &wanted, const QColor &background);
