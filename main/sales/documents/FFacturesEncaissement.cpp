// The payment from the documents list, and the kinds a payment of a document pays, which the
// entry screen shares.
#include "FFactures.h"

#include "ChargementDocument.h"
#include "EtatReglement.h"
#include "RegistreFenetres.h"
#include "MFactures.h"
#include "OutilsDonnees.h"
#include "UClassesRegles.h"

using namespace donnees;

QStringList TFrmFactures::GenresAEncaisser(TMdFactures& Module)
{
    const QString type = Champ(Module.TblFactures, "DF_TYPE").AsString();
    if (type == QLatin1String("AV"))
        return {type};
    if (type != QLatin1String("FA"))
        return {};
    if (!Module.AcomptesARegler())
        return {type};
    bool acompte = false, reglement = false;
    QStringList genres;
    if (!Fenetres::ChoixEncaissement(acompte, reglement))
        return genres;
    if (acompte)
        genres << QStringLiteral("AC");
    if (reglement)
        genres << type;
    return genres;
}

void TFrmFactures::Encaisser()
{
    TSQuery& factures = Module->TblFactures;
    if (factures.IsEmpty() || Type != QLatin1String("FA"))
        return;
    // The list may show the invoice as it was before another workstation paid it.
    if (!TEtatReglement().Autoriser(Type, Champ(factures, "DF_NUM").AsString())) {
        Refreshe(factures, {QStringLiteral("DF_NUM"), QStringLiteral("DF_TYPE")});
        return;
    }
    ChargerLignesDocument(*Module);
    // Nothing chosen, nothing validated.
    if (const QStringList genres = GenresAEncaisser(*Module); !genres.isEmpty()) {
        Rouvrir(MdBaseFactDev->QrFacture, {{"DF_NUM", Champ(factures, "DF_NUM").AsString()}, {"DF_TYPE", Type}});
        if (Module->ValiderAvantEncaissement())
            Module->EncaisserDocument(genres);
        Refreshe(factures, {QStringLiteral("DF_NUM"), QStringLiteral("DF_TYPE")});
        OuvrirOptions();
    }
    Module->AncMntLigne = 0;
    Module->AncMntLigneEP = 0;
}
