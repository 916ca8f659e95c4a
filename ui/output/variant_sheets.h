// Variants of a test for a class, on paper: one page per variant with its
// graph drawn and listed and the three tables left empty to fill by hand,
// then the answer pages with each variant's tables as the conversion fills
// them. Variant k of a seed is the k-th graph «Случайный граф» gives with
// that seed, so a variant can be shown in the window as well.
#pragma once

#include "editing/variant_data.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

class QPrinter;

namespace variants {

// Writes the pages as an A4 PDF with its fonts embedded, replacing the file
// at path whole (see atomicfile::write). One count and seed give the same
// bytes in every run but for the creation date, which is now or, where the
// environment sets SOURCE_DATE_EPOCH, that many seconds since 1970 (UTC).
// The error's words, or an empty text; a path that cannot take the file, or
// a SOURCE_DATE_EPOCH that is no such number, is refused before anything is
// drawn.
QString writePdf(const QString &path, int count, quint64 seed);

// Paints the same pages on a printer set up by the caller: on its paper, in
// the file's margins and at the file's resolution whatever it had, so that
// on A4 every word stands where it does in the file; the layout is shrunk
// where the paper is smaller than A4. The error's words, or an empty text.
QString print(QPrinter &printer, int count, quint64 seed);

// The run of `virlan --variants count --output path [--seed seed]`, made
// without a window: writes the file and returns the process's exit code, 0
// or 1 with the error on standard error. Without a seed one is drawn at
// random and named on standard output, so the same variants can be made again.
int writeFromCommandLine(const QString &path, int count, std::optional<quint64> seed);

// The variants a teacher asked for in «Варианты…», with a wait cursor
// meanwhile: written to the PDF file at *pdfPath (".pdf" added to a name
// without it) or, without a path, printed on printer, if any. The error's
// words, or an empty text.
QString make(int count, quint64 seed, QString *pdfPath, QPrinter *printer);

} // namespace variants
