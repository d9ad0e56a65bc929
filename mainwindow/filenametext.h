// SPDX-License-Identifier: MIT
#pragma once

#include "filenamecodec.h"

#include <QString>
#include <QUrl>

#include <algorithm>
#include <string>
#include <string_view>

// File names between the archive core (bytes) and the window (text), without
// losing a byte of a name that is not valid UTF-8 on the way. Most names are
// ASCII, which is the same in both and goes across in one copy: a drop of
// thousands of files spends much of its time here.
inline QString fileNameText(std::string_view bytes)
{
    if (std::ranges::all_of(bytes,
                            [](char byte) { return static_cast<unsigned char>(byte) < 0x80; }))
        return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    return QString::fromStdU16String(notepack::decodeFileName(bytes));
}

inline std::string fileNameBytes(const QString &text)
{
    if (std::ranges::all_of(text, [](QChar unit) { return unit.unicode() < 0x80; }))
        return text.toLatin1().toStdString();
    return notepack::encodeFileName(text.toStdU16String());
}

// A local file's URL holds the name's bytes in its percent-encoding even
// where they are not UTF-8, which QUrl::toLocalFile() would replace.
inline QString fileNameOfUrl(const QUrl &url)
{
    return fileNameText(
        QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString());
}
