#include "views/step_summary.h"

#include "views/stepper.h"

#include <QStringList>

#include <algorithm>

namespace summary {
namespace {

QString v(int vertex)
{
    return token::vertex(vertex);
}

QString e(int line)
{
    return token::edge(line + 1);
}

// "(V1,V4)": the cell of the adjacency matrix in row V1 and column V4.
QString cell(int row, int col)
{
    return QStringLiteral("(%1,%2)").arg(v(row), v(col));
}

QString stageZero(const StepReport &r)
{
    if (r.a == r.b)
        return QStringLiteral("Петля %1 → %2: одна единица, в строке %3")
            .arg(edgeitem::make(r.a, r.b), e(r.line), v(r.a));
    return QStringLiteral("Ребро %1 → %2: единицы в строках %3 и %4, в остальных нули")
        .arg(edgeitem::make(r.a, r.b), e(r.line), v(std::min(r.a, r.b)), v(std::max(r.a, r.b)));
}

QString stageOne(const StepReport &r)
{
    const int first = r.a;
    const int last = r.b;
    if (first < 0)
        return QStringLiteral("%1: в столбце нет единиц — ничего не записано").arg(e(r.line));
    if (r.alreadyJoined)
        return QStringLiteral("%1: X в %2 уже стоит — кратные рёбра матрица смежности не различает")
            .arg(e(r.line), cell(first, last));
    if (first == last)
        return QStringLiteral("%1: единица только в строке %2 (петля) → X на диагонали в %3")
            .arg(e(r.line), v(first), cell(first, first));
    return QStringLiteral("%1: единицы в строках %2 и %3 → X в %4 и %5")
        .arg(e(r.line), v(first), v(last), cell(first, last), cell(last, first));
}

QString stageTwo(const StepReport &r)
{
    if (r.line >= Vertices)
        return QStringLiteral("Строки %1 нет — ничего не записано").arg(v(r.line));
    if (r.neighbours.isEmpty())
        return QStringLiteral("Вершина %1: в строке нет X — список пуст").arg(r.line);
    QStringList names;
    for (int n : r.neighbours)
        names << v(n);
    return QStringLiteral("Вершина %1: X в столбцах %2 → список %3: %4")
        .arg(QString::number(r.line), names.join(QStringLiteral(", ")), v(r.line), names.join(QLatin1Char(' ')));
}

QString passedOver(const StepReport &r)
{
    if (r.passed.empty())
        return QString();
    if (r.passed.size() == 1) {
        const PassedEntry &p = r.passed.front();
        return QStringLiteral("%1 в строке %2 пропущено: ребро %3 уже в списке")
            .arg(v(p.vertex), v(p.row), edgeitem::make(p.vertex, p.row));
    }
    // Many entries: name the first few, count the rest.
    constexpr std::size_t Named = 3;
    QStringList names;
    for (std::size_t i = 0; i < std::min(Named, r.passed.size()); ++i)
        names << QStringLiteral("%1 в %2").arg(v(r.passed[i].vertex), v(r.passed[i].row));
    if (r.passed.size() > Named)
        names << QStringLiteral("ещё %1").arg(r.passed.size() - Named);
    return QStringLiteral("Пропущено %1: их рёбра уже в списке (%2)")
        .arg(QString::number(r.passed.size()), names.join(QStringLiteral(", ")));
}

QString stageThree(const StepReport &r)
{
    QStringList parts;
    const QString passed = passedOver(r);
    if (!passed.isEmpty())
        parts << passed;
    if (r.a >= 0)
        parts << QStringLiteral("%1 в строке %2 → ребро %3 добавлено в список рёбер")
                     .arg(v(r.b), v(r.a), edgeitem::make(r.a, r.b));
    const QString step = parts.join(QStringLiteral("; "));
    if (!r.cycleEnded)
        return step;
    // The end of the cycle comes first: a long line is cut at its end.
    const QString restart = QStringLiteral("Восстановлено %1 %2 из %3, по возрастанию; цикл начат заново")
                                .arg(QString::number(r.rebuilt), edgesWord(r.rebuilt), QString::number(r.counted));
    return step.isEmpty() ? restart : restart + QStringLiteral(". ") + step;
}

// What the end of a stage emptied.
QString stageEnd(int stage)
{
    switch (stage) {
    case 0: return QStringLiteral("Этап завершён: список рёбер очищен");
    case 1: return QStringLiteral("Этап завершён: матрица инцидентности очищена");
    default: return QStringLiteral("Этап завершён: в матрице смежности осталась только диагональ");
    }
}

} // namespace

QString lastClick(const StepReport &r)
{
    QString text;
    switch (r.stage) {
    case 0: text = stageZero(r); break;
    case 1: text = stageOne(r); break;
    case 2: text = stageTwo(r); break;
    case 3: return stageThree(r);
    default: return QString();
    }
    if (r.stageEnded)
        text += QStringLiteral(". ") + stageEnd(r.stage);
    return text;
}

QString nextClick(const GraphState &s)
{
    const QString next = QStringLiteral("Далее: ");
    switch (s.StepStage) {
    case 0:
        if (s.StepLine < 0 || s.StepLine >= s.lb.Count())
            return next + QStringLiteral("ребра %1 в списке нет").arg(e(s.StepLine));
        return next + QStringLiteral("ребро %1 из списка рёбер → столбец %2")
                          .arg(s.lb.items().at(s.StepLine), e(s.StepLine));
    case 1:
        return next + QStringLiteral("столбец %1 матрицы инцидентности → пара X").arg(e(s.StepLine));
    case 2:
        if (s.StepLine >= Vertices)
            return next + QStringLiteral("строка %1 — такой строки в матрице смежности нет").arg(v(s.StepLine));
        return next + QStringLiteral("строка %1 матрицы смежности → список %1").arg(v(s.StepLine));
    case 3:
        return next + QStringLiteral("список %1, с позиции %2 → следующее ребро")
                          .arg(v(s.StepLine), QString::number(s.StepCol));
    default:
        return QString();
    }
}

QString edgesWord(int n)
{
    const int lastTwo = n % 100;
    const int last = n % 10;
    if (lastTwo >= 11 && lastTwo <= 14)
        return QStringLiteral("рёбер");
    if (last == 1)
        return QStringLiteral("ребро");
    if (last >= 2 && last <= 4)
        return QStringLiteral("ребра");
    return QStringLiteral("рёбер");
}

} // namespace summary
