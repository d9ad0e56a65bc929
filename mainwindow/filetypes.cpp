// SPDX-License-Identifier: MIT
#include "filetypes.h"

#include "filenametext.h"

#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace {

struct Registry {
    FileType any{QStringLiteral("special/any"), QStringLiteral("????"), QStringLiteral("????"), {}};
    FileType folder{
        QStringLiteral("special/folder"), QStringLiteral("fold"), QStringLiteral("MACS"), {}};
    FileType disk{
        QStringLiteral("special/disk"), QStringLiteral("disk"), QStringLiteral("MACS"), {}};
    FileType memopadArchive{QString::fromLatin1(QT_TRANSLATE_NOOP("FileTypes", "Memopad Archive")),
                            {},
                            {},
                            {QStringLiteral(".mpa")}};
};

std::unique_ptr<Registry> &registry()
{
    static std::unique_ptr<Registry> instance;
    return instance;
}

const Registry &initialized()
{
    // Creates the registry on first use, including after release() has emptied it.
    if (!registry())
        FileTypes::_Initialize();
    return *registry();
}

} // namespace

void FileTypes::_Initialize()
{
    registry() = std::make_unique<Registry>();
}

void FileTypes::release()
{
    registry().reset();
}

const FileType &FileTypes::pSpecialAny()
{
    return initialized().any;
}

const FileType &FileTypes::pSpecialFolder()
{
    return initialized().folder;
}

const FileType &FileTypes::pSpecialDisk()
{
    return initialized().disk;
}

const FileType &FileTypes::pMemopadArchive()
{
    return initialized().memopadArchive;
}

QString FileTypes::shownName(const FileType &type)
{
    // The archive type's name is marked for translation in the "FileTypes" context that tr uses
    // here; the special names are not marked.
    return tr(type.name.toUtf8().constData());
}

QString FileTypes::typeOf(const QString &path)
{
    // By the name's bytes: QFileInfo cannot find a name that is not UTF-8.
    std::error_code error;
    // status() follows symbolic links, so a link counts as whatever it points to; errors come back
    // in error instead of as an exception.
    const std::filesystem::file_status status = std::filesystem::status(fileNameBytes(path), error);
    if (error || !std::filesystem::exists(status))
        return {};
    if (!std::filesystem::is_directory(status))
        return pSpecialAny().name;
    const QFileInfo entry(path);
    // A folder that is its own storage's root, such as a mounted volume, counts as a disk.
    if (QStorageInfo(entry.absoluteFilePath()).rootPath() == entry.absoluteFilePath())
        return pSpecialDisk().name;
    return pSpecialFolder().name;
}

bool FileTypes::holdsEntryOfType(const QList<QUrl> &urls, const QStringList &types)
{
    return std::ranges::any_of(urls, [&types](const QUrl &url) {
        // Remote URLs are skipped; a local one's path is read by its bytes, as typeOf needs.
        return url.isLocalFile() && types.contains(typeOf(fileNameOfUrl(url)));
    });
}

QStringList FileTypes::dropTypes()
{
    return {pSpecialFolder().name, pSpecialDisk().name, pSpecialAny().name};
}
