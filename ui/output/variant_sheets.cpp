#include "ui/output/variant_sheets.h"

#include "editing/edge_editor.h"
#include "editing/practice_graph.h"
#include "editing/files/atomic_file.h"
#include "ui/output/variant_sheets_pages.h"
#include "views/graph_state.h"
#include "views/stepper.h"

#include <QBuffer>
#include <QCursor>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>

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
    if (error.isEmpty())
        error = atomicfile::refusalOf(path);
    if (!error.isEmpty())
        return error;

    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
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
    return atomicfile::write(path, pdf.data());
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
