// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QImage>
#include <QPalette>
#include <QRect>

namespace guitest {

// A dark palette as dark themes give one: dark window and base colours,
// light text, and an alternate base of its own.
QPalette darkPalette();

// The contrast ratio of two colours as WCAG defines it: from 1 (the same
// luminance) to 21 (black on white). Text is readable from 4.5 on.
double contrastRatio(const QColor &a, const QColor &b);

// The pixel within area that stands out most from background: the text's
// own colour where text is drawn, background where nothing is.
QColor strongestInk(const QImage &image, const QRect &area, const QColor &background);

// Sets the application's palette for as long as it lives, then restores it.
class ScopedPalette {
public:
    explicit ScopedPalette(const QPalette &palette);
    ~ScopedPalette();
    ScopedPalette(const ScopedPalette &) = delete;
    ScopedPalette &operator=(const ScopedPalette &) = delete;

private:
    QPalette m_previous;
};

} // namespace guitest
