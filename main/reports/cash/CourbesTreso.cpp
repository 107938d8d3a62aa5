/*
 * Turns the movements of the bank accounts into dated balance points ready to draw.
 * CalculerCourbesTreso opens the account query, has CourbeCompte build each account's curve, and
 * with all accounts adds their sum in front. One TBornes is shared by the accounts of a call and
 * gathers the range of their balances. CouleurCourbe gives the colours by rank, rank 1 being kept
 * for the single account or the total.
 */
#include "CourbesTreso.h"

#include "MTreso.h"
#include "OutilsDonnees.h"
#include "UPaiCom1.h"

#include <QGuiApplication>
#include <QPalette>

#include <algorithm>
#include <map>

using namespace donnees;

namespace {

// Both bounds start at 0, so the range contains zero: balances of 120 and 300 give 0 to 300, not
// 120 to 300.
struct TBornes {
    double Mini = 0, Maxi = 0;
    void Voir(double Solde)
    {
        Mini = std::min(Mini, Solde);
        Maxi = std::max(Maxi, Solde);
    }
};

// The account's curve from its opening balance: one point per day moved, the end of the period
// last; Bornes sees the balance after each movement.
TCourbeTreso CourbeCompte(TMdTreso& Treso, const QString& Compte, double SoldeInitial, const QDate& Debut, const QDate& Fin, TBornes& Bornes)
{
    TCourbeTreso courbe;
    double c = Treso.SoldeAnterieur(Compte, SoldeInitial, Debut);
    courbe.Points.push_back({Debut, c});
    for (const TMouvementTreso& m : Treso.Mouvements(Compte, Debut, Fin)) {
        // Receipts add and other movements subtract, each rounded to the cent before it joins the
        // running balance c.
        const double e = arrondi(m.Recette ? m.Montant : -m.Montant, 2);
        const QDate jour = m.Date.date();
        // Movements of one day share a point, which needs them to come in date order. From 100,
        // +50 then -20 on one day leave a single point at 130, though Bornes has also seen 150. A
        // movement on Debut merges into the opening point.
        if (courbe.Points.back().Date == jour)
            courbe.Points.back().Solde += e;
        else
            courbe.Points.push_back({jour, c + e});
        c += e;
        Bornes.Voir(c);
    }
    // The curve is carried flat to Fin unless the last movement already fell on that day.
    if (courbe.Points.back().Date != Fin)
        courbe.Points.push_back({Fin, c});
    return courbe;
}

} // namespace

QColor CouleurCourbe(int Index)
{
    // Twenty entries for indexes 1 to 20; the empty colour in eleventh place is never returned,
    // index 11 taking the palette's highlight below.
    static const QColor couleurs[] = {QColor(11, 65, 6), QColor(232, 76, 20), QColor(255, 0, 0), QColor(238, 149, 21), QColor(251, 230, 148),
        QColor(0, 0, 0), QColor(0, 255, 255), QColor(0, 255, 0), QColor(255, 0, 255), QColor(128, 128, 0), QColor(), QColor(128, 0, 128),
        QColor(0, 128, 128), QColor(125, 165, 224), QColor(75, 75, 111), QColor(254, 128, 62), QColor(253, 250, 255), QColor(133, 146, 181),
        QColor(10, 36, 106), QColor(148, 124, 124)};
    // Indexes from 2 turn over nineteen colours: 20 stays 20, and 21 gives 2 + 19 % 19 = 2. Colour
    // 1 is not reused for them.
    const int i = Index <= 1 ? 1 : 2 + (Index - 2) % 19;
    if (i == 11)
        return QGuiApplication::palette().color(QPalette::Active, QPalette::Highlight);
    return couleurs[i - 1];
}

TCourbesTreso CalculerCourbesTreso(TMdTreso& Treso, const QString& Compte, const QDate& Debut, const QDate& Fin)
{
    TCourbesTreso resultat;
    TBornes bornes;
    const bool tous = Compte.isEmpty() || Compte == QLatin1String("Tous");
    TSQuery& comptes = tous ? Treso.QrBanque : Treso.QrRechBanque;
    if (tous)
        Rouvrir(comptes);
    else
        Rouvrir(comptes, {{"RBA_NOM", Compte}});
    std::vector<TCourbeTreso> courbes;
    for (comptes.First(); !comptes.Eof(); comptes.Next()) {
        const QString code = Champ(comptes, "RBA_NOM").AsString();
        const QString titre = code + QStringLiteral(" - ") + Champ(comptes, "RBA_LIB").AsString();
        // The single account's opening balance counts in its bounds; with every account only
        // their movements do.
        if (!tous)
            bornes.Voir(Treso.SoldeAnterieur(code, Champ(comptes, "SOLDE_INITIAL").AsFloat(), Debut));
        TCourbeTreso courbe = CourbeCompte(Treso, code, Champ(comptes, "SOLDE_INITIAL").AsFloat(), Debut, Fin, bornes);
        courbe.Titre = titre;
        // The size is read before the curve is added, so the first account gets index 2, the
        // second 3.
        courbe.Couleur = CouleurCourbe(tous ? int(courbes.size()) + 2 : 1);
        courbes.push_back(std::move(courbe));
        if (!tous)
            resultat.Poste = titre;
    }
    if (tous) {
        resultat.Poste = QStringLiteral("Tous");
        // The total at each date of any account: each account's balance as at that day.
        std::map<QDate, double> cumul;
        // The map sorts the dates and keeps one entry for each, whichever accounts share it.
        for (const TCourbeTreso& c : courbes)
            for (const TPointTreso& p : c.Points)
                cumul.emplace(p.Date, 0.0);
        // For each date, point moves to the account's last point on or before it. This works
        // because the dates ascend and each curve starts at Debut, the earliest date. With A at
        // 100 on the 1st and 150 on the 10th, and B at 200 on the 1st and 180 on the 5th, the
        // totals are 300, 280 and 330.
        for (const TCourbeTreso& c : courbes) {
            auto point = c.Points.begin();
            for (auto& [date, solde] : cumul) {
                while (std::next(point) != c.Points.end() && std::next(point)->Date <= date)
                    ++point;
                solde += point->Solde;
            }
        }
        TCourbeTreso total{QStringLiteral("Cumul"), CouleurCourbe(1), {}};
        // With no account at all, the total is a flat line at zero over the period.
        if (cumul.empty())
            total.Points = {{Debut, 0}, {Fin, 0}};
        for (const auto& [date, solde] : cumul)
            total.Points.push_back({date, arrondi(solde, 2)});
        resultat.Courbes.push_back(std::move(total));
    }
    for (TCourbeTreso& c : courbes)
        resultat.Courbes.push_back(std::move(c));
    resultat.SoldeMini = bornes.Mini;
    resultat.SoldeMaxi = bornes.Maxi;
    return resultat;
}
