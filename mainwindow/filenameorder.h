// SPDX-License-Identifier: MIT
#pragma once

#include "fileentrywalk.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QLocale>
#include <QString>

// The order of file names in the window, for Sort List and for the files of
// a dropped folder: the order of the user's language (accents, letter case
// and alphabets as a person of that language sorts them), with numbers by
// value, so that "note 2" comes before "note 10". The C locale orders only
// bytes, so there English's order stands in. Names that collate alike fall
// back to their characters, so the order is total.
class FileNameOrder {
public:
    explicit FileNameOrder(const QLocale &locale = QLocale());

    int compare(const QString &a, const QString &b) const;

    // A name prepared for sorting many: comparing keys is much faster than
    // comparing names.
    struct Key {
        QCollatorSortKey collated;
        QString name;
    };
    Key key(const QString &name) const;
    static bool less(const Key &a, const Key &b);

    // For the folder walk, which has names as bytes.
    notepack::FileEntryWalk::NameOrder asWalkOrder() const;

private:
    QCollator m_collator;
};
