// SPDX-License-Identifier: MIT
#include "filenameorder.h"

#include "filenametext.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace {

QLocale collationLocale(const QLocale &locale)
{
    // The C locale has no collation of its own, so English's rules are used instead.
    return locale.language() == QLocale::C ? QLocale(QLocale::English) : locale;
}

} // namespace

FileNameOrder::FileNameOrder(const QLocale &locale)
    : m_collator(collationLocale(locale))
{
    // Numeric mode compares runs of digits by value, which puts "2" before "10".
    m_collator.setNumericMode(true);
}

int FileNameOrder::compare(const QString &a, const QString &b) const
{
    if (const int order = m_collator.compare(a, b))
        return order;
    // Names the collator finds equal fall back to UTF-16 code-unit order, so two different names
    // never compare equal.
    return a.compare(b);
}

FileNameOrder::Key FileNameOrder::key(const QString &name) const
{
    return {m_collator.sortKey(name), name};
}

bool FileNameOrder::less(const Key &a, const Key &b)
{
    if (const int order = a.collated.compare(b.collated))
        return order < 0;
    // The same tie-break as compare(), so sorting by keys gives the same order as comparing names.
    return a.name < b.name;
}

notepack::FileEntryWalk::NameOrder FileNameOrder::asWalkOrder() const
{
    // Sorting a folder compares each name many times; it is decoded and
    // keyed once. The keys of earlier folders are let go now and then.
    constexpr std::size_t kKeysKept = 1 << 16;
    // Shared so that every copy of the returned function uses one cache.
    auto keys = std::make_shared<std::unordered_map<std::string, Key>>();
    return [order = *this, keys](std::string_view a, std::string_view b) {
        // The cache is cleared only before either lookup, so the reference x taken below is never
        // left dangling; unordered_map keeps its elements in place when it rehashes.
        if (keys->size() >= kKeysKept)
            keys->clear();
        const auto keyOf = [&order, &keys](std::string_view name) -> const Key & {
            std::string bytes(name);
            if (const auto found = keys->find(bytes); found != keys->end())
                return found->second;
            return keys->emplace(std::move(bytes), order.key(fileNameText(name))).first->second;
        };
        const Key &x = keyOf(a);
        return less(x, keyOf(b));
    };
}
