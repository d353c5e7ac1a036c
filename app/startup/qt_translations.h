// Qt's own texts (an edit box's context menu, its dialogs) in the window's language.
#pragma once

class QCoreApplication;

// Installs Qt's Japanese translations from where Qt's packages put them, where they are installed; without
// them Qt's texts stay English and nothing else changes.
void installQtTranslations(QCoreApplication& application);
