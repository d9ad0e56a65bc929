// SPDX-License-Identifier: MIT
#pragma once

#include "filenamecodec.h"

#include <QString>
#include <QUrl>

#include <string>

// File names between the archive core (bytes) and the window (text), without
// losing a byte of a name that is not valid UTF-8 on the way.
inline QString fileNameText(const std::string &bytes)
{
    return QString::fromStdU16String(notepack::decodeFileName(bytes));
}

inline std::string fileNameBytes(const QString &text)
{
    return notepack::encodeFileName(text.toStdU16String());
}

// A local file's URL holds the name's bytes in its percent-encoding even
// where they are not UTF-8, which QUrl::toLocalFile() would replace.
inline QString fileNameOfUrl(const QUrl &url)
{
    return fileNameText(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString());
}
