// The window's keys are written down where a user looks for them: every key
// of the table of actions is named in the help «Как пользоваться», in
// README's table of keys and in both manual pages, and none of them names a
// key the window does not answer. Each document writes keys its own way
// ("PgDn / PgUp", "Ctrl+Plus", "0–9", "B or «.»"); a small reader per form
// turns what it writes into keys, and a name it cannot read fails.
#include "fake_modal_world.h"
#include "ui/window/main_form.h"
#include "ui/dialogs/keys_help.h"

#include <QAction>
#include <QFile>
#include <QKeySequence>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

namespace {

// A key as compared: Qt's portable text, "Ctrl+PgDown", "Shift+F5", ".".
QString keyText(QKeyCombination key)
{
    return QKeySequence(key).toString(QKeySequence::PortableText);
}

// Keys the window answers by its own behaviour rather than by an action: Enter
// and Space click a button, Esc is «Выход», Tab moves the focus, Ctrl+C copies
// cells and Delete clears a cell of «Построй сам». A document may name them.
const QSet<QString> &windowKeys()
{
    static const QSet<QString> keys{
        keyText(Qt::Key_Return), keyText(Qt::Key_Enter), keyText(Qt::Key_Space),
        keyText(Qt::Key_Escape), keyText(Qt::Key_Tab), keyText(Qt::SHIFT | Qt::Key_Tab),
        keyText(Qt::CTRL | Qt::Key_C), keyText(Qt::Key_Delete),
    };
    return keys;
}

// How a document writes its keys: what stands between two keys of one line,
// and the word it may use for the four arrows.
struct Form
{
    QStringList separators;
    QString arrows;
};

const Form HelpForm{{}, {}};
const Form ReadmeForm{{QStringLiteral(" / "), QStringLiteral(", "), QStringLiteral(" or ")}, QStringLiteral("arrows")};
const Form ManualForm{{QStringLiteral(", "), QStringLiteral(" or ")}, {}};
const Form RussianManualForm{{QStringLiteral(", "), QStringLiteral(" или ")}, {}};

// The keys a document names, and what it writes that reads as no key.
struct Named
{
    QSet<QString> keys;
    QStringList unreadable;
};

// The keys of one name without modifiers: "PgDn", "→", "Plus", "F5", ".".
// "Enter" is both the main and the keypad Enter; "Plus" the key with + and =.
QList<Qt::Key> keysOfName(const QString &name)
{
    static const QMap<QString, QList<Qt::Key>> names{
        {QStringLiteral("PgDn"), {Qt::Key_PageDown}},
        {QStringLiteral("PgUp"), {Qt::Key_PageUp}},
        {QStringLiteral("Enter"), {Qt::Key_Return, Qt::Key_Enter}},
        {QStringLiteral("Plus"), {Qt::Key_Plus, Qt::Key_Equal}},
        {QStringLiteral("+"), {Qt::Key_Plus}},
        {QStringLiteral("Minus"), {Qt::Key_Minus}},
        {QStringLiteral("Delete"), {Qt::Key_Delete}},
        {QStringLiteral("−"), {Qt::Key_Minus}},
        {QStringLiteral("-"), {Qt::Key_Minus}},
        {QStringLiteral("→"), {Qt::Key_Right}},
        {QStringLiteral("←"), {Qt::Key_Left}},
        {QStringLiteral("↑"), {Qt::Key_Up}},
        {QStringLiteral("↓"), {Qt::Key_Down}},
    };
    if (names.contains(name))
        return names.value(name);
    // F5, Home, Esc, Tab, B, ., 0: Qt's own names of single keys.
    const QKeySequence key = QKeySequence::fromString(name, QKeySequence::PortableText);
    if (key.count() == 1 && key[0].keyboardModifiers() == Qt::NoModifier
        && keyText(key[0]).compare(name, Qt::CaseInsensitive) == 0)
        return {key[0].key()};
    return {};
}

// One written key with its modifiers, "Ctrl+Shift+Enter", "Ctrl++": its
// keys, or none when it is no key.
QStringList keysOfWritten(QString written)
{
    written = written.trimmed();
    if (written.startsWith(QStringLiteral("«")) && written.endsWith(QStringLiteral("»")))
        written = written.mid(1, written.size() - 2);
    Qt::KeyboardModifiers modifiers;
    const QList<std::pair<QString, Qt::KeyboardModifier>> prefixes{
        {QStringLiteral("Ctrl+"), Qt::ControlModifier},
        {QStringLiteral("Shift+"), Qt::ShiftModifier},
        {QStringLiteral("Alt+"), Qt::AltModifier},
    };
    for (bool found = true; found && written.size() > 1;) {
        found = false;
        for (const auto &[prefix, modifier] : prefixes) {
            if (written.startsWith(prefix) && written.size() > prefix.size()) {
                modifiers |= modifier;
                written.remove(0, prefix.size());
                found = true;
            }
        }
    }
    QStringList keys;
    for (Qt::Key key : keysOfName(written))
        keys << keyText(QKeyCombination(modifiers, key));
    return keys;
}

// The keys of what one place of a document writes, such as a cell of a table
// or the tag of a manual's entry: "F5, F11 or Shift+F5", "0–9", "0 to 9".
void readKeys(const QString &text, const Form &form, Named &named)
{
    QStringList items{text.trimmed()};
    for (const QString &separator : form.separators) {
        QStringList split;
        for (const QString &item : std::as_const(items))
            split << item.split(separator);
        items = split;
    }
    static const QRegularExpression digits(QStringLiteral("^(\\d)(?:–| – | to )(\\d)$"));
    for (const QString &item : std::as_const(items)) {
        const QRegularExpressionMatch run = digits.match(item.trimmed());
        if (run.hasMatch() && run.captured(1) < run.captured(2)) {
            for (int d = run.captured(1).toInt(); d <= run.captured(2).toInt(); ++d)
                named.keys << keyText(Qt::Key(Qt::Key_0 + d));
            continue;
        }
        if (!form.arrows.isEmpty() && item.trimmed() == form.arrows) {
            for (Qt::Key key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Left, Qt::Key_Up})
                named.keys << keyText(key);
            continue;
        }
        const QStringList keys = keysOfWritten(item);
        if (keys.isEmpty())
            named.unreadable << item;
        for (const QString &key : keys)
            named.keys << key;
    }
}

// The help writes each key's parts in bold, "<b>Ctrl</b>+<b>PgDn</b>", and a
// run of digits as "<b>0</b>–<b>9</b>".
Named namedInHelp(const QString &html)
{
    QString joined = html;
    joined.replace(QStringLiteral("</b>+<b>"), QStringLiteral("+"));
    joined.replace(QStringLiteral("</b>–<b>"), QStringLiteral("–"));
    Named named;
    static const QRegularExpression bold(QStringLiteral("<b>([^<]*)</b>"));
    for (const QRegularExpressionMatch &key : bold.globalMatch(joined)) {
        QString written = key.captured(1);
        written.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"));
        written.replace(QStringLiteral("&quot;"), QStringLiteral("\"")).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        readKeys(written, HelpForm, named);
    }
    return named;
}

// README's table of keys, in its section "Teaching with it": the first cell
// of each row under the heading row.
Named namedInReadme(const QString &markdown)
{
    Named named;
    const qsizetype start = markdown.indexOf(QStringLiteral("\n## Teaching with it\n"));
    if (start < 0) {
        named.unreadable << QStringLiteral("no section \"Teaching with it\"");
        return named;
    }
    const qsizetype end = markdown.indexOf(QStringLiteral("\n## "), start + 1);
    const QStringList lines = markdown.mid(start, end < 0 ? -1 : end - start).split(QLatin1Char('\n'));
    int rows = 0;
    bool heading = true;
    for (const QString &line : lines) {
        if (!line.startsWith(QLatin1Char('|')))
            continue;
        // The heading row and the line under it.
        if (heading || line.startsWith(QStringLiteral("|---"))) {
            heading = false;
            continue;
        }
        readKeys(line.section(QLatin1Char('|'), 1, 1), ReadmeForm, named);
        ++rows;
    }
    if (rows == 0)
        named.unreadable << QStringLiteral("no table of keys");
    return named;
}

// A line of roff as it prints: a font macro's arguments run together
// (".BR Home \", \" End" is "Home, End"), the escapes as their characters.
// An escape it does not know is left in, and reads as no key.
QString roffText(const QString &line)
{
    QString text = line;
    static const QRegularExpression fontMacro(QStringLiteral("^\\.(B|I|BR|RB|BI|IB|RI|IR)\\s+(.*)$"));
    const QRegularExpressionMatch macro = fontMacro.match(line);
    if (macro.hasMatch()) {
        QStringList arguments;
        static const QRegularExpression argument(QStringLiteral("\"([^\"]*)\"|(\\S+)"));
        for (const QRegularExpressionMatch &a : argument.globalMatch(macro.captured(2)))
            arguments << (a.capturedStart(1) >= 0 ? a.captured(1) : a.captured(2));
        const bool alternating = macro.captured(1).size() == 2;
        text = arguments.join(alternating ? QString() : QStringLiteral(" "));
    }
    const QList<std::pair<QString, QString>> escapes{
        {QStringLiteral("\\-"), QStringLiteral("-")},   {QStringLiteral("\\(en"), QStringLiteral("–")},
        {QStringLiteral("\\(->"), QStringLiteral("→")}, {QStringLiteral("\\(<-"), QStringLiteral("←")},
        {QStringLiteral("\\(ua"), QStringLiteral("↑")}, {QStringLiteral("\\(da"), QStringLiteral("↓")},
        {QStringLiteral("\\[lq]"), QStringLiteral("«")}, {QStringLiteral("\\[rq]"), QStringLiteral("»")},
        {QStringLiteral("\\[Fo]"), QStringLiteral("«")}, {QStringLiteral("\\[Fc]"), QStringLiteral("»")},
        {QStringLiteral("\\ "), QStringLiteral(" ")},   {QStringLiteral("\\&"), QString()},
    };
    for (const auto &[escape, character] : escapes)
        text.replace(escape, character);
    return text;
}

// A manual page's section of keys: the tag of each entry, the line after .TP.
Named namedInManual(const QString &roff, const QString &section, const Form &form)
{
    Named named;
    const QStringList lines = roff.split(QLatin1Char('\n'));
    const qsizetype start = lines.indexOf(QStringLiteral(".SH ") + section);
    if (start < 0) {
        named.unreadable << QStringLiteral("no section ") + section;
        return named;
    }
    int entries = 0;
    for (qsizetype i = start + 1; i + 1 < lines.size() && !lines.at(i).startsWith(QStringLiteral(".SH ")); ++i) {
        if (lines.at(i) != QStringLiteral(".TP"))
            continue;
        readKeys(roffText(lines.at(i + 1)), form, named);
        ++entries;
    }
    if (entries == 0)
        named.unreadable << QStringLiteral("no entries in ") + section;
    return named;
}

QString sourceFile(const QString &path)
{
    QFile file(QStringLiteral(VIRLAN_SOURCE_DIR "/") + path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// The keys a document names; the help is the window's own.
Named namedIn(const QString &document, const TfrmMain &form)
{
    if (document == QLatin1String("help"))
        return namedInHelp(keysHelpHtml(form.actions()));
    if (document == QLatin1String("README.md"))
        return namedInReadme(sourceFile(document));
    if (document == QLatin1String("packaging/virlan.1"))
        return namedInManual(sourceFile(document), QStringLiteral("KEYS"), ManualForm);
    if (document == QLatin1String("packaging/virlan.ru.1"))
        return namedInManual(sourceFile(document), QStringLiteral("КЛАВИШИ"), RussianManualForm);
    return {{}, {QStringLiteral("no such document")}};
}

// The window's keys and the text of the action each runs.
QMap<QString, QString> actionKeys(const TfrmMain &form)
{
    QMap<QString, QString> keys;
    for (const QAction *action : form.actions()) {
        for (const QKeySequence &key : action->shortcuts())
            keys.insert(keyText(key[0]), action->text());
    }
    return keys;
}

void addDocuments()
{
    QTest::addColumn<QString>("document");
    for (const char *document : {"help", "README.md", "packaging/virlan.1", "packaging/virlan.ru.1"})
        QTest::newRow(document) << QString::fromLatin1(document);
}

} // namespace

class TestKeysDocumented : public QObject
{
    Q_OBJECT
private slots:
    void readsEachForm_data();
    void readsEachForm();
    void namesEveryKey_data() { addDocuments(); }
    void namesEveryKey();
    void namesNoOtherKey_data() { addDocuments(); }
    void namesNoOtherKey();
};

void TestKeysDocumented::readsEachForm_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("unreadable");

    QTest::newRow("README: forward / back") << "README" << "Ctrl+PgDn / Ctrl+PgUp"
                                              << QStringList{"Ctrl+PgDown", "Ctrl+PgUp"} << QStringList();
    QTest::newRow("README: Ctrl+Plus is the key with + and =")
        << "README" << "Ctrl+Plus / Ctrl+Minus / Ctrl+0"
        << QStringList{"Ctrl++", "Ctrl+=", "Ctrl+-", "Ctrl+0"} << QStringList();
    QTest::newRow("README: the arrows and a quoted key")
        << "README" << "arrows, B or «.»" << QStringList{"Right", "Down", "Left", "Up", "B", "."} << QStringList();
    QTest::newRow("README: a run of digits") << "README" << "0–9"
                                               << QStringList{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}
                                               << QStringList();
    QTest::newRow("README: Enter is both Enters")
        << "README" << "Ctrl+Shift+Enter" << QStringList{"Ctrl+Shift+Return", "Ctrl+Shift+Enter"} << QStringList();
    QTest::newRow("README: a word that is no key")
        << "README" << "F5 or the button" << QStringList{"F5"} << QStringList{"the button"};
    QTest::newRow("manual: digits") << "manual" << ".BR 0 \" to \" 9"
                                      << QStringList{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}
                                      << QStringList();
    QTest::newRow("manual: escapes") << "manual" << ".BR \\(-> \", \" \\(da \" or \" \\-"
                                       << QStringList{"Right", "Down", "-"} << QStringList();
    QTest::newRow("manual: an unknown escape") << "manual" << ".B \\(rh" << QStringList() << QStringList{"\\(rh"};
    QTest::newRow("Russian manual: digits") << "ru" << ".BR 0 \" \\(en \" 9"
                                              << QStringList{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}
                                              << QStringList();
    QTest::newRow("Russian manual: «или»") << "ru" << ".BR B \" или \" ." << QStringList{"B", "."} << QStringList();
    QTest::newRow("help: parts in bold") << "help" << "<b>Ctrl</b>+<b>+</b>, <b>Shift</b>+<b>F5</b> — x"
                                           << QStringList{"Ctrl++", "Shift+F5"} << QStringList();
    QTest::newRow("help: a run of digits") << "help" << "<b>0</b>–<b>2</b> или щелчок"
                                             << QStringList{"0", "1", "2"} << QStringList();
}

void TestKeysDocumented::readsEachForm()
{
    QFETCH(QString, form);
    QFETCH(QString, written);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, unreadable);

    Named named;
    if (form == QLatin1String("README"))
        readKeys(written, ReadmeForm, named);
    else if (form == QLatin1String("manual"))
        readKeys(roffText(written), ManualForm, named);
    else if (form == QLatin1String("ru"))
        readKeys(roffText(written), RussianManualForm, named);
    else
        named = namedInHelp(written);
    QCOMPARE(named.keys, QSet<QString>(keys.begin(), keys.end()));
    QCOMPARE(named.unreadable, unreadable);
}

void TestKeysDocumented::namesEveryKey()
{
    QFETCH(QString, document);
    FakeModalWorld fake;
    TfrmMain form(fake);
    const Named named = namedIn(document, form);
    QVERIFY2(named.unreadable.isEmpty(), qPrintable(QStringLiteral("not keys: ") + named.unreadable.join(" | ")));

    const QMap<QString, QString> keys = actionKeys(form);
    QVERIFY(!keys.isEmpty());
    QStringList missing;
    for (auto key = keys.cbegin(); key != keys.cend(); ++key) {
        if (!named.keys.contains(key.key()))
            missing << QStringLiteral("%1 («%2»)").arg(key.key(), key.value());
    }
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("not named: ") + missing.join(QStringLiteral(", "))));
}

void TestKeysDocumented::namesNoOtherKey()
{
    QFETCH(QString, document);
    FakeModalWorld fake;
    TfrmMain form(fake);
    const Named named = namedIn(document, form);
    QVERIFY2(named.unreadable.isEmpty(), qPrintable(QStringLiteral("not keys: ") + named.unreadable.join(" | ")));

    const QMap<QString, QString> keys = actionKeys(form);
    QStringList others;
    for (const QString &key : named.keys) {
        if (!keys.contains(key) && !windowKeys().contains(key))
            others << key;
    }
    others.sort();
    QVERIFY2(others.isEmpty(), qPrintable(QStringLiteral("no action has: ") + others.join(QStringLiteral(", "))));
}

QTEST_MAIN(TestKeysDocumented)
#include "tst_keys_documented.moc"
