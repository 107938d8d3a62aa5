// The customer of the open document: the chosen one copied into the header with its addresses,
// payment term and discount, the entry screen without one, and whether a code names a customer.

#include "MFactures.h"

#include "FormatNombre.h"
#include "Globales.h"
#include "Messages.h"
#include "OutilsDonnees.h"
#include "UClassesParam.h"

#include <map>

using namespace donnees;

namespace {

// Closes the query first because the new code must be bound before it runs again. An unknown code
// raises nothing here: the query just opens empty, and the caller has to test for that.
void Ouvrir(TSQuery& Requete, const QString& Code)
{
    Requete.Close();
    Requete.ParamByName(QStringLiteral("CLI_CODE")).SetAsString(Code);
    Requete.Open();
}

// The quote and order import controls of the entry screen: the import of both and its caption
// (none: the caption hidden), and the import of quotes.
struct TImportDevis {
    // Drives the visibility of BtnSelectDevisBdc alone; the caption beside it depends on Libelle,
    // not on this flag.
    bool DevisEtBdC;
    const char* Libelle;
    bool Devis;
};
const TImportDevis AucunImport = {false, nullptr, false};
// An invoice can import from both kinds of document, an order from quotes only, and a quote or
// credit note from neither. A genre missing here leaves the controls untouched in
// AfficherSelectionDevis, while SansClient looks up with at() and so needs its FA and BC keys to
// stay.
const std::map<QString, TImportDevis> importsParGenre = {{QStringLiteral("FA"), {true, "Selection Rarod/BdC", false}},
    {QStringLiteral("BC"), {false, "Selection Rarod", true}}, {QStringLiteral("DV"), AucunImport}, {QStringLiteral("AV"), AucunImport}};

// Sets the three visibilities on each call, so nothing shown for an earlier genre stays up. The
// caption's text is written only when there is one; a hidden caption keeps its old text.
void MontrerImport(TVueSaisieFacture& Vue, const TImportDevis& Import)
{
    Vue.Montrer(QStringLiteral("BtnSelectDevisBdc"), Import.DevisEtBdC);
    Vue.Montrer(QStringLiteral("LblSelectDevisBdC"), Import.Libelle != nullptr);
    if (Import.Libelle)
        Vue.Afficher(QStringLiteral("LblSelectDevisBdC"), QString::fromLatin1(Import.Libelle));
    Vue.Montrer(QStringLiteral("BtnSelectDevis"), Import.Devis);
}

QString Montant(double Valeur)
{
    return FormatFloat(QStringLiteral("### ##0.00"), Valeur);
}

} // namespace

// Returns true once the customer is copied into the header, false when the code finds no record.
// The header is left in edit or insert state either way, since nothing is posted here.
bool TMdFactures::ChoisirClient(const QString& Code)
{
    Journal(QStringLiteral("Client sélectionné : ") + Code);
    TSQuery& entete = TblFactures;
    const auto champ = [&entete](const char* nom) -> TField& { return Champ(entete, nom); };
    // An edit or insert already under way is continued, so the values typed so far are kept.
    if (entete.State() != dsEdit && entete.State() != dsInsert)
        entete.Edit();
    // Written before the lookup, so a code without a record stays in the header even when the
    // method returns false.
    champ("CLI_CODE").SetAsString(Code);
    // All three queries move to the new code before the emptiness test, so the address queries
    // never stay on the previous customer.
    for (TSQuery* fiche : {&QrClient, &QrCliAdrFact, &QrCliAdrSiege})
        Ouvrir(*fiche, Code);
    if (QrClient.IsEmpty()) {
        MessageDlgErreur(S("Aucun client sélectionné, veuillez le saisir manuellement"));
        SansClient();
        return false;
    }
    const auto client = [this](const char* nom) -> TField& { return Champ(QrClient, nom); };
    Journal(S("Mise à jour des données du client pour la facture : ") + Code + QLatin1Char(' ') + client("CLI_RAISOC").AsString());

    const QString categorie = client("COD_CIV").AsString();
    champ("COD_CIV").SetAsString(categorie);
    // Only a natural person is addressed by a civility.
    champ("CIVILITE").SetAsInteger(categorie == QLatin1String("PP") ? client("CIVILITE").AsInteger() : 0);
    champ("CLI_ADR_FACT").SetValue(client("CLI_ADR_FACT").Value());
    champ("CLI_RAISOC").SetAsString(client("CLI_RAISOC").AsString());
    // With 1, the billing columns come from QrCliAdrFact; with another value they repeat the head
    // office. CLI_VILLE_FACT, for example, receives either that query's CLI_VILLE_FACT or the same
    // town as CLI_VILLE.
    const bool facturation = client("CLI_ADR_FACT").AsInteger() == 1;
    for (const char* colonne : {"CLI_ADR1", "CLI_ADR2", "CLI_LIEU_DIT", "CLI_BP", "CLI_CP", "CLI_VILLE", "CLI_PAYS"}) {
        const QString nom = QString::fromLatin1(colonne);
        const QVariant siege = QrCliAdrSiege.FieldByName(nom).Value();
        entete.FieldByName(nom).SetValue(siege);
        // The billing query and the header share the _FACT suffix, so one built name serves both;
        // a column added to the list must exist in all three places.
        const QString nomFacturation = nom + QStringLiteral("_FACT");
        entete.FieldByName(nomFacturation).SetValue(facturation ? QrCliAdrFact.FieldByName(nomFacturation).Value() : siege);
    }
    // Clears the discount of a customer chosen earlier. It stays at zero unless the user accepts
    // the new customer's percentage further down.
    champ("DF_TYPE_REMISE").SetAsString(QStringLiteral("A"));
    champ("DF_REMISE").SetAsFloat(0);

    if (TypeDFCourant == QLatin1String("FA")) {
        // The payment mode's own rule gives the due date; a customer's mode that no longer exists
        // leaves the invoice due on its date.
        const QString mode = client("DF_TYPE_PAIEMENT").AsString();
        QrModePaiement.Close();
        QrModePaiement.ParamByName(QStringLiteral("DF_TYPE_PAIEMENT")).SetAsString(mode);
        QrModePaiement.Open();
        // The mode is copied only when it is found in the payment modes; otherwise the header
        // keeps the mode it had and only the due date is set, at midnight.
        if (QrModePaiement.IsEmpty())
            champ("DF_DATE_ECHEANCE").SetAsDateTime(QDateTime(champ("DF_DATE").AsDateTime().date(), QTime()));
        else
            champ("DF_TYPE_PAIEMENT").SetAsString(mode);
    }

    const double remise = client("CLI_REMISE").AsFloat();
    // A zero or negative discount raises no question. Accepting 5 stores type P with 5; refusing
    // keeps type A with 0.
    if (remise > 0) {
        static const std::map<QString, const char*> questions = {{QStringLiteral("FA"), "Voulez-vous l'appliquer sur cette facture ?"},
            {QStringLiteral("DV"), "Voulez-vous l'appliquer sur ce devis ?"},
            {QStringLiteral("BC"), "Voulez-vous l'appliquer sur ce bon de commande ?"},
            {QStringLiteral("AV"), "Voulez-vous l'appliquer sur cet avoir ?"}};
        // A genre without its own wording still gets the dialog, with an empty second text.
        const auto question = questions.find(TypeDFCourant);
        if (MessageDlgInfoAsk(
                S("Une remise de ") + FormatFloat(QStringLiteral("##0.00%;-##0.00%;0.00%"), remise) + S(" est paramétrée pour ce client"),
                question == questions.end() ? QString() : S(question->second))) {
            champ("DF_TYPE_REMISE").SetAsString(QStringLiteral("P"));
            champ("DF_REMISE").SetAsFloat(remise);
        }
    }

    // These amounts are only for display, so without an entry screen they are not looked up at
    // all.
    if (VueSaisie) {
        Journal(QStringLiteral("Rechercher le montant de l'avoir pour le client "));
        double avoir = 0, avoirTVA = 0;
        MdBaseFactDev->MontantAvoirClient(champ("AVOIR_DEVIS").AsString(), champ("DF_REGLEE").AsString(), champ("CLI_CODE").AsString(),
            champ("DF_NUM").AsString(), avoir, avoirTVA);
        // The credit is shown with its VAT: 100 and 20 returned by the lookup are displayed as
        // 120.
        VueSaisie->Afficher(QStringLiteral("HCAvoir"), Montant(avoir + avoirTVA));
        Journal(S("Calculer le montant à régler pour le client "));
        VueSaisie->Afficher(
            QStringLiteral("HCARegler"), Montant(champ("DF_TYPE").AsString() == QLatin1String("AV") ? MontantAvoirARegler() : MontantARegler()));
    }
    AcompteParDefaut();
    return true;
}

// Also called by ChoisirClient when the code finds nobody, so it must cope with a header that
// already holds that code. It changes only the screen, never the document.
void TMdFactures::SansClient()
{
    AfficherSelectionDevis();
    if (!VueSaisie)
        return;
    if (ParamGeneraux->WSaisieReference())
        VueSaisie->Focaliser(QStringLiteral("EdReference"));
    // Importing a quote or an order into a document is offered only while it is being created.
    const bool importable = ModeCreation && (TypeDFCourant == QLatin1String("FA") || TypeDFCourant == QLatin1String("BC"));
    // Overrides what AfficherSelectionDevis has just shown, so this call decides the final state:
    // an existing invoice ends with the import hidden. The lookup cannot fail, as importable is
    // true only for FA and BC, both present in the map.
    MontrerImport(*VueSaisie, importable ? importsParGenre.at(TypeDFCourant) : AucunImport);
}

// Goes by the genre alone and ignores ModeCreation, unlike SansClient.
void TMdFactures::AfficherSelectionDevis()
{
    const auto import = importsParGenre.find(TypeDFCourant);
    if (VueSaisie && import != importsParGenre.end())
        MontrerImport(*VueSaisie, import->second);
}

bool TMdFactures::ClientExiste(const QString& Code)
{
    // A blank code is refused without running the procedure. Any other code is passed as typed,
    // surrounding spaces included.
    if (Code.trimmed().isEmpty())
        return false;
    // The procedure answers through its X parameter; anything but exactly T counts as no customer.
    return ExecuterProcedure(MdBaseFactDev->SpRecClient, {{"CLI_CODE", Code}}).ParamByName(QStringLiteral("X")).AsString() == QLatin1String("T");
}
