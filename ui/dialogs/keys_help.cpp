/*
 * Builds the help text as HTML from a fixed table of sections and the window's live list of
 * actions. Each table line is either plain text or names actions by their text; keysHelpHtml looks
 * those actions up, takes their current shortcuts and writes them in front of the line's words. A
 * shortcut goes from QKeySequence to a list of parts, then to bold HTML, with repeated names
 * merged and runs of digits shortened. Actions with shortcuts that the table does not name are
 * gathered under a last heading. Nothing is kept between calls, so a changed shortcut shows up the
 * next time the text is built.
 */
#include "ui/dialogs/keys_help.h"

#include <QAction>
#include <QKeySequence>
#include <QStringList>

#include <vector>

namespace {

// The parts of a key, modifiers first: {"Ctrl", "PgDn"}.
QStringList keyParts(const QKeySequence &key)
{
    // An empty sequence has no combination to take apart; it gives no parts, so keyName returns an
    // empty string for it.
    if (key.isEmpty())
        return {};
    // A sequence can hold up to four combinations pressed in turn. The first alone is read here,
    // so a shortcut is named in full when it is a single combination.
    const QKeyCombination combination = key[0];
    QStringList parts;
    const Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
    // The tests run in a fixed order, so the name reads Ctrl, Alt, Shift however the sequence was
    // put together. The keypad modifier adds no part: a keypad 5 and the main 5 both come out as
    // "5", which keysHtml relies on to merge them.
    if (modifiers & Qt::ControlModifier)
        parts << QStringLiteral("Ctrl");
    if (modifiers & Qt::AltModifier)
        parts << QStringLiteral("Alt");
    if (modifiers & Qt::ShiftModifier)
        parts << QStringLiteral("Shift");
    // The key is compared without its modifiers, so Ctrl+PgDn and PgDn share one case. The cases
    // are the keys whose wording here differs from Qt's portable name or is fixed on purpose, such
    // as an arrow sign in place of "Right".
    switch (combination.key()) {
    case Qt::Key_PageDown: parts << QStringLiteral("PgDn"); break;
    case Qt::Key_PageUp: parts << QStringLiteral("PgUp"); break;
    case Qt::Key_Escape: parts << QStringLiteral("Esc"); break;
    // The main Enter and the keypad's are both Enter on the keyboard.
    case Qt::Key_Return: parts << QStringLiteral("Enter"); break;
    case Qt::Key_Right: parts << QStringLiteral("→"); break;
    case Qt::Key_Left: parts << QStringLiteral("←"); break;
    case Qt::Key_Up: parts << QStringLiteral("↑"); break;
    case Qt::Key_Down: parts << QStringLiteral("↓"); break;
    // A true minus sign, not the hyphen Qt would give. Code that compares names from keyName has
    // to use the same character.
    case Qt::Key_Minus: parts << QStringLiteral("−"); break;
    // PortableText keeps the names the same whatever translation is loaded. The key is passed
    // without modifiers because those are already in parts; passing the whole combination would
    // write Ctrl twice. The keypad's Enter comes through here and gets the same "Enter" as the
    // case for Key_Return.
    default: parts << QKeySequence(combination.key()).toString(QKeySequence::PortableText); break;
    }
    return parts;
}

// A line of the help: a paragraph of its own, so that the caret's line is
// one line of the help, set close under the one before.
QString paragraph(const QString &html)
{
    // The argument goes in as markup, so callers must escape plain text first; escaping it here
    // would show the <b> tags of the keys as text.
    return QStringLiteral("<p style='margin-top:0; margin-bottom:2px'>%1</p>").arg(html);
}

QString bold(const QString &text)
{
    // Key names are escaped here, once, so a key such as "<" cannot break the markup. Callers pass
    // raw text, never HTML.
    return QStringLiteral("<b>%1</b>").arg(text.toHtmlEscaped());
}

// "<b>Ctrl</b>+<b>PgDn</b>".
QString keyHtml(const QKeySequence &key)
{
    // The parts are made bold before they are joined, which leaves the joining plus in normal
    // weight. This keeps Ctrl with the plus key readable: <b>Ctrl</b>+<b>+</b>.
    QStringList parts = keyParts(key);
    for (QString &part : parts)
        part = bold(part);
    return parts.join(QLatin1Char('+'));
}

bool isDigit(const QKeySequence &key)
{
    // The count is checked first, so key[0] is read only when there is exactly one combination.
    // Modifiers must be absent altogether: Ctrl+1 does not count as a digit, and neither does a
    // keypad digit, which carries KeypadModifier.
    return key.count() == 1 && key[0].keyboardModifiers() == Qt::NoModifier && key[0].key() >= Qt::Key_0
           && key[0].key() <= Qt::Key_9;
}

// The keys of a line, in the table's order, each name once (Ctrl+Enter is
// both Enters); a run of three digits or more in a row is written as one:
// "0–9".
QString keysHtml(const QList<QKeySequence> &table)
{
    QList<QKeySequence> keys;
    QStringList names;
    // Keys are compared by their written name, not by their code, and the first of each name
    // stays. When an action has both a main digit and the keypad's, the main one has to come
    // first: the keypad's would keep the name but fail isDigit and break the run.
    for (const QKeySequence &key : table) {
        if (!names.contains(keyName(key))) {
            names << keyName(key);
            keys << key;
        }
    }
    QStringList shown;
    // The loop has no step of its own: i jumps to end, which is at least i + 1, so it always moves
    // on.
    for (qsizetype i = 0; i < keys.size();) {
        qsizetype end = i + 1;
        // Extends the run while each key is a digit one higher than the one before. For 0 to 9 in
        // order, i = 0 and end stops at 10; for 1, 2, 5 it stops at the 5. If the key at i is not
        // a digit, end stays at i + 1.
        while (isDigit(keys.at(i)) && end < keys.size() && isDigit(keys.at(end))
               && keys.at(end)[0].key() == keys.at(end - 1)[0].key() + 1)
            ++end;
        // end is one past the run, so end - i is its length and the last digit is at end - 1. With
        // 0 to 9 the length is 10 and the result is "0–9"; a run of two, such as 1 and 2, is
        // written out as "1, 2".
        if (end - i >= 3) {
            shown << bold(keyParts(keys.at(i)).join(QString())) + QStringLiteral("–")
                         + bold(keyParts(keys.at(end - 1)).join(QString()));
        } else {
            for (qsizetype k = i; k < end; ++k)
                shown << keyHtml(keys.at(k));
        }
        i = end;
    }
    return shown.join(QStringLiteral(", "));
}

// A line of the help: text, or the keys of the actions named, then the text.
struct Line
{
    QStringList actions; // the actions' texts in the table; none: a plain line
    QString text;
};

// One heading with its lines; sections and lines appear in the help in the order they stand in the
// table.
struct Section
{
    QString heading;
    std::vector<Line> lines;
};

// The empty list of actions is what marks a line as plain: keysHelpHtml tests for it and writes
// the text without looking up keys.
Line plain(const QString &text)
{
    return {{}, text};
}

// The names must equal the actions' texts exactly, including the single character "…" at the end
// of some. A name that matches no action contributes no keys, and the action itself then turns up
// under the last heading with its own text.
Line keys(const QStringList &actions, const QString &text)
{
    return {actions, text};
}

// Names the ten vertex actions in ascending order. The order matters: their keys are joined in
// this order, and keysHtml shortens digits to "0–9" only when they follow one another.
QStringList vertexActions()
{
    QStringList names;
    for (int v = 0; v <= 9; ++v)
        names << QStringLiteral("Вершина %1").arg(v);
    return names;
}

std::vector<Section> sections()
{
    // The texts are plain, not HTML; they are escaped when written out. A keyed line that opens
    // with "или " names a control doing the same as the key, and that opening changes how it is
    // joined to the keys. Where a line names several actions, its words follow the same order as
    // the names.
    return {
        {QStringLiteral("Граф"),
         {plain(QStringLiteral("Граф — до десяти вершин с номерами от 0 до 9.")),
          plain(QStringLiteral("«Редактировать граф» — задать новый граф.")),
          plain(QStringLiteral("Номера двух вершин и «Добавить» — новое ребро; одинаковые номера — петля.")),
          plain(QStringLiteral("«Удалить выделенное» — убрать рёбра, выделенные в списке.")),
          plain(QStringLiteral("При редактировании щелчки по двум вершинам рисунка — новое ребро, по ребру — выделить его.")),
          plain(QStringLiteral("«Готово» — к преобразованиям.")),
          keys({QStringLiteral("Случайный граф")}, QStringLiteral("при редактировании: случайный граф из 5–12 рёбер")),
          keys({QStringLiteral("Вставить рёбра")},
               QStringLiteral("при редактировании: граф из буфера обмена, как в «Ввести граф…»; "
                              "строки «0 2» добавляются к списку")),
          keys({QStringLiteral("Ввести граф…")},
               QStringLiteral("при редактировании: ввести граф списком рёбер, матрицей смежности "
                              "или инцидентности, списками смежности («V0: V2 V6»)")),
          plain(QStringLiteral("«Вариант…» — открыть вариант контрольной по семени и номеру с его листа.")),
          keys({QStringLiteral("Варианты…")},
               QStringLiteral("при редактировании: варианты для контрольной — напечатать или сохранить в PDF"))}},
        {QStringLiteral("Файлы"),
         {plain(QStringLiteral("«Загрузить» открывает файл списка рёбер, «Сохранить» записывает его.")),
          plain(QStringLiteral("Файл можно перетащить на окно, когда граф не редактируется:")),
          plain(QStringLiteral("он откроется, как по «Загрузить».")),
          plain(QStringLiteral("В файле — номера вершин от 0 до 9, по два на ребро: «0 2».")),
          plain(QStringLiteral("Между номерами — пробелы, переводы строк, «;» или «,».")),
          plain(QStringLiteral("Петля — два одинаковых номера: «3 3».")),
          plain(QStringLiteral("Другое число или номер без пары — ошибка: граф остаётся прежним.")),
          plain(QStringLiteral("«Сохранить» пишет одно ребро в строке: «0 2».")),
          keys({QStringLiteral("Сохранить картинку")},
               QStringLiteral("сохранить картинку для слайда: окно или, когда оно показано, «Крупно»; "
                              "PNG или SVG, масштаб 100–300 %"))}},
        {QStringLiteral("Шаги"),
         {keys({QStringLiteral("Шаг вперёд")}, QStringLiteral("или «Шаг >>» — шаг вперёд")),
          keys({QStringLiteral("Шаг назад")}, QStringLiteral("или «Шаг <<» — шаг назад")),
          keys({QStringLiteral("К началу цикла")}, QStringLiteral("к началу цикла")),
          keys({QStringLiteral("К последнему шагу цикла")}, QStringLiteral("к последнему шагу цикла")),
          keys({QStringLiteral("К концу этапа")}, QStringLiteral("к концу этапа")),
          keys({QStringLiteral("К концу прошлого этапа")}, QStringLiteral("к концу прошлого этапа")),
          keys({QStringLiteral("Где мы")},
               QStringLiteral("сказать, где мы: шаг, преобразование, счёт «Проверь себя»")),
          keys({QStringLiteral("Авто")},
               QStringLiteral("или «Авто» — шагать самому; любая другая клавиша или щелчок останавливает")),
          keys({QStringLiteral("Быстрее"), QStringLiteral("Медленнее")},
               QStringLiteral("при «Авто»: быстрее, медленнее")),
          plain(QStringLiteral("Ползунок под кнопками — к любому шагу цикла.")),
          plain(QStringLiteral("«Шаг k из N» под ним: сделано k шагов из N шагов цикла."))}},
        {QStringLiteral("Показ на экране"),
         {keys({QStringLiteral("Во весь экран")},
               QStringLiteral("или кнопка с четырьмя стрелками к углам — во весь экран; ещё раз — обратно")),
          plain(QStringLiteral("Во весь экран — раскладка для проектора, видная с последнего ряда; Enter нажимает")),
          plain(QStringLiteral("тогда только кнопку, на которую фокус перевели Tab или щелчком.")),
          keys({QStringLiteral("Крупно")},
               QStringLiteral("или кнопка с лупой — «Крупно»: только текущее преобразование; ещё раз — обратно")),
          plain(QStringLiteral("При «Построй сам» «Крупно» показывает таблицу учащегося и её проверку.")),
          keys({QStringLiteral("Шаг вперёд стрелкой")}, QStringLiteral("во весь экран и крупно: шаг вперёд")),
          keys({QStringLiteral("Шаг назад стрелкой")}, QStringLiteral("во весь экран и крупно: шаг назад")),
          keys({QStringLiteral("Затемнить экран")},
               QStringLiteral("во весь экран и крупно: затемнить экран")),
          plain(QStringLiteral("На тёмном экране первая клавиша или щелчок только показывает его снова.")),
          keys({QStringLiteral("Выйти из показа")},
               QStringLiteral("выйти по одному: из тёмного экрана, из выбора вершины на рисунке, из «Крупно»,")),
          plain(QStringLiteral("из показа во весь экран,")),
          plain(QStringLiteral("из «Построй сам» (его таблица видна до следующего шага);")),
          plain(QStringLiteral("когда ничего из этого не включено, Esc — «Выход», как всегда.")),
          keys({QStringLiteral("Крупнее"), QStringLiteral("Мельче"), QStringLiteral("Обычный размер")},
               QStringLiteral("крупнее, мельче, обычный размер окна")),
          plain(QStringLiteral("Пульт для презентаций работает сразу: его кнопки посылают эти клавиши."))}},
        {QStringLiteral("Проверь себя"),
         {keys({QStringLiteral("Проверь себя")},
               QStringLiteral("или «Проверь себя» — отвечать перед каждым шагом")),
          keys(vertexActions(),
               QStringLiteral("или щелчок по вершине рисунка — вершина в ответе; ещё раз — убрать её")),
          plain(QStringLiteral("«Шаг >>» делает шаг и проверяет ответ.")),
          plain(QStringLiteral("Кольца на рисунке после шага:")),
          plain(QStringLiteral("сплошное зелёное — выбрано верно;")),
          plain(QStringLiteral("малиновое из штрихов и точек — верно, но не выбрано;")),
          plain(QStringLiteral("точечное красное — выбрано, но неверно.")),
          plain(QStringLiteral("До шага выбранные вершины обведены фиолетовым штрихпунктиром."))}},
        {QStringLiteral("Построй сам"),
         {keys({QStringLiteral("Построй сам")},
               QStringLiteral("или кнопка с карандашом — в начале этапа заполнить его таблицу самому")),
          plain(QStringLiteral("Таблица этапа пустеет; стрелки — по клеткам, Delete — стереть.")),
          plain(QStringLiteral("Матрица инцидентности: 1 или 0; смежности: X; списки: цифры соседей, «2 6»;")),
          plain(QStringLiteral("список рёбер: две цифры в строке, «0 2». Щелчок по клетке меняет её.")),
          plain(QStringLiteral("Записанное переходит к следующей клетке (в матрице — и на новую строку);")),
          plain(QStringLiteral("пробел и запятая разделяют, Backspace стирает назад.")),
          keys({QStringLiteral("Проверить")},
               QStringLiteral("или «Проверить» — каждая клетка помечена, внизу счёт и ошибки по строкам")),
          plain(QStringLiteral("Счёт — по единицам, крестикам X, соседям, рёбрам; лишнее — ошибка:")),
          plain(QStringLiteral("«Верно 14 из 16 единиц; лишних: 1». Пустая таблица — 0.")),
          plain(QStringLiteral("Верно — зелёная сплошная рамка, ошибка — красная рамка со штриховкой,")),
          plain(QStringLiteral("показано — синяя точечная рамка.")),
          keys({QStringLiteral("Показать ответ")},
               QStringLiteral("или «Показать ответ» — дописать верный ответ; он не засчитывается")),
          plain(QStringLiteral("«Шаг >>» продолжает этап: таблицу пишет само преобразование.")),
          plain(QStringLiteral("В конце цикла — итог по каждому построенному этапу."))}},
        {QStringLiteral("Таблицы"),
         {plain(QStringLiteral("Матрица инцидентности: 1, если вершина строки — конец ребра столбца.")),
          plain(QStringLiteral("Матрица смежности: X — вершины строки и столбца соединены;")),
          plain(QStringLiteral("O на диагонали — вершина сама с собой, петли нет;")),
          plain(QStringLiteral("X на диагонали — петля.")),
          plain(QStringLiteral("Списки смежности: у каждой вершины — её соседи."))}},
        {QStringLiteral("Пометки"),
         {plain(QStringLiteral("Голубая заливка с пунктирной рамкой — что прочитал последний шаг.")),
          plain(QStringLiteral("Жёлтая заливка со сплошной рамкой — что он записал.")),
          plain(QStringLiteral("Штрихпунктирный контур — что прочитает следующий шаг.")),
          plain(QStringLiteral("Те же пометки стоят на рисунке графа."))}},
        {QStringLiteral("Слова под таблицами"),
         {plain(QStringLiteral("Первая строка — что сделал последний шаг и почему.")),
          plain(QStringLiteral("Вторая, после «Далее:», — что будет дальше.")),
          plain(QStringLiteral("При «Проверь себя» вторая строка задаёт вопрос о следующем шаге,")),
          plain(QStringLiteral("а первая после шага говорит, верен ли ответ."))}},
        {QStringLiteral("Запуск из командной строки"),
         {plain(QStringLiteral("virlan ФАЙЛ — открыть файл списка рёбер, как «Загрузить».")),
          plain(QStringLiteral("--fill-screen — окно во весь экран, для проектора.")),
          plain(QStringLiteral("--scale ПРОЦЕНТЫ — масштаб окна: 100, 125, 150, 175, 200, 250 или 300.")),
          plain(QStringLiteral("--seed ЧИСЛО — у всего класса одни и те же случайные графы.")),
          plain(QStringLiteral("--variants N --seed ЧИСЛО --output ФАЙЛ.pdf —")),
          plain(QStringLiteral("N вариантов для контрольной с ответами в PDF, без окна.")),
          plain(QStringLiteral("--help — эта справка о запуске, --version — версия."))}},
        {QStringLiteral("Клавиатура"),
         {plain(QStringLiteral("Tab и Shift+Tab — по всем элементам окна по очереди.")),
          plain(QStringLiteral("Пробел нажимает кнопку в фокусе, Enter — тоже;")),
          plain(QStringLiteral("при редактировании Enter вне кнопок — «Добавить».")),
          plain(QStringLiteral("Клавиша скрытой или недоступной кнопки ничего не делает."))}},
        {QStringLiteral("Справка"),
         {keys({QStringLiteral("Как пользоваться")}, QStringLiteral("эта справка; Esc закрывает её"))}},
    };
}

} // namespace

QString keyName(const QKeySequence &key)
{
    // The result is not escaped, so it suits comparing and plain display; for HTML, keyHtml makes
    // the same name with markup.
    return keyParts(key).join(QLatin1Char('+'));
}

QString keysHelpHtml(const QList<QAction *> &keyed)
{
    // Finds an action by its exact text and returns all its shortcuts. Null entries are passed
    // over, the first match wins, and an unknown text gives an empty list, the same as an action
    // without shortcuts.
    const auto keysOf = [&keyed](const QString &text) {
        for (const QAction *action : keyed) {
            if (action && action->text() == text)
                return action->shortcuts();
        }
        return QList<QKeySequence>();
    };
    // Texts of the actions the table names, collected while the sections are written and used
    // afterwards to tell which actions still need a line.
    QStringList described;
    QString html;
    for (const Section &section : sections()) {
        html += QStringLiteral("<h3>%1</h3>").arg(section.heading.toHtmlEscaped());
        for (const Line &line : section.lines) {
            // Plain lines are finished here, so the code below can count on at least one action
            // name.
            if (line.actions.isEmpty()) {
                html += paragraph(line.text.toHtmlEscaped());
                continue;
            }
            QList<QKeySequence> keys;
            // Shortcuts of all the line's actions run together in the order of the names, so for
            // "Быстрее" and "Медленнее" the keys stand in the same order as the words "быстрее,
            // медленнее" after them.
            for (const QString &action : line.actions)
                keys << keysOf(action);
            // Recorded before the line can be skipped, so that the closing list depends on what
            // the table names, not on which lines were written.
            described << line.actions;
            // An action the window no longer has leaves no line.
            if (keys.isEmpty())
                continue;
            // "F5 или кнопка … — во весь экран": the keys, then the control that does the same.
            const QString between = line.text.startsWith(QStringLiteral("или ")) ? QStringLiteral(" ")
                                                                                 : QStringLiteral(" — ");
            // keysHtml already returns markup, while the line's text is plain and is escaped here.
            // With F5 as the key, "или кнопка" gives "F5 или кнопка", and "к началу цикла" gives
            // "F5 — к началу цикла".
            html += paragraph(keysHtml(keys) + between + line.text.toHtmlEscaped());
        }
    }
    // Kept apart from html so that the heading is added only if at least one such action turns up.
    QString others;
    for (const QAction *action : keyed) {
        // The null test comes first because the other two use the pointer. Actions without
        // shortcuts are left out, as there would be nothing before the dash. The text is put in
        // lower case because it continues the line after the keys.
        if (action && !action->shortcuts().isEmpty() && !described.contains(action->text()))
            others += paragraph(keysHtml(action->shortcuts()) + QStringLiteral(" — ")
                                + action->text().toLower().toHtmlEscaped());
    }
    if (!others.isEmpty())
        html += QStringLiteral("<h3>Другие клавиши</h3>") + others;
    return html;
}
