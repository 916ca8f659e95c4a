// "Сохранить картинку" (F12): what is on screen, the window or the close-up,
// written as PNG or SVG at the scale chosen in its dialog, whole or not at
// all, and never into a pipe, a folder or a folder that is not there. Its
// dialog proposes a name for the click on show, completes the name typed
// and asks before it replaces a file.
#include "fake_modal_world.h"
#include "ui/presentation/close_up.h"
#include "ui/window/main_form.h"
#include "ui/window/screen_modes.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace {

const QString ErrorCaption = QStringLiteral("Ошибка");

struct Fixture
{
    FakeModalWorld fake;
    TfrmMain form{fake};
};

QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

// Shows the window, in viewing mode with a few steps made, and the close-up when asked.
bool showLesson(TfrmMain &form, bool closeUp)
{
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return false;
    form.btnOK->click();
    for (int i = 0; i < 5; ++i)
        form.btnStep->click();
    if (closeUp)
        form.screenModes().setCloseUp(true);
    return form.screenModes().isCloseUp() == closeUp;
}

void pressF12()
{
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    QVERIFY(target);
    QTest::keyClick(target, Qt::Key_F12);
}

QString readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A group the process may give a file and that is not the one a new file of
// its gets: any group for the superuser, else one of its other groups; -1
// when there is none.
gid_t anotherGroup()
{
    if (::geteuid() == 0)
        return ::getegid() == 4321 ? 4322 : 4321;
    const int count = ::getgroups(0, nullptr);
    std::vector<gid_t> groups(std::size_t(qMax(count, 0)));
    if (count > 0 && ::getgroups(count, groups.data()) == count) {
        for (const gid_t group : groups) {
            if (group != ::getegid())
                return group;
        }
    }
    return gid_t(-1);
}

// Answers the question "… уже существует. Заменить его?" whenever it comes
// up, in turn with answers (Нет when none is left), and keeps its texts.
class ReplaceAnswers
{
public:
    explicit ReplaceAnswers(QList<bool> answers) : m_answers(std::move(answers))
    {
        QObject::connect(&m_hand, &QTimer::timeout, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            asked << box->objectName() + QLatin1Char(':') + box->text();
            const bool yes = !m_answers.isEmpty() && m_answers.takeFirst();
            box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
        });
        m_hand.start(20);
    }
    QStringList asked;

private:
    QList<bool> m_answers;
    QTimer m_hand;
};

} // namespace

class TestPictureSave : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void savesWhatIsOnScreen_data();
    void savesWhatIsOnScreen();
    void refusesWhatIsNoFile_data();
    void refusesWhatIsNoFile();
    void replacedFileKeepsItsOwnerGroupAndMode_data();
    void replacedFileKeepsItsOwnerGroupAndMode();
    void writeBeyondTheFileSizeLimitKeepsTheOldFile();
    void cancelledDialogChangesNothing();
    void dialogOffersBothFormatsAndTheScales();
    void dialogProposesTheClickOnShow_data();
    void dialogProposesTheClickOnShow();
    void dialogCompletesTheNameAndAsksBeforeReplacing_data();
    void dialogCompletesTheNameAndAsksBeforeReplacing();
};

void TestPictureSave::cleanup()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY2(!w->isVisible(), qPrintable(QStringLiteral("still shown: ") + w->objectName()));
}

void TestPictureSave::savesWhatIsOnScreen_data()
{
    QTest::addColumn<bool>("closeUp");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("scale");

    QTest::newRow("window, PNG, 100 %") << false << "step.png" << 100;
    QTest::newRow("window, PNG, 200 %") << false << "step.png" << 200;
    QTest::newRow("window, SVG, 100 %") << false << "step.svg" << 100;
    QTest::newRow("window, SVG, 200 %") << false << "step.SVG" << 200;
    QTest::newRow("close-up, PNG, 100 %") << true << "close.png" << 100;
    QTest::newRow("close-up, PNG, 200 %") << true << "close.png" << 200;
    QTest::newRow("close-up, SVG, 200 %") << true << "close.svg" << 200;
    QTest::newRow("no extension is PNG") << false << "step" << 100;
}

void TestPictureSave::savesWhatIsOnScreen()
{
    QFETCH(bool, closeUp);
    QFETCH(QString, name);
    QFETCH(int, scale);
    QTemporaryDir dir;
    Fixture f;
    QVERIFY(showLesson(f.form, closeUp));
    const QString path = dir.filePath(name);
    f.fake.fileAnswers.enqueue(path);
    f.fake.pictureScale = scale;

    pressF12();

    QCOMPARE(f.fake.pictureDialogs.size(), 1);
    QVERIFY2(f.fake.messages.isEmpty(), qPrintable(f.fake.messages.value(0).text));
    QCOMPARE(entriesOf(dir.path()), QStringList{name});
    QWidget *shown = closeUp ? static_cast<QWidget *>(f.form.screenModes().closeUp()) : &f.form;
    const QSize expected = shown->size() * scale / 100;
    if (name.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        const QString svg = readAll(path);
        QVERIFY(svg.startsWith(QLatin1String("<?xml")));
        const QRegularExpressionMatch viewBox = QRegularExpression(QStringLiteral("viewBox=\"([^\"]*)\"")).match(svg);
        QVERIFY(viewBox.hasMatch());
        QCOMPARE(viewBox.captured(1), QStringLiteral("0 0 %1 %2").arg(expected.width()).arg(expected.height()));
        // The texts of the views are written as text, not as pixels.
        QVERIFY(svg.contains(QLatin1String("<text")));
    } else {
        QImage image;
        QVERIFY(image.load(path, "PNG"));
        QCOMPARE(image.size(), expected);
        // At 100 % it is what the screen shows, pixel for pixel.
        if (scale == 100)
            QCOMPARE(image.convertToFormat(QImage::Format_RGB32),
                     shown->grab().toImage().convertToFormat(QImage::Format_RGB32));
    }
    f.form.screenModes().setCloseUp(false);
}

void TestPictureSave::refusesWhatIsNoFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("words");

    QTest::newRow("pipe") << "pipe" << "это не обычный файл, а канал";
    QTest::newRow("folder") << "folder" << "это папка, а не файл";
    QTest::newRow("missing folder") << "missing" << "нет такой папки";
}

void TestPictureSave::refusesWhatIsNoFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, words);
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("picture.png"));
    if (kind == QLatin1String("pipe"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("picture.png")));
    else
        path = dir.filePath(QStringLiteral("nowhere/picture.png"));
    const QStringList before = entriesOf(dir.path());
    Fixture f;
    QVERIFY(showLesson(f.form, false));
    f.fake.fileAnswers.enqueue(path);

    pressF12();

    QCOMPARE(f.fake.messages.size(), 1);
    QCOMPARE(f.fake.messages.first().caption, ErrorCaption);
    QVERIFY2(f.fake.messages.first().text.contains(words), qPrintable(f.fake.messages.first().text));
    QVERIFY(f.fake.messages.first().text.contains(path));
    QCOMPARE(entriesOf(dir.path()), before);
}

void TestPictureSave::replacedFileKeepsItsOwnerGroupAndMode_data()
{
    QTest::addColumn<bool>("otherOwner"); // the old file is another user's (the superuser's test only)
    QTest::addColumn<int>("mode");        // of the old file
    QTest::addColumn<bool>("throughLink"); // the dialog's answer is a link to the old file

    QTest::newRow("another group, 0640") << false << 0640 << false;
    QTest::newRow("another owner and group, 0604") << true << 0604 << false;
    QTest::newRow("set-group-id kept after the group is given") << false << 02750 << false;
    QTest::newRow("through a link: the file it names keeps them") << false << 0640 << true;
}

void TestPictureSave::replacedFileKeepsItsOwnerGroupAndMode()
{
    QFETCH(bool, otherOwner);
    QFETCH(int, mode);
    QFETCH(bool, throughLink);
    if (otherOwner && ::geteuid() != 0)
        QSKIP("only the superuser may give a file to another user");
    const gid_t group = anotherGroup();
    if (group == gid_t(-1))
        QSKIP("the process has no other group to give a file");
    const uid_t owner = otherOwner ? 1234 : ::geteuid();

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("step.png"));
    {
        QFile old(file);
        QVERIFY(old.open(QIODevice::WriteOnly));
        QCOMPARE(old.write("old"), qint64(3));
    }
    const QByteArray native = QFile::encodeName(file);
    QCOMPARE(::chown(native.constData(), owner, group), 0);
    QCOMPARE(::chmod(native.constData(), mode_t(mode)), 0);
    QStringList expected {QStringLiteral("step.png")};
    QString path = file;
    if (throughLink) {
        path = dir.filePath(QStringLiteral("link.png"));
        QVERIFY(QFile::link(QStringLiteral("step.png"), path));
        expected.prepend(QStringLiteral("link.png"));
    }
    Fixture f;
    QVERIFY(showLesson(f.form, false));
    f.fake.fileAnswers.enqueue(path);

    pressF12();

    QVERIFY2(f.fake.messages.isEmpty(), qPrintable(f.fake.messages.value(0).text));
    QImage image;
    QVERIFY(image.load(file, "PNG"));
    struct stat info {};
    QCOMPARE(::lstat(native.constData(), &info), 0);
    QVERIFY(S_ISREG(info.st_mode));
    QCOMPARE(info.st_uid, owner);
    QCOMPARE(info.st_gid, group);
    QCOMPARE(QString::number(info.st_mode & 07777, 8), QString::number(mode, 8));
    QCOMPARE(entriesOf(dir.path()), expected);
    if (throughLink)
        QVERIFY(QFileInfo(path).isSymLink());
}

void TestPictureSave::writeBeyondTheFileSizeLimitKeepsTheOldFile()
{
    // SIGXFSZ is left as it is, which would end the process: the save holds it
    // and reports the system's EFBIG instead.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("step.png"));
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        QCOMPARE(old.write("old"), qint64(3));
    }
    Fixture f;
    QVERIFY(showLesson(f.form, false));
    f.fake.fileAnswers.enqueue(path);
    rlimit saved {};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit lowered = saved;
    lowered.rlim_cur = 100;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &lowered), 0);

    pressF12();

    ::setrlimit(RLIMIT_FSIZE, &saved);
    QCOMPARE(f.fake.messages.size(), 1);
    QCOMPARE(f.fake.messages.first().caption, ErrorCaption);
    QVERIFY2(f.fake.messages.first().text.contains(QStringLiteral("файл стал бы слишком большим")),
             qPrintable(f.fake.messages.first().text));
    QCOMPARE(readAll(path), QStringLiteral("old"));
    QCOMPARE(entriesOf(dir.path()), QStringList{QStringLiteral("step.png")});
}

void TestPictureSave::cancelledDialogChangesNothing()
{
    QTemporaryDir dir;
    Fixture f;
    QVERIFY(showLesson(f.form, false));
    const QString path = dir.filePath(QStringLiteral("step.png"));
    f.fake.fileAnswers.enqueue(path);
    f.fake.pictureScale = 200;
    pressF12();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    file.close();
    f.form.btnStep->click();

    pressF12(); // no answer left: cancelled

    QCOMPARE(f.fake.pictureDialogs.size(), 2);
    // The dialog proposed the last confirmed name and scale.
    QCOMPARE(f.fake.pictureDialogs.at(1).File.FileName, path);
    QCOMPARE(f.fake.pictureDialogs.at(1).ScalePercent, 200);
    QVERIFY(f.fake.messages.isEmpty());
    QCOMPARE(entriesOf(dir.path()), QStringList{QStringLiteral("step.png")});
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), saved);
}

void TestPictureSave::dialogOffersBothFormatsAndTheScales()
{
    PictureDialog asked;
    asked.File.Filter = QStringLiteral("Рисунок PNG|*.png|Рисунок SVG|*.svg");
    asked.ScalePercent = 250;
    PictureDialogBox box(nullptr, asked);
    QCOMPARE(box.dialog().windowTitle(), QStringLiteral("Сохранить картинку"));
    QCOMPARE(box.dialog().nameFilters(),
             (QStringList{QStringLiteral("Рисунок PNG (*.png)"), QStringLiteral("Рисунок SVG (*.svg)")}));
    auto *scale = box.dialog().findChild<QComboBox *>(QStringLiteral("pictureScale"));
    QVERIFY(scale);
    QStringList items;
    for (int i = 0; i < scale->count(); ++i)
        items << scale->itemText(i);
    QCOMPARE(items, (QStringList{"100 %", "150 %", "200 %", "250 %", "300 %"}));
    QCOMPARE(scale->currentText(), QStringLiteral("250 %"));
    QCOMPARE(box.scalePercent(), 250);
}

void TestPictureSave::dialogProposesTheClickOnShow_data()
{
    QTest::addColumn<int>("clicks");
    QTest::addColumn<bool>("back");     // then «Шаг <<» once
    QTest::addColumn<bool>("closeUp");  // F12 in the close-up
    QTest::addColumn<QString>("before"); // a picture saved before, at the first click, in another folder
    QTest::addColumn<QString>("proposed");
    QTest::addColumn<bool>("inOther"); // proposed in that other folder, else in the current one

    QTest::newRow("before any click") << 0 << false << false << "" << "граф-шаг-0.png" << false;
    QTest::newRow("the click on show") << 5 << false << false << "" << "граф-шаг-5.png" << false;
    QTest::newRow("a click taken back") << 5 << true << false << "" << "граф-шаг-4.png" << false;
    QTest::newRow("in the close-up, its click") << 3 << false << true << "" << "граф-шаг-3.png" << false;
    QTest::newRow("after a PNG of its own name: that folder, the click on show")
        << 3 << false << false << "slide.png" << "граф-шаг-3.png" << true;
    QTest::newRow("after an SVG: SVG again") << 3 << false << false << "slide.svg" << "граф-шаг-3.svg" << true;
}

void TestPictureSave::dialogProposesTheClickOnShow()
{
    QFETCH(int, clicks);
    QFETCH(bool, back);
    QFETCH(bool, closeUp);
    QFETCH(QString, before);
    QFETCH(QString, proposed);
    QFETCH(bool, inOther);
    QTemporaryDir current;
    QTemporaryDir other;
    Fixture f;
    f.fake.currentDir = current.path();
    f.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.form));
    f.form.btnOK->click();
    if (!before.isEmpty()) {
        f.form.btnStep->click();
        f.fake.fileAnswers.enqueue(other.filePath(before));
        pressF12();
        QVERIFY2(f.fake.messages.isEmpty(), qPrintable(f.fake.messages.value(0).text));
        QCOMPARE(f.fake.pictureDialogs.last().File.ProposedName, QStringLiteral("граф-шаг-1.png"));
        f.form.btnStepBack->click();
    }
    for (int i = 0; i < clicks; ++i)
        f.form.btnStep->click();
    if (back)
        f.form.btnStepBack->click();
    if (closeUp)
        f.form.screenModes().setCloseUp(true);

    pressF12(); // cancelled

    const PictureDialog &asked = f.fake.pictureDialogs.last();
    QCOMPARE(asked.File.ProposedName, proposed);
    QCOMPARE(asked.File.InitialDir, current.path());
    const QString folder = inOther ? other.path() : current.path();
    QCOMPARE(fileDialogStart(asked.File, QDir::homePath()).proposedName, QDir(folder).filePath(proposed));
    // The real dialog opens there with that name, its type's filter chosen.
    PictureDialogBox box(nullptr, asked);
    QCOMPARE(box.dialog().directory().absolutePath(), QDir(folder).absolutePath());
    QCOMPARE(box.dialog().findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->text(), proposed);
    QCOMPARE(box.dialog().selectedNameFilter().contains(QLatin1String("SVG")), proposed.endsWith(QLatin1String(".svg")));
    f.form.screenModes().setCloseUp(false);
}

void TestPictureSave::dialogCompletesTheNameAndAsksBeforeReplacing_data()
{
    QTest::addColumn<bool>("svg");           // the filter chosen before the name is typed
    QTest::addColumn<QString>("typed");      // empty: the proposed name is taken
    QTest::addColumn<QString>("there");      // what is in the folder: "file:NAME", "pipe:NAME", "folder:NAME", "link:NAME"
    QTest::addColumn<QList<bool>>("answers"); // to the question, in turn
    QTest::addColumn<QString>("chosen");     // the file confirmed; empty when the dialog stays
    QTest::addColumn<int>("questions");

    const QList<bool> none;
    QTest::newRow("the name proposed") << false << "" << "" << none << "граф-шаг-3.png" << 0;
    QTest::newRow("no extension: PNG's") << false << "slide" << "" << none << "slide.png" << 0;
    QTest::newRow("no extension, SVG chosen: SVG's") << true << "slide" << "" << none << "slide.svg" << 0;
    QTest::newRow("the other type's extension, in capitals, is kept")
        << false << "slide.SVG" << "" << none << "slide.SVG" << 0;
    QTest::newRow("another extension gets the type's") << false << "slide.v2" << "" << none << "slide.v2.png" << 0;
    QTest::newRow("the proposed name, there: Да replaces it")
        << false << "" << "file:граф-шаг-3.png" << QList<bool>{true} << "граф-шаг-3.png" << 1;
    QTest::newRow("completed to a name that is there: asked about that name")
        << false << "slide" << "file:slide.png" << QList<bool>{true} << "slide.png" << 1;
    QTest::newRow("Нет goes back to the dialog") << false << "slide.png" << "file:slide.png" << QList<bool>{false}
                                                 << "" << 1;
    QTest::newRow("a file of the typed name alone is not the one written")
        << false << "slide" << "file:slide" << none << "slide.png" << 0;
    QTest::newRow("a link to a file there is asked about")
        << false << "slide.png" << "link:slide.png" << QList<bool>{true} << "slide.png" << 1;
    QTest::newRow("a pipe is not asked about: the save refuses it")
        << false << "slide.png" << "pipe:slide.png" << none << "slide.png" << 0;
    QTest::newRow("a folder typed is opened") << false << "pics" << "folder:pics" << none << "" << 0;
}

void TestPictureSave::dialogCompletesTheNameAndAsksBeforeReplacing()
{
    QFETCH(bool, svg);
    QFETCH(QString, typed);
    QFETCH(QString, there);
    QFETCH(QList<bool>, answers);
    QFETCH(QString, chosen);
    QFETCH(int, questions);
    QTemporaryDir dir;
    const QString kind = there.section(QLatin1Char(':'), 0, 0);
    const QString name = there.section(QLatin1Char(':'), 1);
    const QString thing = dir.filePath(name);
    if (kind == QLatin1String("file") || kind == QLatin1String("link")) {
        QFile file(dir.filePath(kind == QLatin1String("link") ? QStringLiteral("target") : name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        if (kind == QLatin1String("link"))
            QVERIFY(QFile::link(file.fileName(), thing));
    } else if (kind == QLatin1String("pipe")) {
        QCOMPARE(::mkfifo(QFile::encodeName(thing).constData(), 0600), 0);
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir(dir.path()).mkdir(name));
    }
    PictureDialog asked;
    asked.File.Filter = QStringLiteral("Рисунок PNG|*.png|Рисунок SVG|*.svg");
    asked.File.InitialDir = dir.path();
    asked.File.ProposedName = QStringLiteral("граф-шаг-3.png");
    PictureDialogBox box(nullptr, asked);
    box.dialog().show();
    QVERIFY(QTest::qWaitForWindowExposed(&box.dialog()));
    if (svg)
        box.dialog().selectNameFilter(box.dialog().nameFilters().at(1));
    auto *nameEdit = box.dialog().findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    QVERIFY(nameEdit);
    if (!typed.isEmpty())
        nameEdit->setText(typed);
    ReplaceAnswers hand(answers);

    QTest::keyClick(nameEdit, Qt::Key_Return);

    QCOMPARE(hand.asked.size(), questions);
    for (const QString &question : hand.asked) {
        QVERIFY2(question.startsWith(QStringLiteral("replaceQuestion:")), qPrintable(question));
        QVERIFY2(question.contains(QFileInfo(chosen.isEmpty() ? typed : chosen).fileName()), qPrintable(question));
    }
    if (chosen.isEmpty()) {
        QVERIFY(box.dialog().isVisible());
        QCOMPARE(box.dialog().result(), int(QDialog::Rejected));
        if (kind == QLatin1String("folder"))
            QCOMPARE(box.dialog().directory().absolutePath(), QDir(thing).absolutePath());
        box.dialog().reject();
        return;
    }
    QVERIFY(!box.dialog().isVisible());
    QCOMPARE(box.dialog().result(), int(QDialog::Accepted));
    QCOMPARE(box.chosenFile(), dir.filePath(chosen));
}

QTEST_MAIN(TestPictureSave)
#include "tst_picture_save.moc"
