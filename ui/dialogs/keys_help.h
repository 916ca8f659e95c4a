// "Как пользоваться": the window's keys, what the controls, the marks, the
// tables' signs and the files mean, and the command line, as the text of the
// help window. The keys are taken from the window's table of actions, so the
// help names the keys the window answers.
#pragma once

#include <QList>
#include <QString>

class QAction;
class QKeySequence;

// A key as the help writes it: "PgDn", "Ctrl+PgUp", "Esc", "+", "→".
QString keyName(const QKeySequence &key);

// The help's HTML, in short lines under headings, one paragraph a line, so
// that a screen reader reads it line by line. `keyed` is the window's table
// of actions with keys: each described action's line names its keys; an
// action the help does not describe gets a line of its own text at the end.
QString keysHelpHtml(const QList<QAction *> &keyed);
