// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>
#include <QTranslator>

// Notepack's texts in the user's language, and Qt's own texts (the buttons
// and labels of its dialogs, key names) in the same one. The texts are
// written in English; another language is shown when it comes before
// English among the user's languages and Notepack has a translation for it.
// Widgets take their texts when they are made, so this is made before any
// window, and lives as long as the application object.
class Translations {
public:
    // Chooses from the environment and installs both translations.
    Translations();
    ~Translations();
    Translations(const Translations &) = delete;
    Translations &operator=(const Translations &) = delete;

    // The language shown, as "de"; empty for English.
    QString language() const { return m_language; }

    // The user's languages, most wanted first ("de-DE", "en"), as the system
    // locale gives them. A C or POSIX locale for messages means the texts as
    // written, whatever LANGUAGE says, as the C library has it.
    static QStringList wantedLanguages();
    // The first of wanted that Notepack has a translation for, by its whole
    // name or by its language alone; empty when English, or none, comes
    // first. translated names the translations ("de", "pt_BR").
    static QString choose(const QStringList &wanted, const QStringList &translated);
    // The translations built into the program.
    static QStringList translated();

private:
    QString m_language;
    QTranslator m_program;
    QTranslator m_qt;
};
