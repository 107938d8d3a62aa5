#pragma once
// What the spreadsheet exports share: their folder, the stamp of their file names, the stamp of
// their log lines, the rule of hyphens that frames each run in the log, and the numbers of their
// cells.

#include <QDateTime>
#include <QString>

// 75 hyphens, above and below each heading of a log.
extern const QString TiretsJournal;

// The export folder with its final "/", made when missing; without a setting, the data folder.
QString DossierExportExcel();

// "20240103-0905 7": the seconds padded with a blank, as every log of the program is named.
QString HorodatageFichier(const QDateTime& Moment);

// Now, in the program's date format with the time, as the log's lines are stamped.
QString DateHeureJournal();

// The value as its text of 15 significant digits gives it: three times 19.99 is 59.97, not the
// 59.970000000000006 of the double.
double Chiffres(double Valeur);
