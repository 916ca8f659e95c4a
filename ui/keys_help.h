// "Как пользоваться": the window's keys, what the marks and the words mean,
// as the text of the help window.
#pragma once

#include <QString>

QString keysHelpHtml();
