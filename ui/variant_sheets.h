// Variants of a test for a class, on paper: one page per variant with its
// graph drawn and listed and the three tables left empty to fill by hand,
// then the answer pages with each variant's tables as the conversion fills
// them. Variant k of a seed is the k-th graph «Случайный граф» gives with
// that seed, so a variant can be shown in the window as well.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

class QPrinter;

namespace variants {

// How many variants one run makes.
constexpr int FewestVariants = 1;
constexpr int MostVariants = 200;
// The answer pages hold this many variants each.
constexpr int KeysPerPage = 3;

// A variant's graph and its filled tables, each cell as the program's table
// holds it (" 1", " X", " O", "V3", "" for an empty one). Rows are the
// vertices 0..9.
struct Variant
{
    int number = 0;               // from 1
    QStringList edges;            // the edge items "a;b", in the order drawn
    QList<QStringList> incidence; // columns E1..En
    QList<QStringList> adjacency; // columns V0..V9
    QList<QStringList> lists;     // the neighbour cells, columns 1..9 of the lists
};

// The graph of variant number (from 1): the one «Случайный граф» gives the
// number-th time in a window started with this seed.
QStringList edgesOf(quint64 seed, int number);

// The tables of this graph as the conversion fills them, clicked through as
// the step button does it: each as the window shows it when the stage that
// writes it ends (the next stage empties it again).
Variant solve(const QStringList &edges);

// Both of the above.
Variant variant(quint64 seed, int number);

// Pages: count variant pages, then the answer pages.
int answerPages(int count);
int pageCount(int count);

// "Число вариантов должно быть …" for a count outside FewestVariants..MostVariants; else empty.
QString countRefusal(int count);

// Writes the pages as an A4 PDF with its fonts embedded, replacing the file
// at path whole (see atomicfile::write). The error's words, or an empty text; a path
// that cannot take the file is refused before anything is drawn.
QString writePdf(const QString &path, int count, quint64 seed);

// Paints the same pages on a printer set up by the caller, on its page size
// within its margins, the layout shrunk where the page is smaller than A4.
// The error's words, or an empty text.
QString print(QPrinter &printer, int count, quint64 seed);

// The run of `virlan --variants count --output path [--seed seed]`, made
// without a window: writes the file and returns the process's exit code, 0
// or 1 with the error on standard error. Without a seed one is drawn at
// random and named on standard output, so the same variants can be made again.
int writeFromCommandLine(const QString &path, int count, std::optional<quint64> seed);

} // namespace variants
