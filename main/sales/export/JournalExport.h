#pragma once
// What the spreadsheet exports share: their folder, the stamp of their file names, the stamp of
// their log lines and the rule of hyphens that frames each run in the log.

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
