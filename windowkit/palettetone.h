// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>

class QLabel;
class QPalette;

// The windows' own colours (the list's light-blue stripes, black labels) are
// made for a light palette. Under a dark palette, one whose base colour is
// dark, they would leave light text on light blue and black text on dark
// grey, so there the palette's own colours stand in for them.
class PaletteTone {
public:
    static bool isDark(const QPalette &palette);

    // The stripe of the list's even rows: light on a light palette, the
    // palette's alternate base on a dark one.
    static QColor stripe(const QPalette &palette, const QColor &lightStripe);

    // Keeps the label's text black under a light palette and in the palette's
    // text colour under a dark one, now and whenever the palette changes.
    static void keepTextReadable(QLabel *label);
};
