// The payment of a sales document from its screens: the draft validated first when the user
// agrees, the deposits still to pay, and the payment window opened once per kind to pay.

#include "MFactures.h"

#include "RegistreFenetres.h"
#include "Globales.h"
#include "Messages.h"
#include "OutilsDonnees.h"

using namespace donnees;

bool TMdFactures::ValiderAvantEncaissement()
{
    if (Champ(TblFactures, "DF_VALIDE").AsString() != non)
        return true;
    if (!MessageDlgInfoAsk(QStringLiteral("La facture est toujours à l'état \"brouillon\", vous devez la valider avant de générer "
                                          "l'encaissement de la facture"),
            QStringLiteral("Voulez vous valider la facture (attention, cette opération est irréversible) ?")))
        return false;
    if (!PeriodeTVAAcceptee())
        return false;
    ModeVisualisation = true;
    ModeCreation = false;
    EcrireValidation(Fenetres::SelectDateValidation(TypeDFCourant));
    return Champ(TblFactures, "DF_VALIDE").AsString() == oui;
}

bool TMdFactures::AcomptesARegler()
{
    Rouvrir(QrRechAcpt2, {{"DF_FACT_ASS", Champ(TblFactures, "DF_NUM").AsString()}});
    for (QrRechAcpt2.First(); !QrRechAcpt2.Eof(); QrRechAcpt2.Next())
        if (Champ(QrRechAcpt2, "DF_REGLEE").AsString() == non && Champ(QrRechAcpt2, "DF_ANNULEE").AsString() != oui)
            return true;
    return false;
}

void TMdFactures::EncaisserDocument(const QStringList& Genres)
{
    // Read once: a window may move the header it was opened on.
    const QString client = Champ(TblFactures, "CLI_CODE").AsString();
    const QString nom = Champ(TblFactures, "CLI_RAISOC").AsString();
    const QString mode = Champ(TblFactures, "DF_TYPE_PAIEMENT").AsString();
    for (const QString& genre : Genres)
        OuvrirEncaissement(genre, client, nom, mode);
}

void TMdFactures::OuvrirEncaissement(const QString& TypeDocument, const QString& CliCode, const QString& CliRaisoc, const QString& ModePaiement,
    bool DepuisAcomptes, bool AcompteSansFacture)
{
    TClientDataSet& recettes = MdBaseFactDev->CdsRecette;
    if (recettes.Active())
        recettes.EmptyDataSet();
    else
        recettes.CreateDataSet();
    Encaisser(DepuisAcomptes, AcompteSansFacture, TypeDocument, CliCode, CliRaisoc, ModePaiement);
}
