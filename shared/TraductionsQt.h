#pragma once
// Qt's own texts in French: the standard dialogs (files, printing, colours), the buttons of the
// message boxes and the edit context menus speak the language of the rest of the program.

class QCoreApplication;

// Loads Qt's French translations for the whole run; false, with a warning, when the system lacks
// them (the standard dialogs then stay in English).
bool InstallerTraductionsQt(QCoreApplication& Application);
