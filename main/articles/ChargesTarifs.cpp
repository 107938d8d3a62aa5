/*
 * Hangs the tariff figures on a list as calculated fields. CalculerChargesTarifs puts one shared
 * TEtatListe behind two handlers: BeforeOpen reads the rates again, and OnCalcFields fills the
 * row's fields from CalculerChargesTarif. Without known rates the row's STOCKE_ columns are copied
 * instead, so the list's statement has to carry ColonnesStockees for the same names.
 */
#include "ChargesTarifs.h"

#include "Database.h"
#include "Query.h"

#include <cmath>
#include <memory>
#include <tuple>
#include <vector>

namespace {

// As the engine's ROUND of a double: half away from zero.
double arrondir(double Valeur, int Decimales)
{
    // With 0 decimals, 2.5 gives 3 and -2.5 gives -3.
    const double echelle = std::pow(10.0, Decimales);
    return std::round(Valeur * echelle) / echelle;
}

using Figure = double TChargesTarif::*;

// Ties each field name to the member holding its figure, so that a list can ask for some of them
// by name and a row reads them with charges.*figure.
const std::pair<const char*, Figure> figures[] = {{"ART_PRIX_VENTE", &TChargesTarif::PrixVente}, {"MNT_CHARGES_SOC", &TChargesTarif::Cotisations},
    {"MNT_CONT_FORM", &TChargesTarif::Formation}, {"MNT_FRAIS_CHAMBRE", &TChargesTarif::Chambre}, {"MNT_CHARGES", &TChargesTarif::Charges},
    {"MARGE_NET_EUROS", &TChargesTarif::MargeEuros}, {"MARGE_NETTE", &TChargesTarif::MargeNette}};

// A name outside the table throws while the list is being set up, before it reads any row.
Figure FigureNommee(const char* Nom)
{
    for (const auto& [nom, figure] : figures)
        if (qstrcmp(nom, Nom) == 0)
            return figure;
    throw EDatabaseError(QStringLiteral("Le champ %1 n'est pas un chiffre de tarif").arg(QString::fromLatin1(Nom)));
}

// ColonnesStockees writes this alias and Trouver looks it up, so both must go through here:
// MNT_CHARGES gives STOCKE_MNT_CHARGES.
QString Stocke(const char* Nom)
{
    return QStringLiteral("STOCKE_") + QString::fromLatin1(Nom);
}

// What a list keeps between its rows: the rates of this opening and its fields, found at its first row.
struct TEtatListe {
    TTauxTarifs Taux;
    // The names are kept as pointers: the caller's strings must live as long as the handlers, as
    // string literals do.
    std::vector<std::pair<const char*, Figure>> Noms;
    bool Trouves = false;
    TField* TypeArt = nullptr;
    TField* EcoPart = nullptr;
    TField* Achat = nullptr;
    TField* Brut = nullptr;
    TField* Revient = nullptr;
    TField* Tarif = nullptr;
    std::vector<std::tuple<TField*, TField*, Figure>> Sorties; // calculated, stored, figure

    void Trouver(TDataSet& Liste)
    {
        const auto champ = [&Liste](const char* nom) -> TField* { return &Liste.FieldByName(QString::fromLatin1(nom)); };
        TypeArt = champ("TYPE_ART");
        EcoPart = champ("ECO_PART");
        Achat = champ("ART_PRIX_ACHAT");
        Brut = champ("ART_PRIX_BRUT");
        Revient = champ("PRIX_REVIENT");
        Tarif = champ("ART_TAR_ID");
        // The same state serves each opening; without this the outputs would pile up, one more set
        // per reopening.
        Sorties.clear();
        for (const auto& [nom, figure] : Noms)
            Sorties.emplace_back(champ(nom), &Liste.FieldByName(Stocke(nom)), figure);
        Trouves = true;
    }

    void Calculer(TDataSet& Liste)
    {
        // The look-up waits for the first row because BeforeOpen runs while the list is still
        // closed.
        if (!Trouves)
            Trouver(Liste);
        // An article without any tariff has no figures.
        if (Tarif->IsNull())
            return;
        if (!Taux.Connus) {
            for (const auto& [calcule, stocke, figure] : Sorties)
                calcule->SetValue(stocke->Value());
            return;
        }
        TPrixTarif prix;
        prix.Biens = TypeArt->AsString().trimmed() == QStringLiteral("Biens");
        const auto eco = Taux.EcoParts.find(EcoPart->AsString());
        // A code absent from ECO_PART counts as no eco-participation.
        prix.EcoPart = eco == Taux.EcoParts.end() ? 0 : eco->second;
        prix.PrixBrut = Brut->AsFloat();
        prix.Cout = Taux.PrixUnique ? Achat->AsFloat() : Revient->AsFloat();
        const TChargesTarif charges = CalculerChargesTarif(Taux, prix);
        for (const auto& [calcule, stocke, figure] : Sorties)
            calcule->SetAsFloat(charges.*figure);
    }
};

} // namespace

TTauxTarifs LireTauxTarifs(TDatabase& Base)
{
    TTauxTarifs taux;
    TQuery rates;
    rates.SetDatabase(&Base);
    rates.SetSQL(QStringLiteral("SELECT ANNEE, PU3DEC, ART_PU_UNIQUE, S_COTIS, B_COTIS, S_CONT_FORM, B_CONT_FORM, S_FC, B_FC FROM TAUX_TARIFS"));
    rates.Open();
    const auto lu = [&rates](const char* nom) -> TField& { return rates.FieldByName(QString::fromLatin1(nom)); };
    // A row whose ANNEE is null counts as no rates, just like an empty table.
    taux.Connus = !rates.IsEmpty() && !lu("ANNEE").IsNull();
    if (taux.Connus) {
        taux.TroisDecimales = lu("PU3DEC").AsString() == QStringLiteral("T");
        taux.PrixUnique = lu("ART_PU_UNIQUE").AsString() == QStringLiteral("T");
        // The first turn reads the S_ columns into index 0, the second the B_ columns into index
        // 1, the order CalculerChargesTarif relies on.
        for (int i = 0; i < 2; ++i) {
            const char* genre = i == 0 ? "S_" : "B_";
            taux.Cotisations[i] = rates.FieldByName(QString::fromLatin1(genre) + QStringLiteral("COTIS")).AsFloat();
            taux.Formation[i] = rates.FieldByName(QString::fromLatin1(genre) + QStringLiteral("CONT_FORM")).AsFloat();
            taux.Chambre[i] = rates.FieldByName(QString::fromLatin1(genre) + QStringLiteral("FC")).AsFloat();
        }
    }
    rates.Close();
    TQuery ecoParts;
    ecoParts.SetDatabase(&Base);
    ecoParts.SetSQL(QStringLiteral("SELECT CODE, MONTANT FROM ECO_PART"));
    ecoParts.Open();
    for (ecoParts.First(); !ecoParts.Eof(); ecoParts.Next())
        taux.EcoParts[ecoParts.FieldByName(QStringLiteral("CODE")).AsString()] = ecoParts.FieldByName(QStringLiteral("MONTANT")).AsFloat();
    return taux;
}

TChargesTarif CalculerChargesTarif(const TTauxTarifs& Taux, const TPrixTarif& Prix)
{
    const int genre = Prix.Biens ? 1 : 0;
    const double base = Prix.PrixBrut + Prix.EcoPart;
    const double cotisations = base * Taux.Cotisations[genre] / 100;
    const double formation = base * Taux.Formation[genre] / 100;
    const double chambre = base * Taux.Chambre[genre] / 100;
    // The eco-participation raises the base of the charges but is not part of the net, which is
    // taken from the unrounded charges.
    const double net = Prix.PrixBrut - cotisations - formation - chambre;
    TChargesTarif c;
    c.PrixVente = arrondir(net, Taux.TroisDecimales ? 3 : 2);
    c.Cotisations = arrondir(cotisations, 0);
    c.Formation = arrondir(formation, 0);
    c.Chambre = arrondir(chambre, 0);
    // Adds the rounded amounts, so the total matches the columns shown: 10 + 1 + 1 = 12 in the
    // example above, not 11.73.
    c.Charges = c.Cotisations + c.Formation + c.Chambre;
    c.MargeEuros = arrondir(net - Prix.Cout, 2);
    // A zero cost gives a margin of 0 instead of a division by zero.
    c.MargeNette = Prix.Cout != 0 ? arrondir((net / Prix.Cout - 1) * 100, 2) : 0;
    return c;
}

// To be called before the list opens, since the rates are read in BeforeOpen.
void CalculerChargesTarifs(TDataSet& Liste, std::initializer_list<const char*> Champs)
{
    auto etat = std::make_shared<TEtatListe>();
    for (const char* nom : Champs) {
        etat->Noms.emplace_back(nom, FigureNommee(nom));
        const TField* champ = Liste.FindField(QString::fromLatin1(nom));
        if (!champ)
            Liste.AddField(QString::fromLatin1(nom), ftFloat, 0, fkCalculated);
        else if (champ->FieldKind() != fkCalculated)
            throw EDatabaseError(QStringLiteral("Le champ %1 doit être calculé").arg(QString::fromLatin1(nom)));
    }
    // A handler set earlier is kept and runs first; OnCalcFields below is replaced outright.
    const TDataSet::Event avant = Liste.BeforeOpen;
    Liste.BeforeOpen = [etat, avant](TDataSet& ds) {
        if (avant)
            avant(ds);
        etat->Taux = LireTauxTarifs(*ds.Database());
        etat->Trouves = false;
    };
    Liste.OnCalcFields = [etat](TDataSet& ds) { etat->Calculer(ds); };
}

// Alias TAR and MNT_CHARGES give "TAR.MNT_CHARGES AS STOCKE_MNT_CHARGES".
QString ColonnesStockees(const QString& Alias, std::initializer_list<const char*> Champs)
{
    QStringList colonnes;
    for (const char* nom : Champs)
        colonnes << QStringLiteral("%1.%2 AS %3").arg(Alias, QString::fromLatin1(nom), Stocke(nom));
    return colonnes.join(QStringLiteral(", "));
}
