// SPDX-License-Identifier: MIT
#include "aboutwindow.h"

#include "menubar1.h"
#include "notepackversion.h"
#include "palettetone.h"
#include "picturecanvas.h"
#include "pictures.h"
#include "showinfront.h"
#include "styledtextfield.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QUrl>

namespace {

// The two heights differ by 148, the distance the rights notice (280 to 132) and the badge (324 to
// 176) move up when the credits are hidden.
constexpr int kWidth = 284;
constexpr int kHeightWithCredits = 366;
constexpr int kHeightWithoutCredits = 218;

// The controls' sizes are the window's design, in pixels; all its text is
// sized in pixels as well, so that it fits them on screens of any density
// and the name, the labels and the credits keep their proportions.
QFont pixelFont(int pixelSize, bool bold = false)
{
    QFont font = QApplication::font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// Makes a label centred across its box and set to the top, with the given name, font and geometry;
// the parent widget owns it.
QLabel *centredLabel(QWidget *parent, const char *name, const QFont &font, QRect geometry)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(font);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    PaletteTone::keepTextReadable(label);
    label->setGeometry(geometry);
    return label;
}

} // namespace

// The flags give a title bar, system menu, minimise and close buttons but no maximise button.
AboutWindow::AboutWindow()
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("AboutWindow"));
    // The window is deleted when closed, so its controls and handlers go with it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString());
    // Starts in the layout with credits; SetupWindow sets the real size each time the window is
    // shown.
    setFixedSize(kWidth, kHeightWithCredits);
    createControls();
    AddMenuHandlers();
    // Shortcuts are attached after the handlers, so they find the commands already added.
    MenuBar1::instance().attachShortcutsTo(this);
}

void AboutWindow::createControls()
{
    AppIconCanvas =
        new PictureCanvas([] { return Pictures::masked(Pictures::AboutIcon, Pictures::AboutMask); },
                          [](QPainter &painter, const QPixmap &icon) {
                              // The icon is scaled into 64 by 64 pixels whatever the pixmap's own
                              // size.
                              painter.drawPixmap(QRect(0, 0, 64, 64), icon, icon.rect());
                          },
                          this);
    AppIconCanvas->setObjectName(QStringLiteral("AppIconCanvas"));
    AppIconCanvas->setGeometry(110, 8, 64, 64);
    AppIconCanvas->setAccessibleName(tr("Notepack icon"));

    // From the top: icon at 8, name at 86, version at 112, credits from 132 to 272, rights notice
    // at 280 and badge at 324, ending at 354 of 366.
    StatAppName = centredLabel(this, "StatAppName", pixelFont(14, true), QRect(20, 86, 244, 16));
    StatAppVersion = centredLabel(this, "StatAppVersion", pixelFont(10), QRect(20, 112, 244, 12));

    EditAppCredits = new StyledTextField(this);
    EditAppCredits->setObjectName(QStringLiteral("EditAppCredits"));
    EditAppCredits->setFont(pixelFont(12));
    // Fixed black on white, so the credits stay readable in any palette.
    EditAppCredits->setStyleSheet(QStringLiteral("QTextEdit { color: black; background: white; }"));
    EditAppCredits->setGeometry(0, 132, kWidth, 140);
    EditAppCredits->setAccessibleName(tr("Credits"));

    StatAppCopyright =
        centredLabel(this, "StatAppCopyright", pixelFont(10), QRect(20, 280, 244, 32));
    StatAppCopyright->setWordWrap(true);

    BadgeIconCanvas = new PictureCanvas(
        [] { return Pictures::masked(Pictures::BadgeArt, Pictures::BadgeArtMask); },
        [](QPainter &painter, const QPixmap &badge) {
            // The source rectangle is in device pixels: with a ratio of 2, 432 by 60 pixels fill
            // the 216 by 30 box.
            const qreal scale = badge.devicePixelRatio();
            painter.drawPixmap(QRectF(0, 0, 216, 30), badge, QRectF(0, 0, 216 * scale, 30 * scale));
        },
        this);
    BadgeIconCanvas->setObjectName(QStringLiteral("BadgeIconCanvas"));
    BadgeIconCanvas->setGeometry(34, 324, 216, 30);
    BadgeIconCanvas->setCursor(Qt::PointingHandCursor);
    BadgeIconCanvas->setToolTip(webAddress());
    BadgeIconCanvas->setAccessibleName(tr("Project page"));
    BadgeIconCanvas->setAccessibleDescription(webAddress());
    // A press on the badge, not a full click, opens the page.
    connect(BadgeIconCanvas, &PictureCanvas::mouseDown, this,
            &AboutWindow::BadgeIconCanvas_MouseDown);
}

void AboutWindow::AddMenuHandlers()
{
    // Only these two menu commands are taken by this window.
    m_handlers.add(QStringLiteral("FileCloseWindow"), [this] { return _FileCloseWindow_Action(); });
    m_handlers.add(QStringLiteral("EditSelectAll"), [this] { return _EditSelectAll_Action(); });
}

bool AboutWindow::_FileCloseWindow_Action()
{
    // With WA_DeleteOnClose set, closing also deletes the window.
    close();
    return false;
}

bool AboutWindow::_EditSelectAll_Action()
{
    return false;
}

void AboutWindow::BadgeIconCanvas_MouseDown()
{
    QDesktopServices::openUrl(QUrl(webAddress()));
}

void AboutWindow::Show(bool useCredits)
{
    // The flag must be set before SetupWindow, which lays the window out from it.
    UseCredits = useCredits;
    SetupWindow();
    showInFront(*this);
}

void AboutWindow::SetupWindow()
{
    StatAppName->setText(QStringLiteral("Notepack"));
    StatAppVersion->setText(tr("Version %1").arg(VersionString()));
    // The notice breaks lines with CR, which the label would not show as a break.
    StatAppCopyright->setText(StyledTextField::withFieldLineBreaks(rightsNotice()));

    // Without credits, the notice takes the credits' place at 132 and the badge moves 148 up with
    // it.
    const int height = UseCredits ? kHeightWithCredits : kHeightWithoutCredits;
    if (UseCredits) {
        SetCreditsFieldText(credits(), true);
        StatAppCopyright->move(20, 280);
        EditAppCredits->setVisible(true);
        BadgeIconCanvas->move(34, 324);
    } else {
        EditAppCredits->setVisible(false);
        StatAppCopyright->move(20, 132);
        BadgeIconCanvas->move(34, 176);
    }
    // The size is fixed before centring, since the centre comes from rect() and so must use the
    // new height.
    setFixedSize(kWidth, height);
    // With no primary screen the window keeps its place.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void AboutWindow::SetCreditsFieldText(const QString &text, bool markup)
{
    // Plain text is shown as it is; markup is rendered at size 12 first.
    if (!markup) {
        EditAppCredits->setUnstyledText(text);
        return;
    }
    EditAppCredits->setStyledText(notepack::RenderMarkup(text.toStdU16String(), 12, false));
}

QString AboutWindow::VersionString() const
{
    namespace version = notepack::version;
    return VersionString({version::kMajor, version::kMinor, version::kBug, version::kStageCode,
                          version::kNonRelease});
}

QString AboutWindow::VersionString(const VersionFields &fields)
{
    // For 1, 2, 3 with a number of 4: stage 0 gives "1.2.3 (Dev. 4)", 1 gives "1.2.3a4", 2 gives
    // "1.2.3b4", 3 gives "1.2.3 (4)", and any other code just "1.2.3".
    QString text = QStringLiteral("%1.%2.%3").arg(fields.major).arg(fields.minor).arg(fields.bug);
    switch (fields.stageCode) {
    case 0:
        //: A development build's number.
        return text + QStringLiteral(" (%1)").arg(tr("Dev. %1").arg(fields.nonRelease));
    case 1:
        return text + QStringLiteral("a%1").arg(fields.nonRelease);
    case 2:
        return text + QStringLiteral("b%1").arg(fields.nonRelease);
    case 3:
        return text + QStringLiteral(" (%1)").arg(fields.nonRelease);
    default:
        return text;
    }
}

QString AboutWindow::credits()
{
    // The lines are joined with CR, the program's line break; each empty string gives a blank
    // line, and the tags are for RenderMarkup.
    return QStringList({
                           tr("<b>Author:</b>"),
                           QStringLiteral("      ") + tr("The Notepack developers"),
                           QString(),
                           tr("<b>Disclaimer:</b>"),
                           QStringLiteral("<font size=\"10\">") +
                               tr("NOTEPACK IS PROVIDED AS IT IS, WITHOUT WARRANTY OF ANY KIND, "
                                  "EXPRESS OR IMPLIED. NO AUTHOR OR COPYRIGHT HOLDER SHALL BE "
                                  "LIABLE FOR ANY CLAIM, DAMAGES OR OTHER LIABILITY ARISING FROM "
                                  "THE USE OF NOTEPACK OR FROM OTHER DEALINGS IN IT.") +
                               QStringLiteral("</font>"),
                       })
        .join(QLatin1Char('\r'));
}

QString AboutWindow::rightsNotice()
{
    return QStringLiteral("\u00A9 2026 ") + tr("The Notepack developers") + QStringLiteral(",\r") +
           tr("All rights reserved.");
}

QString AboutWindow::webAddress()
{
    // The homepage constant is read as Latin-1.
    return QString::fromLatin1(notepack::version::kHomepage);
}
