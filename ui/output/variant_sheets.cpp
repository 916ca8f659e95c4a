#include "ui/output/variant_sheets.h"

#include "editing/edge_editor.h"
#include "editing/practice_graph.h"
#include "editing/files/atomic_file.h"
#include "ui/output/variant_sheets_pages.h"
#include "views/graph_state.h"
#include "views/stepper.h"

#include <QBuffer>
#include <QCursor>
#include <QDateTime>
#include <QGuiApplication>
#include <QHashSeed>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace variants {

namespace {

// Fine enough for the thinnest rule, 0.2 mm; both the file and the printer use it.
constexpr int Resolution = 600;

// All the pages, the painter begun on device.
QString paintPages(QPainter &p, QPagedPaintDevice &device, int count, quint64 seed)
{
    QList<Variant> all;
    all.reserve(count);
    for (int k = 1; k <= count; ++k) {
        all << variant(seed, k);
        if (k > 1 && !device.newPage())
            return QStringLiteral("Не удалось начать новую страницу.");
        paintVariantPage(p, all.last(), count, seed);
    }
    for (int page = 0; page < answerPages(count); ++page) {
        if (!device.newPage())
            return QStringLiteral("Не удалось начать новую страницу.");
        paintAnswerPage(p, all.mid(page * KeysPerPage, KeysPerPage), count, seed);
    }
    return QString();
}

// Qt's PDF writer keeps the fonts it embeds in a hash and writes them out in
// the hash's order, which follows the process's random hash seed: the same
// pages would come out as other bytes from one run to the next. The hashes
// made while the file is drawn, the writer's among them, take the fixed seed;
// those made after take a random one again, unless the seed was fixed
// before (each hash keeps the seed it was made with).
class FixedHashOrder
{
public:
    FixedHashOrder()
        : m_wasFixed(QHashSeed::globalSeed() == 0)
    {
        QHashSeed::setDeterministicGlobalSeed();
    }
    ~FixedHashOrder()
    {
        if (!m_wasFixed)
            QHashSeed::resetRandomGlobalSeed();
    }
    FixedHashOrder(const FixedHashOrder &) = delete;
    FixedHashOrder &operator=(const FixedHashOrder &) = delete;

private:
    bool m_wasFixed;
};

// The moment SOURCE_DATE_EPOCH names in seconds since 1970 (UTC), so that a
// build or a course's repository that sets it gets the same bytes again;
// none where it is not set, and the writer's clock dates the file. A value
// that is no such number is refused with words in *error.
std::optional<QDateTime> sourceDate(QString *error)
{
    const QString text = qEnvironmentVariable("SOURCE_DATE_EPOCH");
    if (text.isEmpty())
        return std::nullopt;
    // Up to the last second of the year 9999, which the file's date can hold.
    constexpr qint64 Last = 253402300799;
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,12}$"));
    const qint64 seconds = digits.match(text).hasMatch() ? text.toLongLong() : -1;
    if (seconds < 0 || seconds > Last) {
        *error = QStringLiteral("SOURCE_DATE_EPOCH должно быть числом секунд с 1970 года, а не «%1».").arg(text);
        return std::nullopt;
    }
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
}

// Puts date, in UTC, as the creation date of the file's information in
// place of the writer's clock. The objects after it move by the difference
// in length, so the table of their places is moved to match. False where
// the file is not laid out as Qt's writer lays it out.
bool setCreationDate(QByteArray &pdf, const QDateTime &date)
{
    static const QByteArray Key("/CreationDate (");
    const qsizetype start = pdf.indexOf(Key);
    const qsizetype end = start < 0 ? -1 : pdf.indexOf(')', start);
    const qsizetype startxref = pdf.lastIndexOf("startxref");
    if (end < 0 || startxref < end)
        return false;
    const QByteArray stamp = "D:" + date.toUTC().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + 'Z';
    const qsizetype valueAt = start + Key.size();
    const qsizetype shift = stamp.size() - (end - valueAt);

    // "startxref", the table's place and "%%EOF" end the file; the table
    // ("xref", "0 n", then n lines of 20 bytes, the place first) lies
    // between the date and them.
    static const QRegularExpression tail(QStringLiteral("^startxref\\s+([0-9]+)\\s+%%EOF\\s*$"));
    const QRegularExpressionMatch place = tail.match(QString::fromLatin1(pdf.mid(startxref)));
    if (!place.hasMatch())
        return false;
    const qsizetype xref = place.captured(1).toLongLong();
    static const QRegularExpression head(QStringLiteral("^xref\\s+0\\s+([0-9]+)\\s*\\n"));
    const QRegularExpressionMatch table = head.match(QString::fromLatin1(pdf.mid(xref, 64)));
    if (xref <= end || !table.hasMatch())
        return false;
    const qsizetype first = xref + table.capturedLength(0);
    const qsizetype lines = table.captured(1).toLongLong();
    if (first + lines * 20 > startxref)
        return false;
    for (qsizetype i = 0; i < lines; ++i) {
        char *line = pdf.data() + first + i * 20;
        const qint64 at = QByteArray(line, 10).toLongLong();
        if (at > start && line[17] == 'n')
            std::memcpy(line, QByteArray::number(at + shift).rightJustified(10, '0').constData(), 10);
    }
    pdf.replace(startxref + place.capturedStart(1), place.capturedLength(1), QByteArray::number(xref + shift));
    pdf.replace(valueAt, end - valueAt, stamp);
    return true;
}

QString documentTitle(quint64 seed)
{
    return QStringLiteral("Варианты для контрольной, семя %1").arg(seed);
}

void say(FILE *to, const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), to);
    std::fflush(to);
}

} // namespace

QString writePdf(const QString &path, int count, quint64 seed)
{
    QString error = countRefusal(count);
    std::optional<QDateTime> date;
    if (error.isEmpty())
        date = sourceDate(&error);
    if (error.isEmpty())
        error = atomicfile::refusalOf(path);
    if (!error.isEmpty())
        return error;

    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        const FixedHashOrder sameBytes;
        QPdfWriter writer(&pdf);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(PageMargin, PageMargin, PageMargin, PageMargin), QPageLayout::Millimeter));
        writer.setResolution(Resolution);
        writer.setTitle(documentTitle(seed));
        writer.setCreator(QStringLiteral("Вирлан"));
        QPainter p;
        if (!p.begin(&writer))
            return QStringLiteral("Не удалось начать PDF.");
        error = paintPages(p, writer, count, seed);
        p.end();
    }
    if (!error.isEmpty())
        return error;
    QByteArray bytes = pdf.data();
    if (date && !setCreationDate(bytes, *date))
        return QStringLiteral("Не удалось поставить в PDF дату из SOURCE_DATE_EPOCH.");
    return atomicfile::write(path, bytes);
}

QString print(QPrinter &printer, int count, quint64 seed)
{
    if (const QString error = countRefusal(count); !error.isEmpty())
        return error;
    // The file's margins on the paper chosen, whatever the dialog left: the
    // printer's own are often a few points, which puts the heading where
    // printers cut. A printer that cannot print so near the edge keeps its
    // least margins.
    QPageLayout layout = printer.pageLayout();
    layout.setUnits(QPageLayout::Millimeter);
    layout.setMode(QPageLayout::StandardMode);
    const QMarginsF least = layout.minimumMargins();
    layout.setMargins(QMarginsF(std::max(PageMargin, least.left()), std::max(PageMargin, least.top()),
                                std::max(PageMargin, least.right()), std::max(PageMargin, least.bottom())));
    if (!printer.setPageLayout(layout))
        return QStringLiteral("Принтер не принял поля страницы.");
    // Text is measured in the device's pixels: at the file's resolution the
    // lines break and the words stand where they do in the file.
    printer.setResolution(Resolution);
    printer.setDocName(documentTitle(seed));
    QPainter p;
    if (!p.begin(&printer))
        return QStringLiteral("Не удалось начать печать.");
    const QString error = paintPages(p, printer, count, seed);
    p.end();
    return error;
}

int writeFromCommandLine(const QString &path, int count, std::optional<quint64> seed)
{
    const quint64 used = seed ? *seed : QRandomGenerator::system()->generate64();
    const QString error = writePdf(path, count, used);
    if (!error.isEmpty()) {
        say(stderr, error + QLatin1Char('\n'));
        return 1;
    }
    if (!seed)
        say(stdout, QStringLiteral("Семя: %1 (те же варианты даст --seed %1)\n").arg(used));
    return 0;
}

QString make(int count, quint64 seed, QString *pdfPath, QPrinter *printer)
{
    // Two hundred variants take a few seconds.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    if (pdfPath) {
        if (!pdfPath->endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
            *pdfPath += QStringLiteral(".pdf");
        error = writePdf(*pdfPath, count, seed);
    } else if (printer) {
        error = print(*printer, count, seed);
    }
    QGuiApplication::restoreOverrideCursor();
    return error;
}

} // namespace variants
