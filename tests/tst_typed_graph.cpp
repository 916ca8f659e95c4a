// A graph typed as text: each of the four representations read right, in
// the forms a learner types or copies them, and each kind of wrong text
// refused with its words, line and column.
#include "editing/typed_graph.h"

#include <QtTest>

using typed::Shape;

// Data-driven pairs: each method ending in _data fills a table, and the method of the same name
// without it runs once per row. Good texts are compared by shape and by their edges joined with
// spaces. Wrong ones are compared by the whole message with its place, so a changed word, line or
// column breaks a row.
class TestTypedGraph : public QObject
{
    Q_OBJECT

private slots:
    void readsEachRepresentation_data();
    void readsEachRepresentation();
    void refusesWhatIsNoGraph_data();
    void refusesWhatIsNoGraph();
    void edgeLinesKeepTheEditorsRuleAgainstTheList();
    void aHugeTextIsRefusedUnread();
    void edgeLinesGiveTheGraphBack();
};

// The order of the expected edges is part of what is tested, and it differs by representation: as
// typed for edge lines, along the rows for an adjacency matrix, by columns for an incidence
// matrix, by vertex number for lists.
void TestTypedGraph::readsEachRepresentation_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Shape>("shape");
    QTest::addColumn<QString>("edges");

    QTest::newRow("edge lines as a file writes them")
        << "0 2\r\n0 6\r\n1 2" << Shape::EdgeLines << "0;2 0;6 1;2";
    // 6 0 stays 6;0: neither the order of the edges nor the order of an edge's two ends is
    // normalised.
    QTest::newRow("edge lines keep the order typed") << "6 0\n2 1\n" << Shape::EdgeLines << "6;0 2;1";
    QTest::newRow("edge lines in the notation on screen") << "1;4, 2;8" << Shape::EdgeLines << "1;4 2;8";
    // A line break does not end an edge: numbers are paired in reading order, so 3 and 5 on two
    // lines make the one edge 3;5.
    QTest::newRow("edge lines one number a line") << "3\n5\n" << Shape::EdgeLines << "3;5";
    // Blank text is no error: it reads as ok with a shape of its own and no edges.
    QTest::newRow("blank text") << "  \n\t\n" << Shape::Empty << "";

    // The path 0-1-2 and the edge 0-3.
    QTest::newRow("adjacency matrix of 0 and 1")
        << "0 1 0 1\n1 0 1 0\n0 1 0 0\n1 0 0 0" << Shape::AdjacencyMatrix << "0;1 0;3 1;2";
    // Some of these cells are the Cyrillic Х and О, which look like the Latin letters but are
    // other characters; both alphabets must give the same graph.
    QTest::newRow("adjacency matrix of X and O, Cyrillic too")
        << "O X O Х\nX O X О\nO X O O\nХ O O О" << Shape::AdjacencyMatrix << "0;1 0;3 1;2";
    QTest::newRow("adjacency matrix with both headers")
        << "   V0 V1 V2 V3\nV0 O X O X\nV1 X O X O\nV2 O X O O\nV3 X O O O" << Shape::AdjacencyMatrix
        << "0;1 0;3 1;2";
    // With no separators every digit is a cell: 0101 is four cells, not a number.
    QTest::newRow("adjacency matrix typed without spaces")
        << "0101\n1010\n0100\n1000" << Shape::AdjacencyMatrix << "0;1 0;3 1;2";
    // Here the tabs make the cells, so nothing between two tabs, or after the last one, is still a
    // cell and means "not joined". The second row ends in a tab and has four cells, the last
    // empty; trimming the line would lose it.
    QTest::newRow("adjacency matrix as the table copies it: tabs, empty cells")
        << " O\t X\t\t X\n X\t O\t X\t\n\t X\t O\t\n X\t\t\t O" << Shape::AdjacencyMatrix << "0;1 0;3 1;2";

    // Each column is an edge between the rows that hold its ones: the second has them in rows 1
    // and 2, the third in rows 0 and 3. So 1;2 comes before 0;3, the other way round from the
    // adjacency matrix of the same graph.
    QTest::newRow("incidence matrix: the columns' order")
        << "1 0 1\n1 1 0\n0 1 0\n0 0 1" << Shape::IncidenceMatrix << "0;1 1;2 0;3";
    QTest::newRow("incidence matrix with headers E1…")
        << "   E1 E2 E3\nV0 1 0 1\nV1 1 1 0\nV2 0 1 0\nV3 0 0 1" << Shape::IncidenceMatrix << "0;1 1;2 0;3";
    // Row 1 has a one in column 0 while row 0 has none in column 1, so this cannot be an adjacency
    // matrix, though it is square. Read by columns it gives 0;1, 1;2 and 0;2.
    QTest::newRow("incidence matrix, square and not symmetric")
        << "1 0 1\n1 1 0\n0 1 1" << Shape::IncidenceMatrix << "0;1 1;2 0;2";
    QTest::newRow("incidence matrix as the table copies it")
        << " 1\t 0\t 1\n 1\t 1\t 0\n 0\t 1\t 0\n 0\t 0\t 1" << Shape::IncidenceMatrix << "0;1 1;2 0;3";

    QTest::newRow("adjacency lists with V") << "V0: V1 V3\nV1: V0 V2\nV2: V1\nV3: V0" << Shape::AdjacencyLists
                                             << "0;1 0;3 1;2";
    // Edges come out by vertex number, not by line: the list of 2 is typed first, yet 0;3 and 0;1
    // lead, in the order 0 names its neighbours. A list with nothing after the colon is accepted,
    // and vertex 4 needs no line at all.
    QTest::newRow("adjacency lists of digits, rows in any order, empty ones left out")
        << "2: 1\n0: 3, 1\n1: 2 0\n3: 0\n5:" << Shape::AdjacencyLists << "0;3 0;1 1;2";
    // A copied table has no colons: the first cell of a row names the vertex whose list follows.
    QTest::newRow("adjacency lists as the table copies them") << "V0\tV1\tV3\nV1\tV0\tV2\nV2\tV1\nV3\tV0"
                                                               << Shape::AdjacencyLists << "0;1 0;3 1;2";
}

void TestTypedGraph::readsEachRepresentation()
{
    QFETCH(QString, text);
    QFETCH(Shape, shape);
    QFETCH(QString, edges);
    const typed::Graph g = typed::read(text);
    // If a good text is refused, the log shows the reader's own words and place.
    QVERIFY2(g.ok(), qPrintable(g.located()));
    QCOMPARE(g.shape, shape);
    QCOMPARE(g.edges.join(QLatin1Char(' ')), edges);
}

// Lines and columns count from 1 in the text as typed, header lines and leading spaces included:
// the 7 in " 7" stands at column 2.
void TestTypedGraph::refusesWhatIsNoGraph_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("located"); // the words as shown, with the line and column

    QTest::newRow("edge lines: a word that is no vertex")
        << "0 2\n7 x\n" << "Строка 2, столбец 3: «x» — не вершина. Вершина задаётся числом от 0 до 9";
    // 12 is taken as one word and refused, not split into the vertices 1 and 2.
    QTest::newRow("edge lines: a number above 9") << "0 2\n1 12" << "Строка 2, столбец 3: «12» — не вершина. "
                                                                     "Вершина задаётся числом от 0 до 9";
    QTest::newRow("edge lines: the last vertex without its pair")
        << "0 2\n 7\n" << "Строка 2, столбец 2: у вершины 7 нет пары: ребро — это две вершины, например «0 2»";
    QTest::newRow("edge lines: a loop, as the editor refuses it")
        << "0 2\n3 3" << "Строка 2, столбец 1: Не нужно пытаться соединить ребром одну и ту же вершину!";
    // 2 0 is the edge 0 2 again, since edges have no direction; the place given is that of the
    // repeat, not of the first.
    QTest::newRow("edge lines: an edge twice, either way round")
        << "0 2\n1 3\n2 0" << "Строка 3, столбец 1: Такое ребро уже задано!";

    // Of the two cells that disagree, the one below the diagonal is pointed at, and the message
    // names both.
    QTest::newRow("adjacency matrix not symmetric")
        << "O X O\nO O X\nO X O"
        << "Строка 2, столбец 1: матрица смежности не симметрична: в строке V1, столбце V0 — «O», "
           "а в строке V0, столбце V1 — «X»";
    QTest::newRow("adjacency matrix not symmetric, under headers")
        << "   V0 V1 V2\nV0  0  1  0\nV1  1  0  1\nV2  1  1  0"
        << "Строка 4, столбец 5: матрица смежности не симметрична: в строке V2, столбце V0 — «1», "
           "а в строке V0, столбце V2 — «0»";
    QTest::newRow("adjacency matrix: a loop on the diagonal")
        << "X X\nX O" << "Строка 1, столбец 1: Не нужно пытаться соединить ребром одну и ту же вершину!";
    // Two rows of three cells in letters are judged as an adjacency matrix, so the shape is the
    // fault, whereas four rows of three in 0 and 1 above are taken for an incidence matrix.
    QTest::newRow("adjacency matrix not square")
        << "O X O\nX O X" << "Строка 2, столбец 1: матрица смежности квадратная, а в этой строк 2, столбцов 3";
    // There is no cell to point at, so the place is just past the row's end: "1 0" fills columns 1
    // to 3, hence column 4.
    QTest::newRow("matrix: a row shorter than the first")
        << "0 1 1\n1 0\n1 1 0" << "Строка 2, столбец 4: в строке V1 клеток: 2, а в строке V0 — 3";
    // Points at the first cell too many: the fourth, at column 10.
    QTest::newRow("matrix: a row longer than its header")
        << "   V0 V1 V2\nV0 O X X O" << "Строка 2, столбец 10: в строке V0 клеток: 4, а столбцов — 3";
    QTest::newRow("matrix: a cell that is no 0, 1, X or O")
        << "0 1 1\n1 0 2\n1 1 0" << "Строка 2, столбец 5: «2» — не клетка матрицы: в ней пишут 0 или 1, X или O";
    QTest::newRow("matrix: eleven rows")
        << QString("0 1 1\n").repeated(11) << "Строка 11, столбец 1: в матрице 11 строк, а вершин только десять, "
                                              "от V0 до V9";
    QTest::newRow("matrix: rows out of order")
        << "   V0 V1\nV1 O X\nV0 X O" << "Строка 2, столбец 1: здесь должна начинаться строка V0, а стоит «V1»: "
                                         "строки идут от V0 по порядку";
    QTest::newRow("matrix: headers of vertices and of edges mixed")
        << "V0 E1 V2\n0 1 0" << "Строка 1, столбец 4: в строке заголовков «E1» среди вершин: заголовки — либо "
                                "V0, V1…, либо E1, E2…";

    // The third one in column E1 is the one reported, on the line of V2; the two above it could
    // still be an edge.
    QTest::newRow("incidence matrix: a column with three ones")
        << "   E1 E2\nV0 1 1\nV1 1 0\nV2 1 1"
        << "Строка 4, столбец 4: в столбце E1 больше двух единиц: у ребра два конца, у петли один";
    // No cell of an all-zero column is more wrong than another, so its topmost cell is given.
    QTest::newRow("incidence matrix: a column of zeros")
        << "1 0 1\n1 0 0\n0 0 1\n0 0 0"
        << "Строка 1, столбец 3: в столбце E2 нет ни одной единицы: у ребра два конца, у петли один";
    // The second column has a single one, in row V0, which means a loop there. Such a column is
    // well formed, and it is the editor's ban on loops that refuses it.
    QTest::newRow("incidence matrix: one in a column is a loop, refused")
        << "1 1 0\n1 0 1\n0 0 1\n0 0 0"
        << "Строка 1, столбец 3: Не нужно пытаться соединить ребром одну и ту же вершину!";
    // The first and third columns both join V0 and V1; the place is the upper one of the third
    // column, under the header line.
    QTest::newRow("incidence matrix: two columns of one edge")
        << "E1 E2 E3\n1 0 1\n1 1 1\n0 1 0" << "Строка 2, столбец 5: Такое ребро уже задано!";

    QTest::newRow("lists: a neighbour listed from one end only")
        << "V0: V1 V3\nV1: V0\nV3: V0 V1"
        << "Строка 3, столбец 8: V1 есть в списке V3, а V3 в списке V1 — нет: ребро пишут в списках обеих его вершин";
    // V4 has no line, which counts as an empty list, so V0 naming it is one-sided.
    QTest::newRow("lists: a vertex without a list of its own")
        << "0: 1 4\n1: 0" << "Строка 1, столбец 6: V4 есть в списке V0, а V0 в списке V4 — нет: ребро пишут "
                             "в списках обеих его вершин";
    QTest::newRow("lists: a neighbour that is no vertex")
        << "0: 1\n1: 0 11" << "Строка 2, столбец 6: «11» — не вершина: вершины — V0…V9 или 0…9";
    QTest::newRow("lists: a line without its colon")
        << "V0: V1\nV1 V0" << "Строка 2, столбец 1: нет двоеточия: строка списка пишется «V0: V2 V6» или «0: 2 6»";
    QTest::newRow("lists: one vertex's list twice")
        << "0: 1\n1: 0\n0: 1" << "Строка 3, столбец 1: список вершины V0 уже задан в строке 1";
    QTest::newRow("lists: a neighbour twice") << "0: 1 1\n1: 0 0" << "Строка 1, столбец 6: Такое ребро уже задано!";
    QTest::newRow("lists: a vertex in its own list")
        << "0: 1\n1: 0 1" << "Строка 2, столбец 6: Не нужно пытаться соединить ребром одну и ту же вершину!";
}

void TestTypedGraph::refusesWhatIsNoGraph()
{
    QFETCH(QString, text);
    QFETCH(QString, located);
    const typed::Graph g = typed::read(text);
    QVERIFY(!g.ok());
    // A refused text hands over no edges, not even those read before the mistake.
    QVERIFY(g.edges.isEmpty());
    QCOMPARE(g.located(), located);
}

void TestTypedGraph::edgeLinesKeepTheEditorsRuleAgainstTheList()
{
    const QStringList listed{QStringLiteral("0;2"), QStringLiteral("1;3")};
    const typed::Graph again = typed::read(QStringLiteral("4 5\n3 1"), listed);
    QCOMPARE(again.located(), QStringLiteral("Строка 2, столбец 1: Такое ребро уже задано!"));
    const typed::Graph added = typed::read(QStringLiteral("4 5\n3 2"), listed);
    // What comes back is just the typed edges, without those already listed.
    QCOMPARE(added.edges, (QStringList{QStringLiteral("4;5"), QStringLiteral("3;2")}));
    // A matrix is the whole graph: the list it replaces is not asked.
    QVERIFY(typed::read(QStringLiteral("O X O\nX O O\nO O O"), {QStringLiteral("0;1")}).ok());
    // The two kinds differ in what becomes of the list: a matrix takes its place, edge lines are
    // added to it. That is why the latter are checked against it.
    QVERIFY(typed::replacesList(Shape::AdjacencyMatrix));
    QVERIFY(!typed::replacesList(Shape::EdgeLines));
}

void TestTypedGraph::aHugeTextIsRefusedUnread()
{
    const typed::Graph g = typed::read(QStringLiteral("0 1\n").repeated(typed::MaxChars));
    QVERIFY(!g.ok());
    QCOMPARE(g.line, 0);
    QVERIFY(g.error.contains(QString::number(typed::MaxChars)));
}

void TestTypedGraph::edgeLinesGiveTheGraphBack()
{
    const QStringList edges{QStringLiteral("0;2"), QStringLiteral("6;0"), QStringLiteral("1;2")};
    // One edge a line, ends in their stored order, no line break after the last. Reading it back
    // must give the same list.
    QCOMPARE(typed::edgeLines(edges), QStringLiteral("0 2\n6 0\n1 2"));
    QCOMPARE(typed::read(typed::edgeLines(edges)).edges, edges);
}

QTEST_MAIN(TestTypedGraph)
#include "tst_typed_graph.moc"
