// What assistive technology is told of the drawing of the graph: the view
// with its name and its edges, and its ten vertices as objects of their own,
// «Вершина 3», whose press action chooses the vertex as a click on it does,
// so that the drawing is used without a mouse too.
#pragma once

#include <QString>

namespace graphviewaccess {

// Installs the drawing's accessibility factory, once; accessibility::install
// calls it with the program's other factories.
void install();

// "Вершина 3".
QString vertexName(int vertex);

} // namespace graphviewaccess
