/*
 * Posts a sale to the accounts, or reverses it, through stored procedures: the purge runs first,
 * then the transfer or the cancellation, then the error query is read for the document. A refusal
 * is found as a row of that query, so the caller learns of it by the exception thrown at the end.
 */
#include "ComptabilisationVente.h"

#include "DbError.h"
#include "DeclarationModule.h"
#include "Globales.h"
#include "OutilsDonnees.h"
#include "UClasses.h"

using namespace donnees;

void ComptabiliserVente(TStoredProc& Purge, TStoredProc& Transfert, TQuery& Erreurs, const TPieceVente& Piece)
{
    ExecuterProcedure(Purge, {});
    ExecuterProcedure(Transfert,
        {{"EXERCICE", IdExerciceCourant}, {"CLIENT", Piece.Client}, {"DF_NUM", Piece.Numero}, {"TYPE_DF", Piece.Type},
            {"RECETTE_ID", Piece.RecetteId}, {"RECETTE_ORDER_ID", Piece.RecetteOrderId}, {"REGLEMENT", Piece.Reglement ? oui : non}});
    VerifierComptabilisation(Erreurs, Piece.Numero);
}

void ExtournerVente(TStoredProc& Purge, TStoredProc& Annulation, TQuery& Erreurs, const TPieceVente& Piece, const QDate& Jour)
{
    ExecuterProcedure(Purge, {});
    ExecuterProcedure(
        Annulation, {{"EXERCICE", IdExerciceCourant}, {"CLIENT", Piece.Client}, {"DF_NUM", Piece.Numero}, {"TYPE_DF", Piece.Type}, {"JOUR", Jour}});
    VerifierComptabilisation(Erreurs, Piece.Numero);
}

void VerifierComptabilisation(TQuery& Erreurs, const QString& Numero)
{
    Rouvrir(Erreurs, {{"ID_EXERCICE", IdExerciceCourant}, {"DF_NUM", Numero}});
    // The exception carries the message of the first row only; no row means success.
    if (!Erreurs.IsEmpty())
        throw EDatabaseError(
            QStringLiteral("Le document N° %1 ne peut être transféré en comptabilité : %2").arg(Numero, Champ(Erreurs, "MESSAGE_ERREUR").AsString()));
}
