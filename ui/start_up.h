// What the application needs before the main window is made: its title and
// Qt's own texts (dialog buttons, file dialogs) in the desktop's language.
#pragma once

class QApplication;

void prepareApplication(QApplication &app);
