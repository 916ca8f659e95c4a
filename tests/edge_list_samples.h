// Byte strings, item lists and files shared by the tests of the edge list
// format and of edge list files on disk.
#pragma once

#include "editing/files/edge_list_format.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

// A byte string with its embedded NUL bytes kept.
template <std::size_t N>
inline QByteArray bytes(const char (&text)[N])
{
    return QByteArray(text, static_cast<qsizetype>(N - 1));
}

inline QByteArray repeated(char c, int count)
{
    return QByteArray(count, c);
}

// "a;b a;b ..." so that a mismatch shows the whole list.
inline QString pairsText(const std::vector<edgefile::VertexPair> &pairs)
{
    QStringList parts;
    for (const edgefile::VertexPair &pair : pairs)
        parts << QStringLiteral("%1;%2").arg(pair.a).arg(pair.b);
    return parts.join(QLatin1Char(' '));
}

// What a read gave: its pairs as pairsText, or where and why it failed, as
// "not a number at line 2: 1x". Bytes outside 33..126 of the word show as \xNN,
// and a cut word ends in "...".
inline QString outcomeText(const edgefile::ReadResult &result)
{
    if (result.ok())
        return pairsText(result.pairs);
    QString why;
    switch (result.error) {
    case edgefile::ReadError::NotANumber: why = QStringLiteral("not a number"); break;
    case edgefile::ReadError::NotAVertex: why = QStringLiteral("not a vertex"); break;
    case edgefile::ReadError::UnpairedNumber: why = QStringLiteral("no pair"); break;
    case edgefile::ReadError::None: break;
    }
    QString token;
    for (const char c : result.token) {
        const auto byte = static_cast<unsigned char>(c);
        token += byte > 32 && byte < 127 ? QString(QLatin1Char(c))
                                         : QStringLiteral("\\x") + QString::number(byte, 16).toUpper().rightJustified(2, u'0');
    }
    if (result.tokenCut)
        token += QStringLiteral("...");
    return QStringLiteral("%1 at line %2: %3").arg(why).arg(result.line).arg(token);
}

inline edgefile::ReadResult read(const QByteArray &data)
{
    return edgefile::readPairs(std::string_view(data.constData(), static_cast<std::size_t>(data.size())));
}

inline QByteArray compose(const QStringList &items)
{
    std::vector<std::string> plain;
    for (const QString &item : items)
        plain.push_back(item.toLatin1().toStdString());
    return QByteArray::fromStdString(edgefile::composeFile(plain));
}

inline const QStringList &defaultItems()
{
    static const QStringList items = {"0;2", "0;6", "1;2", "2;5", "3;5", "4;6", "1;4", "2;4"};
    return items;
}

inline QByteArray defaultFileBytes()
{
    return QByteArray::fromHex("30 20 32 0D 0A 30 20 36 0D 0A 31 20 32 0D 0A 32 20 35 0D 0A"
                               "33 20 35 0D 0A 34 20 36 0D 0A 31 20 34 0D 0A 32 20 34");
}

// Items i%10;(i/10)%10 for i < count, as the saved file and as the expected pairs.
inline QByteArray manyPairsFile(int count, QString *expected)
{
    QStringList items;
    items.reserve(count);
    for (int i = 0; i < count; ++i)
        items << QStringLiteral("%1;%2").arg(i % 10).arg((i / 10) % 10);
    if (expected)
        *expected = QStringList(items).join(QLatin1Char(' '));
    return compose(items);
}


// count edges "a;b" of neighbouring vertices 0..9, for the large graphs of
// the recovery copy's tests and of the child process they start.
inline QStringList manyItems(int count)
{
    QStringList items;
    items.reserve(count);
    for (int i = 0; i < count; ++i)
        items << QStringLiteral("%1;%2").arg(i % 9).arg(i % 9 + 1);
    return items;
}
