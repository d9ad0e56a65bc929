// SPDX-License-Identifier: MIT
#include "palettecheck.h"

#include <QApplication>

#include <cmath>

namespace guitest {
namespace {

double relativeLuminance(const QColor &colour)
{
    // Each sRGB channel, from 0 to 1, is made linear before it is weighted by how bright it looks.
    // White gives 1.0 and black gives 0.0.
    const auto linear = [](double channel) {
        // Below the knee the curve is a straight line; above it, it is a power of 2.4. For
        // example, channel 0.5 gives (0.555 / 1.055)^2.4 ≈ 0.214.
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

} // namespace

QPalette darkPalette()
{
    // Starts from a default palette, so any role not set here keeps its default colour.
    QPalette palette;
    const QColor window(0x35, 0x35, 0x35);
    const QColor text(0xEE, 0xEE, 0xEE);
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, QColor(0x23, 0x23, 0x23));
    palette.setColor(QPalette::AlternateBase, QColor(0x2C, 0x35, 0x44));
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, window);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::Highlight, QColor(0x2A, 0x82, 0xDA));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    return palette;
}

double contrastRatio(const QColor &a, const QColor &b)
{
    const double x = relativeLuminance(a);
    const double y = relativeLuminance(b);
    // Taking max over min makes the ratio the same for (a, b) and (b, a), and never below 1. The
    // 0.05 keeps black from dividing by zero: black on white gives 1.05 / 0.05 = 21.
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

QColor strongestInk(const QImage &image, const QRect &area, const QColor &background)
{
    QColor strongest = background;
    // best starts at 1, the ratio of background with itself. Only a pixel whose luminance differs
    // replaces it, so with none the background itself comes back.
    double best = 1.0;
    // Clipping to the image keeps pixelColor in range when area reaches past its edges. An area
    // wholly outside gives an empty rectangle, and no loop turns.
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            const double ratio = contrastRatio(pixel, background);
            // The test is strict, so among equal ratios the first pixel in row order wins.
            if (ratio > best) {
                best = ratio;
                strongest = pixel;
            }
        }
    }
    return strongest;
}

ScopedPalette::ScopedPalette(const QPalette &palette)
    : m_previous(QApplication::palette())
{
    // m_previous was taken in the initialiser, before this change, so the destructor can put it
    // back.
    QApplication::setPalette(palette);
    // Widgets hear of the change through posted events.
    QCoreApplication::sendPostedEvents();
}

ScopedPalette::~ScopedPalette()
{
    // Restores the palette and flushes posted events the same way, so widgets show the old palette
    // as soon as the scope ends.
    QApplication::setPalette(m_previous);
    QCoreApplication::sendPostedEvents();
}

} // namespace guitest
