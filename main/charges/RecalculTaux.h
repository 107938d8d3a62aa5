#pragma once
// The legal contribution rates of every year that the user has not forced, rewritten from the
// company's activity at each start, when the company settings are saved or leave their activity
// page, and when the first-run wizard leaves its activity screen.

#include <QDate>
#include <QString>

class TDataSet;
class TMdBaseFactDev;

// The company's answers the rates depend on, as ENTREPRISE holds them.
struct TValeursCotisations {
    int Activite = -1;
    QString EntCipavPrinc;
    QString EntAlsace;
    QDate DateDebAccre; // the start of activity
    QString EntMoselle;
    QString EntCaisse;
    QString NumRCS;
    QString NumRM;
    QString SSI;
    int AnneeSSI = 0;
};

// The ten values of a company row.
TValeursCotisations ValeursCotisations(const TDataSet& Entreprise);

class TRecalculTaux {
public:
    // Rows another workstation holds locked make the run fail, unless PasserVerrous: the start-up
    // then leaves them to their holder, which is recomputing them.
    explicit TRecalculTaux(TMdBaseFactDev& Base, bool PasserVerrous = false);

    // Rewrites the unforced rows of the base data module's cached PERIODES and CONT_FORM_PRO and
    // adds the years missing up to the current one (the charges clock) and the end of the current
    // fiscal year, all in their cache, which the caller applies as one unit of work. The ACRE
    // defaults and the first year's turnover answer go to the database, in its open transaction
    // or in one of their own. An activity code outside the table changes no row. May ask once
    // whether the business had turnover in its first year. A database error travels on.
    void RecalculTauxCotisations(const TValeursCotisations& Valeurs);

private:
    void Recalculer(const TValeursCotisations& Valeurs);

    TMdBaseFactDev& base_;
    bool passerVerrous_;
};

// The contribution rates at the start, after the fiscal year is opened: the ACRE defaults and the
// recomputation with the stored company, applied in one transaction; then, once, for each year
// newly given the figures of an earlier one, the box that says so. Rows locked by another
// workstation are passed over: it is recomputing them. Any other database error travels on, every
// row left as it was.
void OuvertureTauxCotisations();
