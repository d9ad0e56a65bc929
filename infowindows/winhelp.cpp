// SPDX-License-Identifier: MIT
#include "winhelp.h"

#include "menubar1.h"
#include "styledtextfield.h"

#include <QApplication>

winHelp::winHelp()
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    // The window is deleted when closed, and may be resized from 64 up to 32000 pixels.
    setObjectName(QStringLiteral("winHelp"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Help"));
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);

    EditField1 = new StyledTextField(this);
    EditField1->setObjectName(QStringLiteral("EditField1"));
    EditField1->setAccessibleName(tr("Help text"));
    // The font is sized in points, so the field takes the rendered run sizes as points.
    QFont font = QApplication::font();
    font.setPointSize(12);
    EditField1->setFont(font);
    // Fixed black on white, so the help stays readable in any palette.
    EditField1->setStyleSheet(QStringLiteral("QTextEdit { color: black; background: white; }"));
    // The text is loaded before the window is shown.
    EditField1_Open();

    MenuBar1::instance().attachShortcutsTo(this);
    // The field's geometry is set only in resizeEvent, so it depends on this resize; show comes
    // last, with the field already laid out.
    resize(400, 400);
    show();
}

void winHelp::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The field's border lies just outside the window on every side, so the
    // text fills the window whatever its size.
    EditField1->setGeometry(rect().adjusted(-2, -2, 2, 2));
}

void winHelp::EditField1_Open()
{
    // Rendered at size 12, the same as the field's point size.
    EditField1->setStyledText(notepack::RenderMarkup(helpText().toStdU16String(), 12, true));
}

QString winHelp::helpText()
{
    // The lines are joined with CR and become paragraphs in the field; the title is 14 and bold,
    // and each empty string gives a blank line.
    return QStringList({
                           QStringLiteral("<font size=\"14\"><b>") + tr("Notepack - Help") +
                               QStringLiteral("</b></font>"),
                           QString(),
                           tr("<i>Notepack</i> Notepack is an application that packs individual "
                              "text files into a singe mpa (Memopad Archive) file for Palm "
                              "Handhelds. mpa files can be synchronized to the Palm Handheld "
                              "via the Palm Desktop software."),
                           QString(),
                           QString(),
                           QStringLiteral("<b>") +
                               tr("Converting Textfiles to mpa (Memopad Archive) format") +
                               QStringLiteral("</b>"),
                           tr("Drag text files or folders containing text files into the file "
                              "list in the upper part of the application window. The files will "
                              "appear in the list. The list contents can be sorted and edited via "
                              "the options available in the context menu (right-click on the "
                              "list). It is also possible to reorder list items by dragging them "
                              "up or down."),
                           tr("To start the conversion press \"Convert\"."),
                       })
        .join(QLatin1Char('\r'));
}
