/*
 * Builds the monthly series of the dashboard charts on one common list of 13 months given by
 * MoisSuivis. Sales come from the daily receipts and a monthly query, merged by LireMois; treasury
 * and products and charges come from the account balances of SoldesRafraichissement. Those shared
 * readings can span more than was asked for, so each series applies its own date bounds. Months
 * without movement still give a line, which keeps the series aligned with the months.
 */
#include "SuiviMensuel.h"

#include "MTdbFact.h"
#include "OutilsDonnees.h"
#include "TableauBord.h"
#include "UPaiCom1.h"

#include <map>

using namespace donnees;

// Starts at the first day of the same month last year and steps month by month: for 15 March 2024
// the list runs from 03/2023 to 03/2024. Working from day 1 keeps addMonths from clipping a date
// such as the 31st.
std::vector<TMoisSuivi> MoisSuivis(const QDate& Aujourdhui)
{
    std::vector<TMoisSuivi> mois;
    QDate debut(Aujourdhui.year() - 1, Aujourdhui.month(), 1);
    for (int i = 0; i <= 12; ++i, debut = debut.addMonths(1)) {
        TMoisSuivi m;
        m.Ordre = i;
        m.MoisAnnee = QStringLiteral("%1/%2").arg(debut.month(), 2, 10, QLatin1Char('0')).arg(debut.year());
        m.Mois = m.MoisAnnee.left(2);
        m.Debut = debut;
        m.Fin = QDate(debut.year(), debut.month(), debut.daysInMonth());
        mois.push_back(m);
    }
    return mois;
}

namespace {

// A month's turnover for the sales chart: the counted receipts, refunds of credit notes apart
// (negative), and what TABLEAU_BORD_MOIS adds to them.
struct TMoisVentes {
    // Remboursements is kept negative, so it is added to a total and not subtracted from it.
    double Recettes = 0, Remboursements = 0, AutresRecettes = 0, Initial = 0, Gains = 0, Pertes = 0;
};

// The months of [Debut, Fin] by (year, month), from one reading of each source.
std::map<std::pair<int, int>, TMoisVentes> LireMois(const QDate& Debut, const QDate& Fin, const QString& Entite)
{
    std::map<std::pair<int, int>, TMoisVentes> mois;
    for (const TJourCotisations& j : JoursRafraichissement(Debut, Fin, Entite)) {
        // During a refresh the shared reading may cover a longer span; without this test, days
        // outside the window would create or swell months.
        if (j.Jour < Debut || Fin < j.Jour)
            continue;
        TMoisVentes& m = mois[{j.Jour.year(), j.Jour.month()}];
        if (j.Sorte == 5 || j.Sorte == 6)
            m.Remboursements -= j.Biens + j.Services;
        else
            m.Recettes += j.Biens + j.Services;
    }
    TSQuery& requete = MdTdbFact->QrSuiviMois;
    Rouvrir(requete, {{"DATE_DEB", Debut}, {"DATE_FIN", Fin}, {"ENTITE_RAISOC", Entite}});
    for (requete.First(); !requete.Eof(); requete.Next()) {
        TMoisVentes& m = mois[{Champ(requete, "ANNEE").AsInteger(), Champ(requete, "MOIS").AsInteger()}];
        // These fields are assigned, not accumulated: the query is expected to give one row per
        // month.
        m.AutresRecettes = Champ(requete, "MNT_AUT_REC").AsFloat();
        m.Initial = Champ(requete, "MNT_CA_INIT").AsFloat();
        m.Gains = Champ(requete, "MNT_GAINS").AsFloat();
        m.Pertes = Champ(requete, "MNT_PERTE").AsFloat();
    }
    requete.Close();
    return mois;
}

} // namespace

std::vector<TSuiviVentes> SuiviVentes(const QDate& Aujourdhui, const QString& Entite)
{
    const std::vector<TMoisSuivi> mois = MoisSuivis(Aujourdhui);
    // Both windows in one reading: the 13 months, and the same months a year earlier.
    auto lus = LireMois(mois.front().Debut.addYears(-1), mois.back().Fin, Entite);
    std::vector<TSuiviVentes> lignes;
    for (const TMoisSuivi& m : mois) {
        // Indexing creates a month of zeros when nothing was read for it, so a quiet month shows
        // 0.
        const TMoisVentes& c = lus[{m.Debut.year(), m.Debut.month()}];
        const TMoisVentes& p = lus[{m.Debut.year() - 1, m.Debut.month()}];
        TSuiviVentes l;
        l.Mois = m;
        // With receipts of 1 000, other receipts of 50 and a refund of 100, Remboursements is -100
        // and the month gives 850.
        l.MntCA = arrondi(c.Recettes - c.AutresRecettes + c.Initial + c.Gains - c.Pertes + c.Remboursements, 2);
        // The opening turnover and the gains and losses are not added for the earlier year.
        l.MntCAMoins1 = arrondi(p.Recettes - p.AutresRecettes + p.Remboursements, 2);
        lignes.push_back(l);
    }
    return lignes;
}

std::vector<TSuiviTreso> SuiviTreso(const QDate& Aujourdhui)
{
    const std::vector<TMoisSuivi> mois = MoisSuivis(Aujourdhui);
    const TSoldesComptes soldes = SoldesRafraichissement(mois.front().Debut, mois.back().Fin);
    // Every posting before the window opens the first month's balances.
    const QDate veille = mois.front().Debut.addDays(-1);
    // The opening sum stops where the reading starts, which may be earlier than the window. The
    // postings between the two are added here; when both start on the same day that range is empty
    // and adds 0.
    double soldeBqe = soldes.AvantBqe + SommeSoldes(soldes, QStringLiteral("512"), soldes.Debut, veille);
    double soldeCcp = soldes.AvantCcp + SommeSoldes(soldes, QStringLiteral("514"), soldes.Debut, veille);
    double soldeCai = soldes.AvantCai + SommeSoldes(soldes, QStringLiteral("530"), soldes.Debut, veille);
    std::vector<TSuiviTreso> lignes;
    for (const TMoisSuivi& m : mois) {
        // Each balance carries over to the next month: an opening of 200 followed by movements of
        // 50 and -30 gives 250, then 220.
        soldeBqe = arrondi(soldeBqe + SommeSoldes(soldes, QStringLiteral("512"), m.Debut, m.Fin), 2);
        soldeCcp = arrondi(soldeCcp + SommeSoldes(soldes, QStringLiteral("514"), m.Debut, m.Fin), 2);
        soldeCai = arrondi(soldeCai + SommeSoldes(soldes, QStringLiteral("530"), m.Debut, m.Fin), 2);
        lignes.push_back({m, soldeBqe, soldeCcp, soldeCai});
    }
    return lignes;
}

std::vector<TSuiviPC> SuiviProduitsCharges(const QDate& Aujourdhui)
{
    const std::vector<TMoisSuivi> mois = MoisSuivis(Aujourdhui);
    const TSoldesComptes soldes = SoldesRafraichissement(mois.front().Debut, mois.back().Fin);
    // Unlike the treasury balances, nothing is carried over: each line holds the movements of its
    // own month, taken from the accounts beginning with 7 and with 6.
    std::vector<TSuiviPC> lignes;
    // Products count credit less debit.
    for (const TMoisSuivi& m : mois)
        lignes.push_back({m, -SommeSoldes(soldes, QStringLiteral("7"), m.Debut, m.Fin), SommeSoldes(soldes, QStringLiteral("6"), m.Debut, m.Fin)});
    return lignes;
}
