#pragma once
// The recomputation of the social-contribution rates that follows a change of the company's
// activity. It belongs to the social-contributions part of the program, which installs it; the
// settings and the first-run wizard only call it with the company's values.

#include <QDate>
#include <QString>

#include <functional>

struct TValeursCotisations {
    int Activite = -1;
    QString EntCipavPrinc;
    QString EntAlsace;
    QDate DateDebAccre;
    QString EntMoselle;
    QString EntCaisse;
    QString NumRCS;
    QString NumRM;
    QString SSI;
    int AnneeSSI = 0;
};

class TDataSet;

// The ten values of the company row being saved.
TValeursCotisations ValeursCotisations(const TDataSet& Entreprise);

// Edits the base data module's cached PERIODES and CONT_FORM_PRO rows, which the caller's save
// writes; empty until the contributions part installs it. A database error travels on.
inline std::function<void(const TValeursCotisations&)> RecalculTauxCotisations;
