#include "ComptabilisationVente.h"

#include "DbError.h"
#include "DeclarationModule.h"
#include "Globales.h"
#include "UClasses.h"

void ComptabiliserVente(TStoredProc& Purge, TStoredProc& Transfert, TQuery& Erreurs, const TPieceVente& Piece)
{
    ExecuterProcedure(Purge, {});
    ExecuterProcedure(Transfert,
        {{"EXERCICE", IdExerciceCourant}, {"CLIENT", Piece.Client}, {"DF_NUM", Piece.Numero}, {"TYPE_DF", Piece.Type},
            {"RECETTE_ID", Piece.RecetteId}, {"RECETTE_ORDER_ID", Piece.RecetteOrderId},
            {"REGLEMENT", Piece.Reglement ? QStringLiteral("T") : QStringLiteral("F")}});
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
    Erreurs.Close();
    Erreurs.ParamByName(QStringLiteral("ID_EXERCICE")).SetAsInteger(IdExerciceCourant);
    Erreurs.ParamByName(QStringLiteral("DF_NUM")).SetAsString(Numero);
    Erreurs.Open();
    if (!Erreurs.IsEmpty())
        throw EDatabaseError(QStringLiteral("Le document N° %1 ne peut être transféré en comptabilité : %2")
                                 .arg(Numero, Erreurs.FieldByName(QStringLiteral("MESSAGE_ERREUR")).AsString()));
}
