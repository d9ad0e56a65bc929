// SPDX-License-Identifier: MIT
#include "palettetone.h"

#include <QEvent>
#include <QLabel>
#include <QPalette>

namespace {

// Sets the label's text colour from the palette it would have of its own,
// which is its parent's (or the application's) and follows theme changes.
class TextColourFollower : public QObject {
public:
    explicit TextColourFollower(QLabel *label)
        : QObject(label)
        , m_label(label)
    {
        label->installEventFilter(this);
        apply();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Setting the colour raises another palette change, which then finds
        // the colour already right.
        if (watched == m_label && event->type() == QEvent::PaletteChange)
            apply();
        return false;
    }

private:
    void apply()
    {
        const QPalette inherited =
            m_label->parentWidget() ? m_label->parentWidget()->palette() : QPalette();
        const QColor wanted = PaletteTone::isDark(inherited) ? inherited.color(QPalette::WindowText)
                                                             : QColor(Qt::black);
        if (m_label->palette().color(QPalette::WindowText) == wanted &&
            m_label->foregroundRole() == QPalette::WindowText)
            return;
        QPalette palette = m_label->palette();
        palette.setColor(QPalette::WindowText, wanted);
        m_label->setPalette(palette);
        m_label->setForegroundRole(QPalette::WindowText);
    }

    QLabel *m_label;
};

} // namespace

bool PaletteTone::isDark(const QPalette &palette)
{
    return palette.color(QPalette::Base).lightness() < 128;
}

QColor PaletteTone::stripe(const QPalette &palette, const QColor &lightStripe)
{
    return isDark(palette) ? palette.color(QPalette::AlternateBase) : lightStripe;
}

void PaletteTone::keepTextReadable(QLabel *label)
{
    new TextColourFollower(label);
}
