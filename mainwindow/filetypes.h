// SPDX-License-Identifier: MIT
#pragma once

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

struct FileType {
    QString name;
    QString macType;
    QString macCreator;
    QStringList extensions;
};

// The file types the program knows: three that drops are accepted for, and
// the archive's own, which the save dialog filters by. Created once at
// start-up, before any window.
class FileTypes {
    Q_DECLARE_TR_FUNCTIONS(FileTypes)

public:
    static void _Initialize();
    static void release();

    static const FileType &pSpecialAny();
    static const FileType &pSpecialFolder();
    static const FileType &pSpecialDisk();
    static const FileType &pMemopadArchive();
    // The type's name as the user reads it (in a dialog's filter), in the
    // user's language; the registry keeps the name as written.
    static QString shownName(const FileType &type);

    // The name of the registered type that matches the entry at path (a
    // name that is not UTF-8 as fileNameText gives it): folders and disks
    // have their own, every other existing entry is "special/any", and an
    // entry that does not exist has none (empty).
    static QString typeOf(const QString &path);
    // Whether one of urls names a local entry of one of types.
    static bool holdsEntryOfType(const QList<QUrl> &urls, const QStringList &types);
    // The types a window and its list accept drops of, in that order.
    static QStringList dropTypes();
};
