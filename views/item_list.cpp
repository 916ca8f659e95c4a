/*
 * Stores each item as one byte, with the text of a non-edge in a map keyed by its place. A lookup
 * reads the byte first and goes to the map only on NotAnEdge. Both stores must therefore change
 * together whenever an item is added or removed.
 */
#include "views/item_list.h"

#include "views/tokens.h"

#include <algorithm>
#include <cstring>

namespace {

QString edgeText(int code)
{
    // Code 25 gives "2;5", and code 7 gives "0;7". The array has no terminator, so the length is
    // passed.
    const char16_t text[3] = {char16_t(u'0' + code / 10), u';', char16_t(u'0' + code % 10)};
    return QString(reinterpret_cast<const QChar *>(text), 3);
}

} // namespace

ItemList::ItemList(const QStringList &items)
{
    m_codes.reserve(items.size());
    for (const QString &item : items)
        append(item);
}

ItemList::ItemList(std::initializer_list<QString> items)
{
    m_codes.reserve(qsizetype(items.size()));
    for (const QString &item : items)
        append(item);
}

int ItemList::codeOf(const QString &text)
{
    // Only the exact three-character form is packed; "2; 5" or "12;3" stays a text, so that it
    // comes back unchanged. Edge codes run from 0 to 99 and can't collide with NotAnEdge.
    if (text.size() != 3 || text.at(1) != QLatin1Char(';'))
        return NotAnEdge;
    const int a = text.at(0).unicode() - '0';
    const int b = text.at(2).unicode() - '0';
    if (a < 0 || a > 9 || b < 0 || b > 9)
        return NotAnEdge;
    return a * 10 + b;
}

QString ItemList::at(qsizetype i) const
{
    const int c = code(i);
    return c == NotAnEdge ? m_others.value(i) : edgeText(c);
}

bool ItemList::read(qsizetype i, int &a, int &b) const
{
    const int c = code(i);
    if (c == NotAnEdge)
        return edgeitem::read(m_others.value(i), a, b);
    a = c / 10;
    b = c % 10;
    return true;
}

qsizetype ItemList::indexOf(const QString &text, qsizetype from) const
{
    // A negative start counts back from the end: with 5 items, -2 starts at 3 and -9 at 0.
    if (from < 0)
        from = std::max<qsizetype>(0, from + size());
    if (from >= size())
        return -1;
    const int c = codeOf(text);
    // An edge text is never in the map, so searching the bytes is enough.
    if (c != NotAnEdge) {
        const void *found = std::memchr(m_codes.constData() + from, c, std::size_t(size() - from));
        return found ? static_cast<const char *>(found) - m_codes.constData() : -1;
    }
    // Keys ascend, so the first match is the lowest place.
    for (auto it = m_others.lowerBound(from); it != m_others.cend(); ++it) {
        if (it.value() == text)
            return it.key();
    }
    return -1;
}

void ItemList::append(const QString &item)
{
    const int c = codeOf(item);
    // Must run before the byte is appended, while size() is still the new item's place.
    if (c == NotAnEdge)
        m_others.insert(size(), item);
    m_codes.append(char(c));
}

void ItemList::removeAt(qsizetype i)
{
    m_codes.remove(i, 1);
    if (m_others.isEmpty())
        return;
    // The texts after it move up one place.
    QMap<qsizetype, QString> others;
    // With texts at 1, 3 and 7, removing item 3 leaves them at 1 and 6.
    for (auto it = m_others.cbegin(); it != m_others.cend(); ++it) {
        if (it.key() != i)
            others.insert(it.key() < i ? it.key() : it.key() - 1, it.value());
    }
    m_others = others;
}

void ItemList::clear()
{
    m_codes.clear();
    m_others.clear();
}

QStringList ItemList::toStringList() const
{
    QStringList texts;
    texts.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        texts << at(i);
    return texts;
}
