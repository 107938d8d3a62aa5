/*
 * Writes a year of sales, receipts and expenses through operations_ and, alongside, adds up by
 * quarter the VAT return lines they should produce. Sales count at the invoice or at the receipt,
 * depending on encaissement_, never at both. Generer fills attendu_, which Attendu then reads to
 * work out the totals of one quarter.
 */
#include "ExerciceTVA.h"

#include "BaseFixture.h"
#include "UPaiCom1.h"

#include <QDate>
#include <QString>

#include <algorithm>

namespace {

// Quarters run from 0 to 3: March gives 0, April gives 1.
int trimestre(const QDate& Jour)
{
    return (Jour.month() - 1) / 3;
}

} // namespace

const ExerciceTVA::Vente ExerciceTVA::Ventes[]
    = {{"03", "7060300000", 0.2}, {"02", "7060200000", 0.1}, {"01", "7060100000", 0.055}, {"00", "7060000000", 0}, {"10", "7061000000", 0}};

ExerciceTVA::ExerciceTVA(BaseFixture& Fixture, bool Encaissement)
    : fixture_(Fixture)
    , operations_(Fixture)
    , encaissement_(Encaissement)
{
}

void ExerciceTVA::facture(const QString& Num, const char* Type, const QDate& Date, const Vente& V, double Ht)
{
    const double tva = arrondi(Ht * V.Taux, 2);
    operations_.Document(Num, Type, Date, V.Code, V.Compte, V.Taux, Ht);
    // A credit note is passed with a positive amount, so its sign is turned here for the expected
    // totals; recette instead receives refunds already negative.
    const double signe = QString::fromLatin1(Type) == QStringLiteral("AV") ? -1 : 1;
    if (!encaissement_)
        ajouterVente(trimestre(Date), V, signe * Ht, signe * tva);
}

void ExerciceTVA::recette(const QString& Num, const char* Type, const QDate& Date, const Vente& V, double Ht)
{
    const double tva = arrondi(Ht * V.Taux, 2);
    operations_.Recette(Num, Type, Date, V.Taux, Ht);
    if (encaissement_)
        ajouterVente(trimestre(Date), V, Ht, tva);
}

// Untaxed sales go to a single line; taxed ones add their base to 01 and to the line of their
// rate, whose tax is kept under the same key with a T.
void ExerciceTVA::ajouterVente(int T, const Vente& V, double Ht, double Tva)
{
    Reference& r = attendu_[T];
    const std::string code = V.Code;
    if (code == "10")
        r["04"] += Ht;
    else if (code == "00")
        r["05"] += Ht;
    else {
        r["01"] += Ht;
        const std::string ligne = code == "03" ? "08" : code == "02" ? "9B" : "09";
        r[ligne] += Ht;
        r[ligne + "T"] += Tva;
    }
}

void ExerciceTVA::depense(const QDate& Date, const char* Compte, const char* Code, double Ht, bool Intracommunautaire)
{
    const double taux = std::string(Code) == "43" || std::string(Code) == "03" || std::string(Code) == "23" ? 0.2 : 0;
    const double tva = arrondi(Ht * taux, 2);
    operations_.Depense(Date, Compte, Code, taux, Ht, Intracommunautaire);
    Reference& r = attendu_[trimestre(Date)];
    // The tax of an intra-Community purchase is both due and deductible: 500 at 20% adds 100 to
    // 08T and 100 to 20, which cancel out in the balance.
    if (Intracommunautaire) {
        r["03"] += Ht;
        r["08"] += Ht;
        r["08T"] += tva;
        r["17"] += tva;
        r["20"] += tva;
    } else
        r[std::string(Code) == "23" ? "19" : "20"] += tva;
}

void ExerciceTVA::Generer()
{
    fixture_.sql(QStringLiteral("INSERT INTO BANQUE (RBA_NOM, CODE_COMPTA, JOURNAL) VALUES ('BANQUE', '5121000000', 'BQ')"));
    int numero = 0;
    for (int t = 0; t < 4; ++t) {
        const QDate debut(2025, t * 3 + 1, 1);
        for (const Vente& v : Ventes) {
            // For the 10% sale of the first quarter, 200 * 2 + 400 = 800: 400 is received on 21
            // January and 400 on 6 April. The last quarter's second half stays unpaid.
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

// Works on a copy, so the stored sums stay as they were and a quarter can be asked for again with
// another credit. That credit comes from the caller, not from the previous quarter's result.
ExerciceTVA::Reference ExerciceTVA::Attendu(int T, double CreditReporte) const
{
    const auto trouve = attendu_.find(T);
    Reference r = trouve == attendu_.end() ? Reference() : trouve->second;
    r["16"] = r["08T"] + r["09T"] + r["9BT"];
    r["22"] = CreditReporte;
    r["23"] = r["19"] + r["20"] + r["22"];
    // Only one of 25 and 28 can be above zero. First quarter by invoices, no credit brought
    // forward: 16 is 140 + 11 + 60 = 211, 23 is 200 + 160 = 360, so 25 is 149 and 28 is 0.
    r["25"] = std::max(r["23"] - r["16"], 0.0);
    r["28"] = std::max(r["16"] - r["23"], 0.0);
    r["27"] = r["25"];
    r["32"] = r["28"];
    return r;
}
