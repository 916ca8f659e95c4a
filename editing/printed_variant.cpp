/*
 * Turns a seed and a variant number into edges or a refusal, and into the command that names them;
 * a number given as int and one typed as text share one range and one wording.
 */
#include "editing/printed_variant.h"

#include "editing/variant_data.h"

namespace variants {

namespace {

QString numberRefusal(const QString &typed)
{
    // The typed text is filled in last: a "%1" inside it would otherwise be taken as the place of
    // a later arg.
    return QStringLiteral("Номер варианта должен быть целым от %1 до %2, а не «%3».")
        .arg(FewestVariants)
        .arg(MostVariants)
        .arg(typed.left(40));
}

} // namespace

Opened open(quint64 seed, int number)
{
    Opened opened;
    if (number < FewestVariants || number > MostVariants) {
        opened.refusal = numberRefusal(QString::number(number));
        return opened;
    }
    // The sheets draw variant k as the k-th «Случайный граф» of the seed.
    opened.edges = edgesOf(seed, number);
    return opened;
}

int readNumber(const QString &typed, QString *refusal)
{
    bool number = false;
    // Text such as "3a", or a number too large for int, leaves the flag false.
    const int value = typed.trimmed().toInt(&number);
    if (number && value >= FewestVariants && value <= MostVariants)
        return value;
    if (refusal)
        *refusal = numberRefusal(typed);
    return -1;
}

QString openCommand(quint64 seed, int number)
{
    return QStringLiteral("virlan --seed %1 --variant %2").arg(seed).arg(number);
}

QString openAtHomeLine(quint64 seed, int number)
{
    return QStringLiteral("Открыть дома: ") + openCommand(seed, number);
}

} // namespace variants
