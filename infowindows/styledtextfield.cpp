// SPDX-License-Identifier: MIT
#include "styledtextfield.h"

#include <QScrollBar>
#include <QTextCursor>

StyledTextField::StyledTextField(QWidget *parent)
    : QTextEdit(parent)
{
    // The field cannot be edited, takes no rich text, lets Tab move focus, wraps lines at its
    // width so it never scrolls sideways, and only lets text be selected.
    setReadOnly(true);
    setAcceptRichText(false);
    setTabChangesFocus(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

QString StyledTextField::withFieldLineBreaks(QString text)
{
    // One character stands for one, so lengths and run positions stay the same: "a\rb" becomes
    // "a\nb".
    return text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

void StyledTextField::setStyledText(const notepack::StyledText &styled)
{
    // The old content goes first, since runs are added after whatever is there.
    clear();
    const QString text = withFieldLineBreaks(QString::fromStdU16String(styled.text));
    QTextCursor cursor(document());
    // Runs are inserted in order at the cursor, which moves past each; text covered by no run is
    // not shown.
    for (const notepack::MarkupRun &run : styled.runs) {
        QTextCharFormat format;
        format.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(run.italic);
        // A size of 0 or less (a font tag without a number) cannot be shown;
        // such text keeps the field's own size.
        if (font().pixelSize() > 0)
            format.setProperty(QTextFormat::FontPixelSize,
                               run.size > 0 ? run.size : font().pixelSize());
        else
            format.setFontPointSize(run.size > 0 ? run.size : font().pointSizeF());
        // start and length count UTF-16 units, the same units as the QString.
        cursor.insertText(text.mid(run.start, run.length), format);
    }
    // A fresh cursor at the start leaves nothing selected, and the scroll to 0 shows the first
    // line.
    QTextCursor start(document());
    setTextCursor(start);
    verticalScrollBar()->setValue(0);
}

void StyledTextField::setUnstyledText(const QString &text)
{
    setPlainText(withFieldLineBreaks(text));
}
