/*
 * Both requests run the same course: refresh the proposals in a kept request, run its dialog
 * through the modal hook, do the work, then report by showError or say. The requests are members,
 * so confirmed choices come back in the next dialog. All hooks but shownPosition are called
 * unchecked and must be set.
 */
#include "ui/output/output_requests.h"

#include "ui/output/picture_file.h"
#include "ui/output/variant_sheets.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <QWidget>

// The window becomes the QObject parent and deletes this object; modal is held by reference and
// must outlive it.
OutputRequests::OutputRequests(ModalWorld &modal, QWidget *window, Window hooks)
    : QObject(window), m_modal(modal), m_window(window), m_hooks(std::move(hooks))
{
    m_variants.file.Filter = QStringLiteral("Документы PDF (*.pdf)|*.pdf");
}

void OutputRequests::savePicture()
{
    if (m_pictureDialog.File.Filter.isEmpty())
        m_pictureDialog.File.Filter = QStringLiteral("Рисунок PNG|*.png|Рисунок SVG|*.svg");
    m_pictureDialog.File.InitialDir = m_modal.currentDirectory();
    const int position = m_hooks.shownPosition ? m_hooks.shownPosition() : 0;
    // The type follows the last confirmed name: after a .svg, click 12 proposes «граф-шаг-12.svg».
    // With no name yet it is PNG.
    const bool svg = picture::formatOf(m_pictureDialog.File.FileName) == picture::Format::Svg;
    m_pictureDialog.File.ProposedName =
        QStringLiteral("граф-шаг-%1.%2").arg(position).arg(svg ? QStringLiteral("svg") : QStringLiteral("png"));
    // The filled screen and the close-up are slides already: saved as shown.
    m_pictureDialog.AsksContent = inWindowLayout();
    bool confirmed = false;
    // The result comes back through the captured flag, so the hook must run the call before it
    // returns.
    m_hooks.modal([&] { confirmed = m_modal.executeSavePicture(m_window, m_pictureDialog); });
    if (!confirmed)
        return;
    const QString path = m_pictureDialog.File.FileName;
    picture::Content content {m_hooks.shown()};
    // The layout is tested again because Shows may still hold a choice from an earlier run; empty
    // parts mean the whole widget.
    if (inWindowLayout() && m_pictureDialog.Shows == PictureDialog::Content::ViewsAlone)
        content.parts = m_hooks.views();
    const QString error = picture::save(content, path, m_pictureDialog.ScalePercent);
    if (!error.isEmpty()) {
        m_hooks.showError(error, QString());
        return;
    }
    m_hooks.say(QStringLiteral("Картинка сохранена: %1").arg(QFileInfo(path).fileName()));
}

bool OutputRequests::inWindowLayout() const
{
    return m_hooks.shown() == m_window && !m_hooks.fillsScreen();
}

void OutputRequests::makeVariants()
{
    m_variants.seed = m_hooks.seed().value_or(QRandomGenerator::system()->generate64());
    m_variants.file.InitialDir = m_modal.currentDirectory();
    bool confirmed = false;
    m_hooks.modal([&] { confirmed = m_modal.askVariants(m_window, m_variants); });
    if (!confirmed)
        return;
    const bool toFile = m_variants.target == VariantsRequest::Target::File;
    // A null file name selects printing. An empty result means success.
    const QString error = variants::make(m_variants.count, m_variants.seed, toFile ? &m_variants.file.FileName : nullptr,
                                         m_variants.printer.get());
    if (!error.isEmpty()) {
        m_hooks.showError(toFile ? QStringLiteral("Варианты не сохранены") : QStringLiteral("Варианты не напечатаны"),
                          error);
        return;
    }
    // The path is filled in last, so a "%1" within it is not taken for a place marker.
    m_hooks.say(QStringLiteral("Вариантов: %1, семя %2 — %3")
                    .arg(m_variants.count)
                    .arg(m_variants.seed)
                    .arg(toFile ? QStringLiteral("сохранены в ") + m_variants.file.FileName
                                : QStringLiteral("отправлены на печать")));
}
