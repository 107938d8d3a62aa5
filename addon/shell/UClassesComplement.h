#pragma once
// Routines of the add-on that several of its screens share: where the database file is, whether
// the main program runs, the declaration number of an invoice line, the activation date of a
// client's account, the confirmation before changing an invoice of a filed VAT period, and the
// last step of the start-up.

#include <QDate>
#include <QString>

// The database file: the setting "Data" of the section "Version", as written, followed by
// "/RAVOZEZU.GDB" unless it names that file already (in any case); empty when the add-on has no
// settings at all.
QString cheminBDD();

// True while a process of this executable name (any case) runs on the machine: its file name, or
// failing that its whole path, as /proc tells them.
bool processExists(const QString& exeFileName);
