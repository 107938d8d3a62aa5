/*
 * Describes, as a table built once, which accounting lines count in which box and with which sign.
 * Two small builders fill the common parts of a filter, and Decrire adds the conditions particular
 * to a box before storing it. Callers either walk the whole table or fetch one entry by its query
 * name. The query name and the box are separate, so several queries can feed one box: 23 adds
 * credit minus debit and 23a debit minus credit, both into box 23.
 */
#include "FiltresCA12.h"

#include <stdexcept>

namespace {

const QString VenteProduits = QStringLiteral("Vente de produits");
const QString TvaDue = QStringLiteral("TVA due");

const QStringList ComptesAutoliquidation = Liste({"4452200000", "4452600000", "4452700000", "4452100000"});

// Sets only what every filter has; the other conditions keep the defaults of TFiltreCase until the
// caller changes them.
TFiltreCase Filtre(const char* Requete, const char* Case, TSens Sens, const QString& TypeCompte, const QStringList& Codes, TCote Cote)
{
    TFiltreCase filtre{QString::fromLatin1(Requete), QString::fromLatin1(Case), Sens};
    filtre.TypeCompte = TypeCompte;
    filtre.Codes = Codes;
    filtre.Cote = Cote;
    return filtre;
}

// The query name doubles as the box name here, and Taxee makes the box take its tax as well, so 5A
// fills CASE_5A and CASE_5AT.
TFiltreCase Collectee(const char* Requete, const QStringList& Codes, bool Collectee)
{
    TFiltreCase filtre = Filtre(Requete, Requete, TSens::CreditMoinsDebit, TvaDue, Codes, TCote::Ventes);
    filtre.Taxee = true;
    filtre.Collectee = Collectee;
    return filtre;
}

std::vector<TFiltreCase> Decrire()
{
    std::vector<TFiltreCase> filtres;
    {
        TFiltreCase f = Filtre("02", "02", TSens::CreditMoinsDebit, VenteProduits, {}, TCote::Ventes);
        f.TauxCompte = Liste({"10", "82"});
        filtres.push_back(f);
    }
    filtres.push_back(Filtre("03", "03", TSens::CreditMoinsDebit, VenteProduits, Liste({"00", "81"}), TCote::Ventes));
    filtres.push_back(Collectee("5A", Liste({"03"}), true));
    filtres.push_back(Collectee("06", Liste({"01"}), true));
    filtres.push_back(Collectee("6C", Liste({"02"}), true));
    filtres.push_back(Collectee("07", Liste({"13"}), true));
    filtres.push_back(Collectee("08", Liste({"04", "14"}), true));
    filtres.push_back(Collectee("09", Liste({"05"}), false));
    const QStringList autoliquidees = Famille(4) + Famille(5) + Famille(6) + Famille(7);
    {
        TFiltreCase f = Filtre("14", "AC", TSens::DebitMoinsCredit, {}, autoliquidees, TCote::Tous);
        f.HorsClasse44 = true;
        f.TauxCompteNonNul = true;
        filtres.push_back(f);
    }
    {
        TFiltreCase f = Filtre("14T", "ACT", TSens::CreditMoinsDebit, TvaDue, autoliquidees, TCote::Achats);
        f.Comptes = ComptesAutoliquidation;
        filtres.push_back(f);
    }
    {
        // The codes are a subset of those of 14T, with the same accounts, type, sign and side, so
        // a line counted here also meets the conditions of 14T.
        TFiltreCase f = Filtre("15", "15", TSens::CreditMoinsDebit, TvaDue, Famille(6) + Famille(7), TCote::Achats);
        f.Comptes = ComptesAutoliquidation;
        filtres.push_back(f);
    }
    {
        TFiltreCase f
            = Filtre("AC", "AC", TSens::DebitMoinsCredit, QStringLiteral("Autres frais de service divers"), Famille(5) + Famille(7), TCote::Tous);
        f.TauxCompteNonNul = true;
        filtres.push_back(f);
    }
    {
        TFiltreCase f = Filtre(
            "20", "20", TSens::DebitMoinsCredit, TvaDue, Liste({"01", "02", "03", "04", "05", "13", "14"}) + Famille(4) + Famille(5), TCote::Tous);
        f.Comptes = Liste({"4456610000", "4456210000"});
        filtres.push_back(f);
    }
    {
        TFiltreCase f = Filtre("23", "23", TSens::CreditMoinsDebit, TvaDue, Liste({"21", "22", "23"}) + Famille(6) + Famille(7), TCote::Achats);
        // These are the two accounts that query 20 lists in Comptes; keep both lists in step when
        // an account changes.
        f.ComptesExclus = Liste({"4456210000", "4456610000"});
        filtres.push_back(f);
    }
    filtres.push_back(Filtre("23a", "23", TSens::DebitMoinsCredit, TvaDue, Liste({"21", "22", "23", "32", "33"}), TCote::Achats));
    return filtres;
}

} // namespace

const std::vector<TFiltreCase>& FiltresCasesCA12()
{
    // Built at the first call from the file's constant strings, so it must not be called from
    // another file's static initialisation, which may run before they exist.
    static const std::vector<TFiltreCase> filtres = Decrire();
    return filtres;
}

const TFiltreCase& FiltreCaseCA12(const QString& Requete)
{
    // The comparison is exact and case-sensitive: "23a" is found, "23A" throws. The reference
    // returned stays valid, as the table never changes once built.
    for (const TFiltreCase& filtre : FiltresCasesCA12())
        if (filtre.Requete == Requete)
            return filtre;
    throw std::invalid_argument("unknown CA12 box query " + Requete.toStdString());
}
