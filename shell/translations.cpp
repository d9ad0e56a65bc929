// SPDX-License-Identifier: MIT
#include "translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>

namespace {

// A Qt resource folder built into the program: translated() lists it and the constructor loads
// from it.
const QString kFolder = QStringLiteral(":/i18n");
const QString kPrefix = QStringLiteral("notepack_");

// English, the language the texts are written in, or the C locale's texts,
// which are the same.
bool meansTheTextsAsWritten(const QString &name)
{
    // Only the part before the first underscore counts, so "en_GB" means English while "de_DE"
    // does not.
    return name == QLatin1String("C") || name == QLatin1String("POSIX") ||
           name.section(QLatin1Char('_'), 0, 0) == QLatin1String("en");
}

} // namespace

Translations::Translations()
{
    // When choose gives empty or the file fails to load, nothing is installed and m_language stays
    // empty; Qt's own texts are tried only after Notepack's are in.
    const QString language = choose(wantedLanguages(), translated());
    if (language.isEmpty() || !m_program.load(kPrefix + language, kFolder))
        return;
    m_language = language;
    QCoreApplication::installTranslator(&m_program);
    // Debian's qt6-translations-l10n; without it Qt's texts stay English.
    if (m_qt.load(QStringLiteral("qtbase_") + language,
                  QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&m_qt);
}

Translations::~Translations()
{
    QCoreApplication::removeTranslator(&m_qt);
    QCoreApplication::removeTranslator(&m_program);
}

QStringList Translations::wantedLanguages()
{
    // The first variable that is set decides: "C.UTF-8" cuts to "C" and returns {"C"}, which
    // choose takes as English; any other value falls back to the system locale.
    for (const char *variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = qEnvironmentVariable(variable);
        if (value.isEmpty())
            continue;
        const QString name = value.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
        if (name == QLatin1String("C") || name == QLatin1String("POSIX"))
            return {QStringLiteral("C")};
        break;
    }
    return QLocale::system().uiLanguages();
}

QString Translations::choose(const QStringList &wanted, const QStringList &translated)
{
    for (QString name : wanted) {
        // "pt-BR" becomes "pt_BR", the form of the file names; then the whole name is tried, then
        // "pt" alone.
        name.replace(QLatin1Char('-'), QLatin1Char('_'));
        if (meansTheTextsAsWritten(name))
            return {};
        if (translated.contains(name))
            return name;
        const QString language = name.section(QLatin1Char('_'), 0, 0);
        if (translated.contains(language))
            return language;
    }
    return {};
}

QStringList Translations::translated()
{
    QStringList names;
    const QStringList files =
        QDir(kFolder).entryList({kPrefix + QStringLiteral("*.qm")}, QDir::Files, QDir::Name);
    // "notepack_pt_BR.qm" loses its prefix and ".qm", leaving "pt_BR".
    for (const QString &file : files)
        names.append(file.mid(kPrefix.size()).chopped(3));
    return names;
}
