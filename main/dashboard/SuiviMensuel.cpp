#include "SuiviMensuel.h"

#include "MTdbFact.h"
#include "OutilsDonnees.h"
#include "UPaiCom1.h"

#include <map>

using namespace donnees;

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

// The month's figures of TABLEAU_BORD_MOIS by (year, month).
std::map<std::pair<int, int>, std::map<QString, double>> LireMois(const QDate& Debut, const QDate& Fin, const QString& Entite)
{
    TSQuery& requete = MdTdbFact->QrSuiviMois;
    Rouvrir(requete, {{"DATE_DEB", Debut}, {"DATE_FIN", Fin}, {"ENTITE_RAISOC", Entite}});
    std::map<std::pair<int, int>, std::map<QString, double>> mois;
    for (requete.First(); !requete.Eof(); requete.Next()) {
        auto& m = mois[{Champ(requete, "ANNEE").AsInteger(), Champ(requete, "MOIS").AsInteger()}];
        for (const char* nom : {"MNT_CA", "MNT_CA_INIT", "MNT_GAINS", "MNT_PERTE", "MNT_AVOIR_RBT"})
            m[QString::fromLatin1(nom)] = Champ(requete, nom).AsFloat();
    }
    requete.Close();
    return mois;
}

} // namespace

std::vector<TSuiviVentes> SuiviVentes(const QDate& Aujourdhui, const QString& Entite)
{
    const std::vector<TMoisSuivi> mois = MoisSuivis(Aujourdhui);
    // Each window read once: its 13 months, and the same months a year earlier.
    auto actuels = LireMois(mois.front().Debut, mois.back().Fin, Entite);
    const QDate finAvant(mois.back().Debut.year() - 1, mois.back().Debut.month(), 1);
    auto avant = LireMois(mois.front().Debut.addYears(-1), QDate(finAvant.year(), finAvant.month(), finAvant.daysInMonth()), Entite);
    std::vector<TSuiviVentes> lignes;
    for (const TMoisSuivi& m : mois) {
        auto& c = actuels[{m.Debut.year(), m.Debut.month()}];
        auto& p = avant[{m.Debut.year() - 1, m.Debut.month()}];
        TSuiviVentes l;
        l.Mois = m;
        l.MntCA = arrondi(c[QStringLiteral("MNT_CA")] + c[QStringLiteral("MNT_CA_INIT")] + c[QStringLiteral("MNT_GAINS")]
                - c[QStringLiteral("MNT_PERTE")] + c[QStringLiteral("MNT_AVOIR_RBT")],
            2);
        // The opening turnover and the gains and losses are not added for the earlier year.
        l.MntCAMoins1 = arrondi(p[QStringLiteral("MNT_CA")] + p[QStringLiteral("MNT_AVOIR_RBT")], 2);
        lignes.push_back(l);
    }
    return lignes;
}

std::vector<TSuiviTreso> SuiviTreso(const QDate& Aujourdhui)
{
    TMdTdbFact& md = *MdTdbFact;
    const std::vector<TMoisSuivi> mois = MoisSuivis(Aujourdhui);
    const QDate debut = mois.front().Debut, fin = mois.back().Fin;
    auto bqe = TMdTdbFact::SommesParMois(md.QrTresoBQE, QStringLiteral("MNT_BQE"), debut, fin);
    auto ccp = TMdTdbFact::SommesParMois(md.QrTresoCCP, QStringLiteral("MNT_CCP"), debut, fin);
    auto cai = TMdTdbFact::SommesParMois(md.QrTresoCAI, QStringLiteral("MNT_CAI"), debut, fin);
    // Every posting before the window opens the first month's balances.
    double soldeBqe = TMdTdbFact::Somme(md.QrTresoBQE_Ant, QStringLiteral("MNT_BQE"), debut, {});
    double soldeCcp = TMdTdbFact::Somme(md.QrTresoCCP_ANT, QStringLiteral("MNT_CCP"), debut, {});
    double soldeCai = TMdTdbFact::Somme(md.QrTresoCAI_ANT, QStringLiteral("MNT_CAI"), debut, {});
    std::vector<TSuiviTreso> lignes;
    for (const TMoisSuivi& m : mois) {
        const std::pair<int, int> cle{m.Debut.year(), m.Debut.month()};
        soldeBqe += bqe[cle];
        soldeCcp += ccp[cle];
        soldeCai += cai[cle];
        lignes.push_back({m, soldeBqe, soldeCcp, soldeCai});
    }
    return lignes;
}

std::vector<TSuiviPC> SuiviProduitsCharges(const QDate& Aujourdhui)
{
    TMdTdbFact& md = *MdTdbFact;
    const std::vector<TMoisSuivi> mois = MoisSuivis(Aujourdhui);
    auto produits = TMdTdbFact::SommesParMois(md.QrProduits, QStringLiteral("PRODUITS"), mois.front().Debut, mois.back().Fin);
    auto charges = TMdTdbFact::SommesParMois(md.QrCharges, QStringLiteral("CHARGES"), mois.front().Debut, mois.back().Fin);
    std::vector<TSuiviPC> lignes;
    for (const TMoisSuivi& m : mois) {
        const std::pair<int, int> cle{m.Debut.year(), m.Debut.month()};
        lignes.push_back({m, produits[cle], charges[cle]});
    }
    return lignes;
}
