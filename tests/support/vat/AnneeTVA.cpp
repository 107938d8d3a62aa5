#include "AnneeTVA.h"

#include "UClassesParam.h"
#include "UPaiCom1.h"

#include <algorithm>

const TauxVente TauxVentes[5]
    = {{"03", "7060300000", 0.2}, {"02", "7060200000", 0.1}, {"01", "7060100000", 0.055}, {"00", "7060000000", 0}, {"10", "7061000000", 0}};

TAnneeTVA::TAnneeTVA(BaseFixture& Base, int Annee)
    : base_(Base)
    , operations_(Base)
    , annee_(Annee)
    , parametres_(std::make_unique<TMdParamComp>())
{
    MdParamComp = parametres_.get();
    Entreprise->SetAssujettiTVA(true);
    base_.sql(QStringLiteral("INSERT INTO BANQUE (RBA_NOM, CODE_COMPTA, JOURNAL) VALUES ('BANQUE', '5121000000', 'BQ')"));
}

TAnneeTVA::~TAnneeTVA()
{
    if (MdParamComp == parametres_.get())
        MdParamComp = nullptr;
}

void TAnneeTVA::facture(const QString& Num, const char* Type, const QDate& Date, const TauxVente& V, double Ht)
{
    const double tva = arrondi(Ht * V.Taux, 2);
    operations_.Document(Num, Type, Date, V.Code, V.Compte, V.Taux, Ht);
    const double signe = QString::fromLatin1(Type) == QStringLiteral("AV") ? -1 : 1;
    Factures.push_back({Date, &V, signe * Ht, signe * tva});
}

// A receipt of a part of a document, with its amount before tax and its VAT as the payment
// window stores them.
void TAnneeTVA::recette(const QString& Num, const char* Type, const QDate& Date, const TauxVente& V, double Ht)
{
    const double tva = arrondi(Ht * V.Taux, 2);
    operations_.Recette(Num, Type, Date, V.Taux, Ht);
    Recettes.push_back({Date, &V, Ht, tva});
}

// An expense of one line: its account, VAT code and place decide the boxes it fills.
void TAnneeTVA::depense(const QDate& Date, const char* Compte, const char* Code, double Ht, bool Intracommunautaire)
{
    const double taux = std::string(Code) == "43" || std::string(Code) == "03" || std::string(Code) == "23" ? 0.2 : 0;
    const double tva = arrondi(Ht * taux, 2);
    operations_.Depense(Date, Compte, Code, taux, Ht, Intracommunautaire);
    Depenses.push_back({Date, QString::fromLatin1(Code), Ht, tva, Intracommunautaire});
}

void TAnneeTVA::Generer()
{
    int numero = 0;
    for (int t = 0; t < 4; ++t) {
        const QDate debut(annee_, t * 3 + 1, 1);
        for (const TauxVente& v : TauxVentes) {
            const double ht = 200 * (t + 2) + (v.Taux == 0.1 ? 400 : 0);
            const QString fa = QStringLiteral("FA-%1").arg(++numero);
            facture(fa, "FA", debut.addDays(9), v, ht);
            recette(fa, "FA", debut.addDays(20), v, ht / 2);
            // The other half in the next quarter, when there is one in the year.
            if (t < 3)
                recette(fa, "FA", debut.addMonths(3).addDays(5), v, ht / 2);
            const QString av = QStringLiteral("AV-%1").arg(numero);
            facture(av, "AV", debut.addDays(40), v, 200);
            // Its refund, which the receipts book holds below zero.
            recette(av, "AV", debut.addDays(45), v, -200);
        }
        depense(debut.addDays(15), "6064000000", "03", 300 + 100 * t, false);
        depense(debut.addDays(16), "2183000000", "23", 1000, false);
        depense(debut.addDays(17), "6064000000", "43", 500, true);
    }
}

TAnneeTVA::Reference TAnneeTVA::AttenduCA3(int T, bool Encaissement, double CreditReporte) const
{
    const auto duTrimestre = [this, T](const QDate& Jour) { return Jour.year() == annee_ && (Jour.month() - 1) / 3 == T; };
    Reference r;
    for (const VenteComptee& vente : Encaissement ? Recettes : Factures) {
        if (!duTrimestre(vente.Date))
            continue;
        const std::string code = vente.Taux->Code;
        if (code == "10")
            r["04"] += vente.Ht;
        else if (code == "00")
            r["05"] += vente.Ht;
        else {
            r["01"] += vente.Ht;
            const std::string ligne = code == "03" ? "08" : code == "02" ? "9B" : "09";
            r[ligne] += vente.Ht;
            r[ligne + "T"] += vente.Tva;
        }
    }
    for (const DepenseComptee& depense : Depenses) {
        if (!duTrimestre(depense.Date))
            continue;
        if (depense.Intracommunautaire) {
            r["03"] += depense.Ht;
            r["08"] += depense.Ht;
            r["08T"] += depense.Tva;
            r["17"] += depense.Tva;
            r["20"] += depense.Tva;
        } else
            r[depense.Code == QStringLiteral("23") ? "19" : "20"] += depense.Tva;
    }
    r["16"] = r["08T"] + r["09T"] + r["9BT"];
    r["22"] = CreditReporte;
    r["23"] = r["19"] + r["20"] + r["22"];
    r["25"] = std::max(r["23"] - r["16"], 0.0);
    r["28"] = std::max(r["16"] - r["23"], 0.0);
    r["27"] = r["25"];
    r["32"] = r["28"];
    return r;
}
