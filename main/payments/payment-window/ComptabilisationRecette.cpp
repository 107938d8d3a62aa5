#include "ComptabilisationRecette.h"

#include "Globales.h"
#include "UClassesParam.h"
#include "UStdCom1.h"

void TComptabilisationRecette::Comptabiliser(const QString& Client, const QString& Type, const QString& Num, int IdRecette, int Ordre)
{
    if (!Entreprise->WAssujettiTVA())
        return;
    // A document the payment has just validated is posted first: its receipt dates a share of
    // the document's entry, and a posted document is not posted again.
    const bool acompte = Type == QLatin1String("AC") || Type == QLatin1String("AA");
    try {
        for (const bool reglement : {false, true}) {
            const TPieceVente piece{Client, Type, Num, reglement ? IdRecette : 0, reglement ? Ordre : 0, reglement};
            if (acompte)
                ventes_.ComptabiliserAcompte(piece);
            else
                ventes_.Comptabiliser(piece);
        }
    } catch (const std::exception& e) {
        MontrerEchecEcriture(e);
    }
}
