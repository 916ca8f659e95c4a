// Opening one printed variant of a test again, at home: the graph of variant
// k of a seed, exactly the one its sheet shows, and the command that the
// sheet prints for it.
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace variants {

struct Opened
{
    QStringList edges; // the edge items "a;b", in the order drawn; empty when refused
    QString refusal;   // why the number opens nothing; empty when it opens a variant
};

// Variant number (from 1) of seed: refused outside the numbers a run makes.
Opened open(quint64 seed, int number);

// The number typed for a variant: a whole number from 1 to the most a run
// makes; -1 and the refusal in *refusal otherwise.
int readNumber(const QString &typed, QString *refusal);

// "virlan --seed 7 --variant 3": what opens the variant.
QString openCommand(quint64 seed, int number);
// "Открыть дома: virlan --seed 7 --variant 3", the line of the variant's sheet.
QString openAtHomeLine(quint64 seed, int number);

} // namespace variants
