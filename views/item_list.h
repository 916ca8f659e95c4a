// The items of a list box, held compact: an edge "a;b" of two vertices 0..9
// (every item the editor, the conversion and a file ever make) is one byte,
// and any other text is kept beside under its place, so that a million edges
// take a megabyte, copies share them, and the counts read bytes, not texts.
// The texts come back exactly as they went in.
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <initializer_list>

class ItemList
{
public:
    // The byte of an item that is no edge "a;b"; an edge is a * 10 + b.
    static constexpr int NotAnEdge = 0xFF;

    ItemList() = default;
    // From texts, as a list box held them before (also implicitly, so that
    // a list of texts can be handed where items are taken).
    ItemList(const QStringList &items); // NOLINT(google-explicit-constructor)
    ItemList(std::initializer_list<QString> items);

    qsizetype size() const { return m_codes.size(); }
    qsizetype count() const { return size(); }
    bool isEmpty() const { return m_codes.isEmpty(); }

    // The text of item i (0 <= i < size()).
    QString at(qsizetype i) const;
    QString operator[](qsizetype i) const { return at(i); }
    // The byte of item i: the edge's a * 10 + b, or NotAnEdge.
    int code(qsizetype i) const { return static_cast<unsigned char>(m_codes.at(i)); }
    // The bytes of all items, in their order.
    const QByteArray &codes() const { return m_codes; }
    // Both vertices of item i as edgeitem::read reads its text.
    bool read(qsizetype i, int &a, int &b) const;
    // True when some item is no edge "a;b".
    bool hasOtherTexts() const { return !m_others.isEmpty(); }

    qsizetype indexOf(const QString &text, qsizetype from = 0) const;
    bool contains(const QString &text) const { return indexOf(text) >= 0; }

    void reserve(qsizetype size) { m_codes.reserve(size); }
    void append(const QString &item);
    // Appends the edge "a;b" of two vertices 0..9.
    void appendEdge(int a, int b) { m_codes.append(char(a * 10 + b)); }
    // Appends count edges: edge(k, a, b) gives the k-th one's two vertices 0..9.
    template <typename Edge>
    void appendEdges(qsizetype count, Edge edge)
    {
        const qsizetype at = m_codes.size();
        m_codes.resize(at + count);
        char *codes = m_codes.data() + at;
        for (qsizetype k = 0; k < count; ++k) {
            int a = 0;
            int b = 0;
            edge(k, a, b);
            codes[k] = char(a * 10 + b);
        }
    }
    void removeAt(qsizetype i);
    void removeLast() { removeAt(size() - 1); }
    void clear();

    QStringList toStringList() const;

    bool operator==(const ItemList &other) const { return m_codes == other.m_codes && m_others == other.m_others; }
    bool operator!=(const ItemList &other) const { return !(*this == other); }

    // The byte of a text: its edge's, or NotAnEdge.
    static int codeOf(const QString &text);

    class const_iterator
    {
    public:
        const_iterator(const ItemList *list, qsizetype at) : m_list(list), m_at(at) {}
        QString operator*() const { return m_list->at(m_at); }
        const_iterator &operator++()
        {
            ++m_at;
            return *this;
        }
        bool operator==(const const_iterator &other) const { return m_at == other.m_at; }
        bool operator!=(const const_iterator &other) const { return m_at != other.m_at; }

    private:
        const ItemList *m_list;
        qsizetype m_at;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

private:
    QByteArray m_codes;
    QMap<qsizetype, QString> m_others; // the items that are no edge, by place
};
