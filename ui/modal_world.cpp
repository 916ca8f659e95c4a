/*
 * Puts the window's modal requests on Qt's own widgets. Each box or dialog is built on the stack,
 * run with exec(), which blocks the caller while events go on, and its outcome handed back as a
 * plain value. The open and save dialogs share one helper that takes filter, folder and proposed
 * name from the caller's FileDialog and writes back a confirmed path. What must last between two
 * runs lives in the caller's structures.
 */
#include "ui/modal_world.h"

#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QDialog>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>
#include <cstdlib>

namespace {

class TimerTicker : public Ticker
{
public:
    void start(int intervalMs, std::function<void()> onTick) override
    {
        // Drops the connection of an earlier start; without it a restart would run the old
        // callback as well as the new one on each timeout.
        m_timer.disconnect();
        // No context object guards the callback: it stays connected until the next start or the
        // timer's end, so what it captures must live as long.
        QObject::connect(&m_timer, &QTimer::timeout, [tick = std::move(onTick)] { tick(); });
        m_timer.start(intervalMs);
    }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }
    int interval() const override { return m_timer.interval(); }

private:
    QTimer m_timer;
};

bool runFileDialog(QWidget *parent, FileDialog &dialog, QFileDialog::AcceptMode mode)
{
    QFileDialog box(parent);
    // Set ahead of the other properties, since it decides which kind of dialog they are applied
    // to.
    box.setOption(QFileDialog::DontUseNativeDialog);
    box.setAcceptMode(mode);
    // The open dialog takes names that do not exist (the load then reports
    // it); the save dialog replaces without asking and adds no extension.
    box.setFileMode(QFileDialog::AnyFile);
    if (mode == QFileDialog::AcceptSave)
        box.setOption(QFileDialog::DontConfirmOverwrite);
    box.setNameFilter(qtNameFilter(dialog.Filter));
    box.setDirectory(dialog.InitialDir);
    // After setDirectory on purpose: a full path takes the dialog to that file's own folder, so
    // InitialDir counts while no name is kept.
    if (!dialog.FileName.isEmpty())
        box.selectFile(dialog.FileName);
    // A cancelled dialog leaves FileName alone, so the same file is proposed next time.
    if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty())
        return false;
    dialog.FileName = QDir::toNativeSeparators(box.selectedFiles().first());
    return true;
}

} // namespace

QString qtNameFilter(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    // Takes the parts in pairs: "A|*.a|B|*.b" gives "A (*.a);;B (*.b)". A last description without
    // a pattern is dropped, and an empty filter gives an empty string.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString patterns = QLatin1Char('(') + parts.at(i + 1) + QLatin1Char(')');
        // A description that shows its patterns already is shown as it stands.
        filters << (parts.at(i).endsWith(patterns) ? parts.at(i) : parts.at(i) + QLatin1Char(' ') + patterns);
    }
    return filters.join(QStringLiteral(";;"));
}

void QtModalWorld::showMessage(QWidget *parent, const QString &text, const QString &caption, MessageIcon icon,
                               const QString &detail)
{
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
#ifdef VIRLAN_TRACE_MODAL
    // Test builds tell the real-program checks what each box says.
    std::fprintf(stderr, "virlan-box\t%s\t%s\t%s\n", qUtf8Printable(caption),
                 qUtf8Printable(QString(shown).replace(QLatin1Char('\n'), QLatin1String("\\n"))),
                 qUtf8Printable(detail));
    // Flushed before exec() blocks, so a reader gets the line while the box is still open.
    std::fflush(stderr);
#endif
    QMessageBox box(icon == MessageIcon::Error ? QMessageBox::Critical : QMessageBox::NoIcon, caption, shown,
                    QMessageBox::Ok, parent);
    // Must come before the lookup below: Qt creates this label only for a non-empty text, hence
    // the null check there.
    box.setInformativeText(detail);
    // A detail quotes a file's words and paths: shown as they are, never as markup.
    if (auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_informativelabel")))
        label->setTextFormat(Qt::PlainText);
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
}

bool QtModalWorld::executeOpen(QWidget *parent, FileDialog &dialog)
{
    return runFileDialog(parent, dialog, QFileDialog::AcceptOpen);
}

bool QtModalWorld::executeSave(QWidget *parent, FileDialog &dialog)
{
    return runFileDialog(parent, dialog, QFileDialog::AcceptSave);
}

QString QtModalWorld::currentDirectory()
{
    return QDir::currentPath();
}

void QtModalWorld::endProcess(int exitCode)
{
    // Runs no destructors and no atexit handlers, so whatever must survive has to be written
    // before the call.
    std::_Exit(exitCode);
}

SaveChanges QtModalWorld::askSaveChanges(QWidget *parent)
{
    QMessageBox box(QMessageBox::Question, parent ? parent->window()->windowTitle() : QString(),
                    QStringLiteral("Сохранить изменения в графе?"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
    // Only the captions change; exec() still returns the standard button values the switch tests.
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Да"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Нет"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("Отмена"));
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Yes: return SaveChanges::Save;
    case QMessageBox::No: return SaveChanges::Discard;
    // Esc and the close button arrive here too, so only an explicit Да or Нет lets the caller go
    // on.
    default: return SaveChanges::Cancel;
    }
}

void QtModalWorld::showHelp(QWidget *parent, const QString &title, const QString &html)
{
    QDialog box(parent);
    box.setWindowTitle(title);
    auto *layout = new QVBoxLayout(&box);
    auto *text = new QTextBrowser(&box);
    text->setHtml(html);
    text->setOpenLinks(false);
    layout->addWidget(text);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, &box);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Закрыть"));
    // The Close button has the reject role, so it is rejected, not accepted, that ends the dialog.
    QObject::connect(buttons, &QDialogButtonBox::rejected, &box, &QDialog::reject);
    layout->addWidget(buttons);
    box.exec();
}

std::unique_ptr<Ticker> QtModalWorld::makeTicker()
{
    // Has no Qt parent: destroying the returned pointer also stops the timer.
    return std::make_unique<TimerTicker>();
}
