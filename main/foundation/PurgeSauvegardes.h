#pragma once
// The removal of the backups older than the kept period, which the company's opening runs when
// the settings limit how long backups are kept.

#include <QDateTime>

// Each backup recorded on or before Limite loses its row, and its file with it when that file is
// a backup (".fbk") lying in the backups folder of the settings or in the data folder: a row
// naming any other file loses its row only. A file that cannot be removed keeps its row, so that
// no backup on disk is ever left without one.
void PurgerSauvegardes(const QDateTime& Limite);
