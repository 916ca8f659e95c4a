// "Сохранить картинку" (F12): what is on screen, the window or the close-up,
// written as PNG or SVG at the scale chosen in its dialog, whole or not at
// all, and never into a pipe, a folder or a folder that is not there.
#include "fake_modal_world.h"
#include "ui/presentation/close_up.h"
#include "ui/window/main_form.h"
#include "ui/window/screen_modes.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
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

QTEST_MAIN(TestPictureSave)
#include "tst_picture_save.moc"
