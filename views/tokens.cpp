/*
 * Builds and reads the short texts used as cell tokens and edge items, by character position and
 * without any splitting. Edges can be read in two ways: read tests both vertices and reports
 * failure by its result, while first and second go through digitAt, which throws with a message
 * about the item.
 */
#include "views/tokens.h"

#include "views/failures.h"

namespace token {

QString vertex(int v)
{
    return QLatin1Char('V') + QString::number(v);
}

int vertexOf(const QString &cell)
{
    if (cell.size() < 2 || cell.at(0) != QLatin1Char('V'))
        return -1;
    // Only one digit is looked at, so "V12" gives 1.
    const int digit = cell.at(1).unicode() - '0';
    return digit >= 0 && digit <= 9 ? digit : -1;
}

QString edge(int n)
{
    return QLatin1Char('E') + QString::number(n);
}

} // namespace token

namespace edgeitem {

namespace {

const QLatin1Char Separator(';');

// The detail of an unreadable vertex: which item, and what a vertex must be.
QString unreadable(const QString &item, int position)
{
    return QStringLiteral("Ребро «%1»: %2 вершина должна быть цифрой от 0 до 9.")
        .arg(item, position == 0 ? QStringLiteral("первая") : QStringLiteral("вторая"));
}

int digitAt(const QString &item, int position)
{
    if (position >= item.size())
        throw ConvertError(QString(), unreadable(item, position));
    const QChar c = item.at(position);
    if (c < QLatin1Char('0') || c > QLatin1Char('9'))
        throw ConvertError(QString(c), unreadable(item, position));
    return c.unicode() - '0';
}

} // namespace

QString make(const QString &a, const QString &b)
{
    return a + Separator + b;
}

QString make(int a, int b)
{
    return make(QString::number(a), QString::number(b));
}

bool read(const QString &item, int &a, int &b)
{
    if (item.size() < 3)
        return false;
    const int first = item.at(0).unicode() - '0';
    const int second = item.at(2).unicode() - '0';
    // The subtraction is done in int, so a character below '0' gives a negative number and fails
    // here. "12;3" fails too: its third character is ';', which lies 11 above '0'.
    if (first < 0 || first > 9 || second < 0 || second > 9)
        return false;
    a = first;
    b = second;
    return true;
}

int first(const QString &item)
{
    return digitAt(item, 0);
}

int second(const QString &item)
{
    return digitAt(item, 2);
}

} // namespace edgeitem
