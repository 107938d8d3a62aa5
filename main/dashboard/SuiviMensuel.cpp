#include "SuiviMensuel.h"

#include "MTdbFact.h"
#include "StoredProc.h"
#include "TableauBord.h"
#include "UPaiCom1.h"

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

std::vector<TSuiviVentes> SuiviVentes(const QDate& Aujourdhui, const QString& Entite)
{
    const auto sortie = [](TStoredProc& sp, const char* nom) { return sp.ParamByName(QLatin1StringView(nom)).AsFloat(); };
    std::vector<TSuiviVentes> lignes;
    for (const TMoisSuivi& m : MoisSuivis(Aujourdhui)) {
        TSuiviVentes l;
        l.Mois = m;
        TStoredProc& sp = CalculTableauBordPeriode(m.Debut, m.Fin, Entite);
        l.MntCA = arrondi(sortie(sp, "MNT_CA") + sortie(sp, "MNT_CA_INIT_BIENS") + sortie(sp, "MNT_CA_INIT_SERV") + sortie(sp, "MNT_GAINS")
                - sortie(sp, "MNT_PERTE") + sortie(sp, "MNT_AVOIR_RBT"),
            2);
        // The same month a year earlier, its own length (28 or 29 February).
        const QDate debut(m.Debut.year() - 1, m.Debut.month(), 1);
        TStoredProc& avant = CalculTableauBordPeriode(debut, QDate(debut.year(), debut.month(), debut.daysInMonth()), Entite);
        l.MntCAMoins1 = arrondi(sortie(avant, "MNT_CA") + sortie(avant, "MNT_AVOIR_RBT"), 2);
        lignes.push_back(l);
    }
    return lignes;
}

std::vector<TSuiviTreso> SuiviTreso(const QDate& Aujourdhui)
{
    TMdTdbFact& md = *MdTdbFact;
    std::vector<TSuiviTreso> lignes;
    double bqe = 0, ccp = 0, cai = 0;
    for (const TMoisSuivi& m : MoisSuivis(Aujourdhui)) {
        if (m.Ordre == 0) {
            bqe += TMdTdbFact::Somme(md.QrTresoBQE_Ant, QStringLiteral("MNT_BQE"), m.Debut, {});
            ccp += TMdTdbFact::Somme(md.QrTresoCCP_ANT, QStringLiteral("MNT_CCP"), m.Debut, {});
            cai += TMdTdbFact::Somme(md.QrTresoCAI_ANT, QStringLiteral("MNT_CAI"), m.Debut, {});
        }
        bqe += TMdTdbFact::Somme(md.QrTresoBQE, QStringLiteral("MNT_BQE"), m.Debut, m.Fin);
        ccp += TMdTdbFact::Somme(md.QrTresoCCP, QStringLiteral("MNT_CCP"), m.Debut, m.Fin);
        cai += TMdTdbFact::Somme(md.QrTresoCAI, QStringLiteral("MNT_CAI"), m.Debut, m.Fin);
        lignes.push_back({m, bqe, ccp, cai});
    }
    return lignes;
}

std::vector<TSuiviPC> SuiviProduitsCharges(const QDate& Aujourdhui)
{
    TMdTdbFact& md = *MdTdbFact;
    std::vector<TSuiviPC> lignes;
    for (const TMoisSuivi& m : MoisSuivis(Aujourdhui))
        lignes.push_back({m, TMdTdbFact::Somme(md.QrProduits, QStringLiteral("PRODUITS"), m.Debut, m.Fin),
            TMdTdbFact::Somme(md.QrCharges, QStringLiteral("CHARGES"), m.Debut, m.Fin)});
    return lignes;
}
