// "Сохранить картинку" (F12): what is on screen, the window or the close-up,
// written as PNG or SVG at the scale chosen in its dialog, whole or not at
// all, and never into a pipe, a folder or a folder that is not there; in the
// window's own layout the views alone on white if asked, the filled screen
// as it stands; the PNG and the SVG of one choice as large on a slide, and
// the SVG drawn alike by Qt and by librsvg, frames included. Its dialog
// proposes a name for the click on show, completes the name typed and asks
// before it replaces a file.
#include "fake_modal_world.h"
#include "ui/presentation/close_up.h"
#include "ui/widgets/graph_view.h"
#include "ui/window/main_form.h"
#include "ui/window/screen_modes.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QGroupBox>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace {

// Compared in full with the caption of the message the fake kept, so a message of another kind
// does not pass for a refused save.
const QString ErrorCaption = QStringLiteral("Ошибка");

// One window over one fake world, built afresh by each test that presses F12. The order of the
// members matters: form takes fake in its constructor, so fake has to be built before it, and as
// members die in reverse order it also outlives the window.
struct Fixture
{
    FakeModalWorld fake;
    TfrmMain form{fake};
};

// Lists hidden entries as well, so a temporary file left behind under a name with a leading dot is
// noticed. The order by name is fixed, which lets callers compare the result with a literal list.
QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

// Shows the window, in viewing mode with a few steps made, and the close-up when asked.
bool showLesson(TfrmMain &form, bool closeUp)
{
    // Reports failure as a bool because a failed QVERIFY returns only from the function it stands
    // in. The caller wraps the call in its own QVERIFY, and so stops when the window never
    // appears.
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return false;
    form.btnOK->click();
    // Five clicks are what the callers see as their starting step. A test that needs another
    // count, such as the one on the proposed names, does its own clicking instead.
    for (int i = 0; i < 5; ++i)
        form.btnStep->click();
    if (closeUp)
        form.screenModes().setCloseUp(true);
    // Reads the mode back from the form, so a close-up that was asked for but did not open fails
    // here and not later in a comparison of pictures.
    return form.screenModes().isCloseUp() == closeUp;
}

// Sends the key where a user's key would go, so the same helper serves the window, the filled
// screen and the close-up. It returns when the key has been handled; callers look at the fake's
// messages and at the folder right after it.
void pressF12()
{
    // The widget with the focus comes first; the active window is the fallback when nothing in it
    // has the focus.
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    // A failure here is recorded for the running test but leaves only this helper. The caller goes
    // on to its next line without F12 having been pressed.
    QVERIFY(target);
    QTest::keyClick(target, Qt::Key_F12);
}

QString readAll(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as an empty string, so the caller's comparison with the
    // expected text fails instead of needing a check of its own.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A group the process may give a file and that is not the one a new file of
// its gets: any group for the superuser, else one of its other groups; -1
// when there is none.
gid_t anotherGroup()
{
    // The superuser may give any number, whether or not a group of that number exists. The second
    // number is for a process whose own group is already 4321: a file given to 4321 would then
    // prove nothing.
    if (::geteuid() == 0)
        return ::getegid() == 4321 ? 4322 : 4321;
    // Called with 0, getgroups only returns how many groups there are. An error gives -1, which
    // becomes an empty vector and, below, the answer -1.
    const int count = ::getgroups(0, nullptr);
    std::vector<gid_t> groups(std::size_t(qMax(count, 0)));
    // The second call has to fill exactly as many entries as the first one counted; otherwise the
    // list is not used at all.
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
    // Has to be alive before the key that brings the question up: the question holds that key
    // press until it is answered, so the answer must come from a timer running in the question's
    // own event loop.
    explicit ReplaceAnswers(QList<bool> answers) : m_answers(std::move(answers))
    {
        QObject::connect(&m_hand, &QTimer::timeout, [this] {
            // The cast gives null both when nothing modal is open and when the modal widget is not
            // a message box. Such a tick does nothing and the next one looks again.
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            // Kept as "objectName:text", for example "replaceQuestion:" and then the words, so
            // that one string tells which box came up and which file it named.
            asked << box->objectName() + QLatin1Char(':') + box->text();
            // An unexpected question is answered with Нет, so the test does not hang on it. It
            // still shows up as one entry too many in asked.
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

using Content = PictureDialog::Content;

// The picture F12 saves to path with this choice of the dialog; a null
// image when none was saved.
QImage savedPicture(Fixture &f, const QString &path, Content content, int scale)
{
    // The fake gives its answers when the dialog is asked for, so the path, the content and the
    // scale must all be set before the key. One path is queued for one F12; with the queue empty
    // the dialog counts as cancelled.
    f.fake.fileAnswers.enqueue(path);
    f.fake.pictureContent = content;
    f.fake.pictureScale = scale;
    pressF12();
    // Messages are not cleared between calls, so a message from an earlier save in the same
    // fixture also makes this return a null image. The existence check covers a save that ended
    // silently without a file.
    if (!f.fake.messages.isEmpty() || !QFileInfo::exists(path))
        return QImage();
    // PNG and SVG both end up as Format_RGB32, so pictures from either can be compared pixel by
    // pixel. The test of the ending is case-sensitive: a path ending in ".SVG" would be read as
    // PNG here.
    if (!path.endsWith(QLatin1String(".svg")))
        return QImage(path, "PNG").convertToFormat(QImage::Format_RGB32);
    // Drawn on magenta: what the SVG leaves undrawn shows.
    QSvgRenderer svg(path);
    // Drawn at the file's own default size, so the image has as many pixels as the SVG claims to
    // have and no scaling blurs the comparison.
    QImage image(svg.defaultSize(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    svg.render(&painter);
    return image;
}

// The place of widget in the window, in a picture at scale per cent.
QRect placeIn(const TfrmMain &form, const QWidget *widget, int scale)
{
    const QRect place(widget->mapTo(&form, QPoint()), widget->size());
    // Multiplies before it divides: scale / 100 alone would be 1 at 150 %. Qt rounds the quotient
    // of a point or a size to the nearest whole number, so x = 33 at 150 % gives 4950 / 100 = 49.5
    // and becomes 50.
    return QRect(place.topLeft() * scale / 100, place.size() * scale / 100);
}

// The pixels of image in rect that are not colour.
int pixelsOtherThan(const QImage &image, const QRect &rect, QColor colour)
{
    int count = 0;
    // Clipped to the image, since pixelColor may only be asked about points inside it. A rectangle
    // wholly outside gives an empty one, the loops do not run and the count is 0.
    const QRect within = rect.intersected(image.rect());
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (image.pixelColor(x, y) != colour)
                ++count;
    return count;
}

int channelDistance(QRgb a, QRgb b)
{
    // The largest difference of the three channels, not their sum, and without alpha. For (10, 20,
    // 30) and (12, 20, 90) the differences are 2, 0 and 60, so the distance is 60.
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// The pixels in rect where a and b differ by more than tolerance in a channel.
int differing(const QImage &a, const QImage &b, const QRect &rect, int tolerance)
{
    int count = 0;
    // Clipped to both images, so pictures of different sizes are compared only where they overlap.
    // Callers that need equal sizes check them before calling.
    const QRect within = rect.intersected(a.rect()).intersected(b.rect());
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (channelDistance(a.pixel(x, y), b.pixel(x, y)) > tolerance)
                ++count;
    return count;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, one run for each row of the _data
// slot of the same name. A failed QVERIFY or QCOMPARE returns from the slot at once, and the
// fixture and the temporary folder are then cleared by their destructors.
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
    void viewsAloneLeaveOutTheButtonsAndPanels_data();
    void viewsAloneLeaveOutTheButtonsAndPanels();
    void choiceIsAskedInTheWindowAndKept_data();
    void choiceIsAskedInTheWindowAndKept();
    void dialogOffersWhatThePictureShows_data();
    void dialogOffersWhatThePictureShows();
    void pngAndSvgAreOfOneSize_data();
    void pngAndSvgAreOfOneSize();
    void svgDrawsAlikeInQtAndInLibrsvg_data();
    void svgDrawsAlikeInQtAndInLibrsvg();
};

void TestPictureSave::cleanup()
{
    // Runs after every row, when the test's own fixture has already been destroyed. A window still
    // visible here would take the focus or the F12 of the next test, so it is reported by name.
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY2(!w->isVisible(), qPrintable(QStringLiteral("still shown: ") + w->objectName()));
}

void TestPictureSave::savesWhatIsOnScreen_data()
{
    QTest::addColumn<bool>("closeUp");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("scale");

    // The name in each row is also the name expected on disk. "step.SVG" checks that the extension
    // is recognised in capitals, and "step" that a name without one is written as PNG and keeps
    // its bare name.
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
    // Exactly one entry, under the name given: no extension was added and no temporary file stayed
    // beside it.
    QCOMPARE(entriesOf(dir.path()), QStringList{name});
    // The close-up is a widget of its own, so its size, not the window's, sets the size of the
    // picture.
    QWidget *shown = closeUp ? static_cast<QWidget *>(f.form.screenModes().closeUp()) : &f.form;
    const QSize expected = shown->size() * scale / 100;
    if (name.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        const QString svg = readAll(path);
        QVERIFY(svg.startsWith(QLatin1String("<?xml")));
        const QRegularExpressionMatch viewBox = QRegularExpression(QStringLiteral("viewBox=\"([^\"]*)\"")).match(svg);
        QVERIFY(viewBox.hasMatch());
        // The view box starts at the origin and counts in scaled pixels: a window of 1000 by 700
        // saved at 200 % must say "0 0 2000 1400".
        QCOMPARE(viewBox.captured(1), QStringLiteral("0 0 %1 %2").arg(expected.width()).arg(expected.height()));
        // The texts of the views are written as text, not as pixels.
        QVERIFY(svg.contains(QLatin1String("<text")));
    } else {
        QImage image;
        QVERIFY(image.load(path, "PNG"));
        // At 200 % only the size is checked for a PNG, because a grab of the widget has the
        // screen's size and there is nothing to compare the pixels with.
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

    // Each row carries a fragment of the message expected for it, so a refusal for the wrong
    // reason fails as well.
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
    // The pipe and the folder are made under the very name that is to be saved. For the missing
    // folder nothing is made; only the path changes, to a subfolder that does not exist.
    if (kind == QLatin1String("pipe"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("picture.png")));
    else
        path = dir.filePath(QStringLiteral("nowhere/picture.png"));
    // Taken after the obstacle is made and before F12, so a file that the refused save left behind
    // shows up as a difference.
    const QStringList before = entriesOf(dir.path());
    Fixture f;
    QVERIFY(showLesson(f.form, false));
    f.fake.fileAnswers.enqueue(path);

    pressF12();

    QCOMPARE(f.fake.messages.size(), 1);
    QCOMPARE(f.fake.messages.first().caption, ErrorCaption);
    QVERIFY2(f.fake.messages.first().text.contains(words), qPrintable(f.fake.messages.first().text));
    // The message has to name the full path as well as the reason.
    QVERIFY(f.fake.messages.first().text.contains(path));
    QCOMPARE(entriesOf(dir.path()), before);
}

void TestPictureSave::replacedFileKeepsItsOwnerGroupAndMode_data()
{
    QTest::addColumn<bool>("otherOwner"); // the old file is another user's (the superuser's test only)
    QTest::addColumn<int>("mode");        // of the old file
    QTest::addColumn<bool>("throughLink"); // the dialog's answer is a link to the old file

    // The modes are octal. A new file under the usual umask of 022 would get 0644, so a save that
    // merely created a fresh file would fail these rows.
    QTest::newRow("another group, 0640") << false << 0640 << false;
    QTest::newRow("another owner and group, 0604") << true << 0604 << false;
    // On Linux a change of owner or group clears the set-group-id bit of a file its group may
    // execute, as with 02750. The bit survives only if the mode is set after the group.
    QTest::newRow("set-group-id kept after the group is given") << false << 02750 << false;
    QTest::newRow("through a link: the file it names keeps them") << false << 0640 << true;
}

void TestPictureSave::replacedFileKeepsItsOwnerGroupAndMode()
{
    QFETCH(bool, otherOwner);
    QFETCH(int, mode);
    QFETCH(bool, throughLink);
    // Both skips come before anything is created. The first concerns only the row with another
    // owner; the second ends any row when there is no second group to tell a kept group from a
    // default one.
    if (otherOwner && ::geteuid() != 0)
        QSKIP("only the superuser may give a file to another user");
    const gid_t group = anotherGroup();
    if (group == gid_t(-1))
        QSKIP("the process has no other group to give a file");
    const uid_t owner = otherOwner ? 1234 : ::geteuid();

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("step.png"));
    {
        // The inner block closes the file, so its three bytes are on disk before its owner and
        // mode are changed from outside Qt.
        QFile old(file);
        QVERIFY(old.open(QIODevice::WriteOnly));
        QCOMPARE(old.write("old"), qint64(3));
    }
    const QByteArray native = QFile::encodeName(file);
    // The owner and group first, the mode second: in the other order chown could drop the
    // set-group-id bit of 02750, and the old file would not have the mode the row asks for.
    QCOMPARE(::chown(native.constData(), owner, group), 0);
    QCOMPARE(::chmod(native.constData(), mode_t(mode)), 0);
    QStringList expected {QStringLiteral("step.png")};
    QString path = file;
    if (throughLink) {
        path = dir.filePath(QStringLiteral("link.png"));
        // The link holds the bare name "step.png", which the system resolves from the link's own
        // folder. It is put first in the expected list because that list is sorted by name.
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
    // lstat does not follow links, so this looks at the entry itself: the file must still be a
    // regular file, not something a link happens to lead to.
    QCOMPARE(::lstat(native.constData(), &info), 0);
    QVERIFY(S_ISREG(info.st_mode));
    QCOMPARE(info.st_uid, owner);
    QCOMPARE(info.st_gid, group);
    // The mask drops the type of the file and keeps the nine permission bits with set-user-id,
    // set-group-id and sticky. Both sides are turned into octal text so that a failure reads as
    // 2750 and not as 1512.
    QCOMPARE(QString::number(info.st_mode & 07777, 8), QString::number(mode, 8));
    QCOMPARE(entriesOf(dir.path()), expected);
    // The link must survive as a link. A save that renamed its new file over the path given would
    // have put a regular file in its place.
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
    // Only the soft limit is lowered. The hard limit stays as it was, which is what allows an
    // ordinary process to raise the soft one again afterwards.
    rlimit saved {};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit lowered = saved;
    // In bytes: enough for the three of the old file, too few for the picture. It is set after the
    // window is up, so that only the save runs under it.
    lowered.rlim_cur = 100;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &lowered), 0);

    pressF12();

    ::setrlimit(RLIMIT_FSIZE, &saved);
    // The limit was put back before this first check. A failed check returns at once, and with the
    // limit still low it would hamper later tests and a test log written to a file.
    QCOMPARE(f.fake.messages.size(), 1);
    QCOMPARE(f.fake.messages.first().caption, ErrorCaption);
    QVERIFY2(f.fake.messages.first().text.contains(QStringLiteral("файл стал бы слишком большим")),
             qPrintable(f.fake.messages.first().text));
    QCOMPARE(readAll(path), QStringLiteral("old"));
    // Besides the old content being intact, no partly written file may remain next to it.
    QCOMPARE(entriesOf(dir.path()), QStringList{QStringLiteral("step.png")});
}

void TestPictureSave::cancelledDialogChangesNothing()
{
    QTemporaryDir dir;
    Fixture f;
    QVERIFY(showLesson(f.form, false));
    const QString path = dir.filePath(QStringLiteral("step.png"));
    f.fake.fileAnswers.enqueue(path);
    // A scale unlike the usual 100, so that the second dialog can be seen to remember it.
    f.fake.pictureScale = 200;
    pressF12();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    file.close();
    // Changes what is on screen, so a picture written by mistake at the second F12 would differ in
    // its bytes from the one saved first.
    f.form.btnStep->click();

    pressF12(); // no answer left: cancelled

    QCOMPARE(f.fake.pictureDialogs.size(), 2);
    // The dialog proposed the last confirmed name and scale.
    QCOMPARE(f.fake.pictureDialogs.at(1).File.FileName, path);
    QCOMPARE(f.fake.pictureDialogs.at(1).ScalePercent, 200);
    QVERIFY(f.fake.messages.isEmpty());
    QCOMPARE(entriesOf(dir.path()), QStringList{QStringLiteral("step.png")});
    // Opened again by name, so the comparison sees whatever file now stands under that name, even
    // if the earlier one had been replaced.
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), saved);
}

void TestPictureSave::dialogOffersBothFormatsAndTheScales()
{
    PictureDialog asked;
    // The filter is a chain of pairs, a label and its pattern, split by bars. The dialog has to
    // turn each pair into Qt's form: "Рисунок PNG|*.png" becomes "Рисунок PNG (*.png)".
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
    // Checks the way back too: the percentage comes out as the number 250 that went in, not as the
    // text or the index of the item chosen.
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

    // The number in the name is the click on show, not the number of clicks ever made: five clicks
    // and one step back give 4. The type follows the file saved before, and PNG is used when there
    // was none.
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
    // The current folder and the other one are both temporary and distinct, so the test can tell
    // which of them a proposal came from.
    f.fake.currentDir = current.path();
    f.form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.form));
    f.form.btnOK->click();
    if (!before.isEmpty()) {
        f.form.btnStep->click();
        f.fake.fileAnswers.enqueue(other.filePath(before));
        pressF12();
        QVERIFY2(f.fake.messages.isEmpty(), qPrintable(f.fake.messages.value(0).text));
        // One click has been made by now, so this first proposal must carry the number 1, and it
        // is still a PNG even where the answer given is an SVG.
        QCOMPARE(f.fake.pictureDialogs.last().File.ProposedName, QStringLiteral("граф-шаг-1.png"));
        // Takes that one click back, so the clicks below start from 0 again and three of them give
        // the 3 expected in the row.
        f.form.btnStepBack->click();
    }
    for (int i = 0; i < clicks; ++i)
        f.form.btnStep->click();
    if (back)
        f.form.btnStepBack->click();
    if (closeUp)
        f.form.screenModes().setCloseUp(true);

    pressF12(); // cancelled

    // A reference into the fake's list, good for as long as no further dialog is added; nothing
    // below presses F12 again.
    const PictureDialog &asked = f.fake.pictureDialogs.last();
    QCOMPARE(asked.File.ProposedName, proposed);
    // InitialDir stays the current folder even when the proposal belongs in the other one. It is
    // fileDialogStart, called next, that yields the full path in the right folder.
    QCOMPARE(asked.File.InitialDir, current.path());
    const QString folder = inOther ? other.path() : current.path();
    QCOMPARE(fileDialogStart(asked.File, QDir::homePath()).proposedName, QDir(folder).filePath(proposed));
    // The real dialog opens there with that name, its type's filter chosen.
    PictureDialogBox box(nullptr, asked);
    QCOMPARE(box.dialog().directory().absolutePath(), QDir(folder).absolutePath());
    QCOMPARE(box.dialog().findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->text(), proposed);
    // Both sides are yes or no: the SVG filter is chosen exactly when the proposed name ends in
    // ".svg".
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
    // The count of questions is checked on its own, since a file can be confirmed with or without
    // being asked about. "slide" beside a file called "slide" is the telling case: what gets
    // written is "slide.png", so nothing is replaced and nothing is asked.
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
    // Splits at the first colon: "file:slide.png" gives the kind "file" and the name "slide.png".
    // An empty value gives an empty kind, which matches no branch below, and the folder stays
    // empty.
    const QString kind = there.section(QLatin1Char(':'), 0, 0);
    const QString name = there.section(QLatin1Char(':'), 1);
    const QString thing = dir.filePath(name);
    if (kind == QLatin1String("file") || kind == QLatin1String("link")) {
        // For a link the real file is called "target" and the link bears the name from the row, so
        // the question has to come from following the link.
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
    // The filter is chosen before the name is set, as the row describes, because the extension to
    // be added depends on the filter in force at Return.
    if (svg)
        box.dialog().selectNameFilter(box.dialog().nameFilters().at(1));
    auto *nameEdit = box.dialog().findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    QVERIFY(nameEdit);
    if (!typed.isEmpty())
        nameEdit->setText(typed);
    // Created just before Return and kept to the end of the test. Without it the question would
    // wait for a user and the key press below would not come back.
    ReplaceAnswers hand(answers);

    QTest::keyClick(nameEdit, Qt::Key_Return);

    QCOMPARE(hand.asked.size(), questions);
    for (const QString &question : hand.asked) {
        QVERIFY2(question.startsWith(QStringLiteral("replaceQuestion:")), qPrintable(question));
        // The question must name the file that would be written: for "slide" completed to
        // "slide.png" that is "slide.png". In a row where the dialog stays, chosen is empty and
        // the typed name is the one asked about.
        QVERIFY2(question.contains(QFileInfo(chosen.isEmpty() ? typed : chosen).fileName()), qPrintable(question));
    }
    if (chosen.isEmpty()) {
        QVERIFY(box.dialog().isVisible());
        // Rejected is also the result a dialog has before it is finished, so together with being
        // visible this says that it has not been confirmed.
        QCOMPARE(box.dialog().result(), int(QDialog::Rejected));
        if (kind == QLatin1String("folder"))
            QCOMPARE(box.dialog().directory().absolutePath(), QDir(thing).absolutePath());
        // Closed by hand, because the checks after this block are about a dialog that was
        // accepted.
        box.dialog().reject();
        return;
    }
    QVERIFY(!box.dialog().isVisible());
    QCOMPARE(box.dialog().result(), int(QDialog::Accepted));
    QCOMPARE(box.chosenFile(), dir.filePath(chosen));
}

void TestPictureSave::viewsAloneLeaveOutTheButtonsAndPanels_data()
{
    QTest::addColumn<bool>("editing"); // the editing panel on show, nothing committed
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("scale");

    QTest::newRow("viewing, PNG, 100 %") << false << "views.png" << 100;
    QTest::newRow("viewing, PNG, 200 %") << false << "views.png" << 200;
    QTest::newRow("viewing, SVG, 100 %") << false << "views.svg" << 100;
    QTest::newRow("viewing, SVG, 150 %") << false << "views.svg" << 150;
    QTest::newRow("editing, PNG, 100 %") << true << "views.png" << 100;
    QTest::newRow("editing, SVG, 100 %") << true << "views.svg" << 100;
}

void TestPictureSave::viewsAloneLeaveOutTheButtonsAndPanels()
{
    QFETCH(bool, editing);
    QFETCH(QString, name);
    QFETCH(int, scale);
    QTemporaryDir dir;
    Fixture f;
    // The editing panel is what the window shows before btnOK is clicked, so the editing rows show
    // the form and leave the button alone. showLesson would have moved on to viewing.
    if (editing) {
        f.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.form));
    } else {
        QVERIFY(showLesson(f.form, false));
    }

    // Both pictures are taken from the same state of the window, one after the other, so they can
    // differ only by the choice made in the dialog. The views come in the row's format, the window
    // always as PNG.
    const QImage views = savedPicture(f, dir.filePath(name), Content::ViewsAlone, scale);
    const QImage window = savedPicture(f, dir.filePath(QStringLiteral("window.png")), Content::Window, scale);

    QVERIFY2(f.fake.messages.isEmpty(), qPrintable(f.fake.messages.value(0).text));
    QCOMPARE(views.size(), f.form.size() * scale / 100);
    // The control panel and the editing panel, buttons and all, are white;
    // in the window they are not.
    const QColor white(Qt::white);
    const QRect panel = placeIn(f.form, f.form.grbManagement, scale);
    // For an SVG this also proves that the white is really painted: parts left undrawn would come
    // out magenta.
    QCOMPARE(pixelsOtherThan(views, panel, white), 0);
    // The counterpart of the check above. It shows that the window's picture has something at the
    // place worked out, so that the white in the other picture is an omission and not a blank
    // spot.
    QVERIFY(pixelsOtherThan(window, placeIn(f.form, f.form.btnExit, scale), white) > 0);
    if (editing) {
        const QRect list = placeIn(f.form, f.form.lb, scale);
        QCOMPARE(pixelsOtherThan(views, list, white), 0);
        QVERIFY(pixelsOtherThan(window, list, white) > 0);
    }
    // The views, the arrows, the drawing and the words are there; in a PNG at
    // 100 % the tables are the screen's pixels.
    for (QWidget *part : std::initializer_list<QWidget *> {f.form.lbE, f.form.gridmi, f.form.gridms, f.form.gridls,
                                                           f.form.lblArrow3, f.form.shpArrow4_2, f.form.graphView,
                                                           f.form.grbMatrixOfV}) {
        QVERIFY2(pixelsOtherThan(views, placeIn(f.form, part, scale), white) > 0, qPrintable(part->objectName()));
    }
    if (!editing)
        QVERIFY(pixelsOtherThan(views, placeIn(f.form, f.form.lblStepSummary, scale), white) > 0);
    if (scale == 100 && name.endsWith(QLatin1String(".png"))) {
        // The grab is compared only in the rectangle of one table, since elsewhere the two are
        // meant to differ where buttons and panels were left out.
        const QImage screen = f.form.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRect table = placeIn(f.form, f.form.gridms, scale);
        QCOMPARE(views.copy(table), screen.copy(table));
    }
}

void TestPictureSave::choiceIsAskedInTheWindowAndKept_data()
{
    QTest::addColumn<QString>("then"); // where the second F12 is pressed
    QTest::addColumn<bool>("asked");

    // The first F12 is pressed in the window in every row and chooses the views alone; the row
    // says only where the second one is pressed and whether the content is asked there.
    QTest::newRow("the window: asked, the views alone proposed") << "window" << true;
    QTest::newRow("the filled screen: saved as shown") << "filled" << false;
    QTest::newRow("the close-up: saved as shown") << "closeUp" << false;
}

void TestPictureSave::choiceIsAskedInTheWindowAndKept()
{
    QFETCH(QString, then);
    QFETCH(bool, asked);
    QTemporaryDir dir;
    Fixture f;
    QVERIFY(showLesson(f.form, false));
    QVERIFY(!savedPicture(f, dir.filePath(QStringLiteral("first.png")), Content::ViewsAlone, 100).isNull());
    QVERIFY(f.fake.pictureDialogs.last().AsksContent);
    // Before any choice has been confirmed the whole window is what the dialog proposes.
    QCOMPARE(f.fake.pictureDialogs.last().Shows, Content::Window);
    if (then == QLatin1String("filled")) {
        f.form.screenModes().setFillScreen(true);
        // The window system resizes the window in its own time after the request. The wait ends as
        // soon as the size fits; 60 seconds is only the upper bound.
        QVERIFY(QTest::qWaitFor([&] { return f.form.size() == f.form.screen()->geometry().size(); }, 60000));
    } else if (then == QLatin1String("closeUp")) {
        f.form.screenModes().setCloseUp(true);
    }
    QWidget *shown = then == QLatin1String("closeUp") ? static_cast<QWidget *>(f.form.screenModes().closeUp())
                                                      : &f.form;

    // The fake would answer «Окно как на экране» where it is asked.
    const QImage second = savedPicture(f, dir.filePath(QStringLiteral("second.png")), Content::Window, 100);

    QCOMPARE(f.fake.pictureDialogs.size(), 2);
    QCOMPARE(f.fake.pictureDialogs.last().AsksContent, asked);
    // The earlier choice is handed over in all three rows, even where it is not asked and has no
    // effect on the picture.
    QCOMPARE(f.fake.pictureDialogs.last().Shows, Content::ViewsAlone);
    QVERIFY(!second.isNull());
    const QImage onScreen = shown->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // A PNG at 100 % loses nothing, so it can be held against a fresh grab exactly, with no
    // tolerance.
    QCOMPARE(second, onScreen);
    if (then == QLatin1String("filled")) {
        // The filled screen is the screen, edge to edge, and nothing else.
        QCOMPARE(f.form.geometry(), f.form.screen()->geometry());
        QCOMPARE(second.size(), f.form.screen()->geometry().size());
    }
    // Only for the rows that did not ask. In the window row the second answer was the whole
    // window, so there the views alone are no longer the last choice.
    if (!asked) {
        // Asked again in the window, the views alone are still proposed.
        f.form.screenModes().setCloseUp(false);
        f.form.screenModes().setFillScreen(false);
        // Leaving the filled screen takes time as well; pressed too early, F12 would still find it
        // filled and would not ask.
        QVERIFY(QTest::qWaitFor([&] { return !f.form.screenModes().isFillingScreen(); }, 60000));
        pressF12(); // cancelled
        QVERIFY(f.fake.pictureDialogs.last().AsksContent);
        QCOMPARE(f.fake.pictureDialogs.last().Shows, Content::ViewsAlone);
    }
    f.form.screenModes().setCloseUp(false);
    f.form.screenModes().setFillScreen(false);
}

void TestPictureSave::dialogOffersWhatThePictureShows_data()
{
    QTest::addColumn<bool>("asks");
    QTest::addColumn<int>("shows");

    // The content travels through the table as an int and is turned back with Content(...) in the
    // test.
    QTest::newRow("asked, the window last") << true << int(Content::Window);
    QTest::newRow("asked, the views alone last") << true << int(Content::ViewsAlone);
    QTest::newRow("not asked") << false << int(Content::ViewsAlone);
}

void TestPictureSave::dialogOffersWhatThePictureShows()
{
    QFETCH(bool, asks);
    QFETCH(int, shows);
    PictureDialog asked;
    asked.File.Filter = QStringLiteral("Рисунок PNG|*.png|Рисунок SVG|*.svg");
    asked.Shows = Content(shows);
    asked.AsksContent = asks;
    PictureDialogBox box(nullptr, asked);
    auto *content = box.dialog().findChild<QComboBox *>(QStringLiteral("pictureContent"));
    QVERIFY(content);
    QStringList items;
    for (int i = 0; i < content->count(); ++i)
        items << content->itemText(i);
    QCOMPARE(items, (QStringList {QStringLiteral("Окно как на экране"),
                                  QStringLiteral("Только представления и рисунок, на белом")}));
    QCOMPARE(content->currentIndex(), shows == int(Content::Window) ? 0 : 1);
    // isHidden tells whether the box itself was hidden on purpose. The dialog is not shown in this
    // test, so isVisible would be false in every row and prove nothing.
    QCOMPARE(content->isHidden(), !asks);
    QCOMPARE(box.content(), Content(shows));
    if (asks) {
        // Flips between the two entries, 0 to 1 and 1 to 0, to see that content() follows the box
        // and does not just repeat the value it was given.
        content->setCurrentIndex(1 - content->currentIndex());
        QVERIFY(box.content() != Content(shows));
    }
}

void TestPictureSave::pngAndSvgAreOfOneSize_data()
{
    QTest::addColumn<int>("content");
    QTest::addColumn<int>("scale");

    QTest::newRow("the window, 100 %") << int(Content::Window) << 100;
    QTest::newRow("the window, 250 %") << int(Content::Window) << 250;
    QTest::newRow("the views alone, 150 %") << int(Content::ViewsAlone) << 150;
}

void TestPictureSave::pngAndSvgAreOfOneSize()
{
    QFETCH(int, content);
    QFETCH(int, scale);
    QTemporaryDir dir;
    Fixture f;
    QVERIFY(showLesson(f.form, false));
    const QString pngPath = dir.filePath(QStringLiteral("step.png"));
    const QString svgPath = dir.filePath(QStringLiteral("step.svg"));
    // The images returned are only checked for not being null. The files are read again below,
    // since the resolution and the written size have to come from the files themselves.
    QVERIFY(!savedPicture(f, pngPath, Content(content), scale).isNull());
    QVERIFY(!savedPicture(f, svgPath, Content(content), scale).isNull());

    // The PNG: its pixels at 96 dots per inch.
    const QImage png(pngPath, "PNG");
    const QSize pixels = f.form.size() * scale / 100;
    QCOMPARE(png.size(), pixels);
    // 96 dots per inch are 96 / 0.0254 = 3779.53 per metre, and a PNG stores whole numbers only,
    // hence 3780.
    QCOMPARE(png.dotsPerMeterX(), 3780);
    QCOMPARE(png.dotsPerMeterY(), 3780);
    // The SVG: as many CSS pixels, a 96th of an inch each, and a view box of that size.
    const QString svg = readAll(svgPath);
    // Expects width and height as the first two attributes, in that order. Captures 1 and 3 are
    // the numbers, 2 and 4 their units; a unit left out counts as pixels.
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("<svg width=\"([0-9.]+)(px|mm)?\" height=\"([0-9.]+)(px|mm)?\"")).match(svg);
    QVERIFY2(size.hasMatch(), qPrintable(svg.left(200)));
    // A width of "960" or "960px" is 10 inches, and so is "254mm".
    const auto inches = [](const QString &length, const QString &unit) {
        return unit == QLatin1String("mm") ? length.toDouble() / 25.4 : length.toDouble() / 96;
    };
    // 3780 dots per metre is as near to 96 per inch as a PNG can say.
    const double pngWide = png.width() / (png.dotsPerMeterX() * 0.0254);
    const double pngHigh = png.height() / (png.dotsPerMeterY() * 0.0254);
    // Allows 0.05 % of the second value. Rounding to 3780 costs about 0.012 %: 1000 pixels are
    // 10.4167 inches by the SVG and 10.4154 by the PNG, 0.0013 apart where 0.0052 is allowed.
    const auto near = [](double a, double b) { return std::abs(a - b) <= 0.0005 * b; };
    QVERIFY2(near(inches(size.captured(1), size.captured(2)), pngWide), qPrintable(size.captured(0)));
    QVERIFY2(near(inches(size.captured(3), size.captured(4)), pngHigh), qPrintable(size.captured(0)));
    QCOMPARE(QSvgRenderer(svgPath).defaultSize(), pixels);
    QCOMPARE(QSvgRenderer(svgPath).viewBox(), QRect(QPoint(), pixels));
}

void TestPictureSave::svgDrawsAlikeInQtAndInLibrsvg_data()
{
    QTest::addColumn<int>("content");
    QTest::addColumn<int>("scale");

    QTest::newRow("the window, 100 %") << int(Content::Window) << 100;
    QTest::newRow("the window, 200 %") << int(Content::Window) << 200;
    QTest::newRow("the views alone, 100 %") << int(Content::ViewsAlone) << 100;
    QTest::newRow("the views alone, 300 %") << int(Content::ViewsAlone) << 300;
}

void TestPictureSave::svgDrawsAlikeInQtAndInLibrsvg()
{
    QFETCH(int, content);
    QFETCH(int, scale);
    const QString rsvg = QStandardPaths::findExecutable(QStringLiteral("rsvg-convert"));
    // The tool is looked up on the PATH and the test is skipped without it, before any window is
    // opened.
    if (rsvg.isEmpty())
        QSKIP("rsvg-convert is not installed (Debian package librsvg2-bin): the SVG is not drawn by librsvg");
    QTemporaryDir dir;
    Fixture f;
    QVERIFY(showLesson(f.form, false));
    const QString svgPath = dir.filePath(QStringLiteral("step.svg"));
    const QImage byQt = savedPicture(f, svgPath, Content(content), scale);
    const QImage png = savedPicture(f, dir.filePath(QStringLiteral("step.png")), Content(content), scale);
    QVERIFY(!byQt.isNull() && !png.isNull());

    const QString drawnPath = dir.filePath(QStringLiteral("by-librsvg.png"));
    QProcess convert;
    // The same magenta lies under this drawing as under Qt's in savedPicture, so a part left
    // undrawn by both readers looks the same in both, and a part left undrawn by only one stands
    // out.
    convert.start(rsvg, {QStringLiteral("--background-color=magenta"), QStringLiteral("--output"), drawnPath, svgPath});
    // False also when the program could not be started, so this one check covers both a failed
    // start and a run that takes too long.
    QVERIFY2(convert.waitForFinished(60000), qPrintable(convert.errorString()));
    QVERIFY2(convert.exitCode() == 0, convert.readAllStandardError().constData());
    const QImage byLibrsvg = QImage(drawnPath, "PNG").convertToFormat(QImage::Format_RGB32);
    QCOMPARE(byLibrsvg.size(), byQt.size());
    QCOMPARE(byLibrsvg.size(), png.size());

    // The two readers differ at most in the anti-aliasing of a few edges.
    const int area = byQt.width() * byQt.height();
    // A pixel counts only when some channel is more than 48 apart, and one pixel in a thousand may
    // count: a picture of 1000 by 700 has 700000 pixels, so up to 700 may differ.
    const int apart = differing(byQt, byLibrsvg, byQt.rect(), 48);
    QVERIFY2(apart * 1000 <= area, qPrintable(QStringLiteral("%1 pixels of %2 differ").arg(apart).arg(area)));
    // Round each box's frame, left and right at half its height and at the
    // top and bottom at half its width, librsvg draws the line where the PNG
    // has it and nothing else: no smear of the style's frame picture.
    QList<QGroupBox *> boxes {f.form.grbListOfE, f.form.grbMatrixInced, f.form.grbMatrixOfV, f.form.grbListsSm};
    // The control panel's frame is in the picture only when the whole window was saved; in the
    // views alone its place is white.
    if (Content(content) == Content::Window)
        boxes << f.form.grbManagement;
    // A whole factor, 1 to 3, which is exact because the rows use only multiples of 100. At 150 it
    // would be cut to 1 and the strips below would be too short for the frame.
    const int s = scale / 100;
    for (const QGroupBox *box : boxes) {
        const QRect place = placeIn(f.form, box, scale);
        const int middleY = place.center().y();
        const int middleX = place.center().x();
        // Strips one pixel thin lying across the left, right and bottom frame lines, each 8 screen
        // pixels long. With the left edge at 100 and a scale of 200 % the first covers x from 96
        // to 111: 4 pixels outside the box and 12 from its edge inwards.
        const QList<QRect> edges {
            QRect(place.left() - 2 * s, middleY, 8 * s, 1), QRect(place.right() - 6 * s, middleY, 8 * s, 1),
            QRect(middleX, place.bottom() - 6 * s, 1, 8 * s)};
        for (const QRect &edge : edges) {
            // Held against the PNG, not against Qt's drawing of the SVG, and with a tolerance of
            // 12 where the whole picture was allowed 48. No pixel of a strip may exceed it.
            const int wrong = differing(png, byLibrsvg, edge, 12);
            QVERIFY2(wrong == 0, qPrintable(QStringLiteral("%1: %2 pixels differ by the frame at %3,%4")
                                                .arg(box->objectName())
                                                .arg(wrong)
                                                .arg(edge.x())
                                                .arg(edge.y())));
        }
    }
}

// Supplies a main function with the QApplication that the widgets need. The include after it
// brings in the meta-object code of the class, which is required here because a class with
// Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(TestPictureSave)
#include "tst_picture_save.moc"
