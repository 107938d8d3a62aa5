/*
 * Posts sales, deposits and their reversals to the books by running stored procedures, then looks
 * for the reason the database left when it refused one. The calls for the current year purge the
 * error table, post, and read the table back, throwing what they find. The recomputation's calls
 * filter on VAT liability and on the sale's states first, and leave the errors in the table. Both
 * paths meet in Poster, which fills the parameters shared by the two posting procedures.
 */
#include "ComptabilisationVente.h"

#include "DbError.h"
#include "Globales.h"
#include "UClassesParam.h"

namespace {

const QString Oui = QStringLiteral("T");
const QString Non = QStringLiteral("F");

// With no company loaded the answer is no, so the recomputation's methods do nothing instead of
// dereferencing null.
bool Assujetti()
{
    return Entreprise != nullptr && Entreprise->WAssujettiTVA();
}

} // namespace

TComptabilisationVente::TComptabilisationVente()
{
    DeclarerProcedure(SPPurgeErreurTransfert, QStringLiteral("SPPurgeErreurTransfert"), QStringLiteral("PURGE_ERREUR_TRANSFERT"));
    DeclarerProcedure(SpMntTransfert, QStringLiteral("SpMntTransfert"), QStringLiteral("TRANSFERT_COMPTA_VENTE_VAL"));
    DeclarerProcedure(SpMntTransfertAcpt, QStringLiteral("SpMntTransfertAcpt"), QStringLiteral("TRANSFERT_COMPTA_VENTE_VAL_ACPT"));
    DeclarerProcedure(SpMntTransfertAnnul, QStringLiteral("SpMntTransfertAnnul"), QStringLiteral("TRANSFERT_COMPTA_VENTE_ANNUL"));
    DeclarerLecture(QrErreurTransfert, QStringLiteral("QrErreurTransfert"),
        QStringLiteral("Select * From TRANSFERT_VENTES_ERREUR Where ID_EXERCICE =:ID_EXERCICE And DF_NUM =:DF_NUM"));
    // A row comes back while the deposit named in the credit note's DF_FA_AV_ASS still has
    // DF_REGLEE at 'F'; no row lets the posting go on.
    DeclarerLecture(QrRechACAA, QStringLiteral("QrRechACAA"),
        QStringLiteral("Select F.DF_NUM, F.DF_FA_AV_ASS From FACTDEV F Join FACTACT A On A.DF_NUM = F.DF_FA_AV_ASS "
                       "Where F.DF_NUM = :DF_NUM And F.DF_TYPE = 'AA' And A.DF_REGLEE = 'F'"));
}

void TComptabilisationVente::Comptabiliser(const TPieceVente& Piece)
{
    // The purge comes first, so that a reason left by an earlier attempt at the same document is
    // not thrown for this one.
    ExecuterProcedure(SPPurgeErreurTransfert, {});
    Poster(SpMntTransfert, IdExerciceCourant, Piece);
    Verifier(Piece.Numero);
}

void TComptabilisationVente::ComptabiliserAcompte(const TPieceVente& Piece)
{
    ExecuterProcedure(SPPurgeErreurTransfert, {});
    Poster(SpMntTransfertAcpt, IdExerciceCourant, Piece);
    Verifier(Piece.Numero);
}

void TComptabilisationVente::Extourner(const TPieceVente& Piece, const QDate& Jour)
{
    ExecuterProcedure(SPPurgeErreurTransfert, {});
    // The reversal takes a day and none of the RECETTE or REGLEMENT parameters, so it cannot go
    // through Poster.
    ExecuterProcedure(SpMntTransfertAnnul,
        {{"EXERCICE", IdExerciceCourant}, {"CLIENT", Piece.Client}, {"DF_NUM", Piece.Numero}, {"TYPE_DF", Piece.Type}, {"JOUR", Jour}});
    Verifier(Piece.Numero);
}

void TComptabilisationVente::ComptabiliserExercice(int Exercice, const TPieceVente& Piece, const QString& Valide, const QString& Annulee)
{
    Purger();
    PosterExercice(Exercice, Piece, Valide, Annulee);
}

void TComptabilisationVente::ComptabiliserAcompteExercice(int Exercice, const TPieceVente& Piece, const QString& Valide, const QString& Annulee)
{
    Purger();
    PosterAcompteExercice(Exercice, Piece, Valide, Annulee);
}

void TComptabilisationVente::PosterExercice(int Exercice, const TPieceVente& Piece, const QString& Valide, const QString& Annulee)
{
    // Annulee may be 'T' or 'F' but must be one of them: an empty state posts nothing.
    if (!Assujetti() || Valide != Oui || (Annulee != Non && Annulee != Oui))
        return;
    Poster(SpMntTransfert, Exercice, Piece);
}

void TComptabilisationVente::PosterAcompteExercice(int Exercice, const TPieceVente& Piece, const QString& Valide, const QString& Annulee)
{
    if (!Assujetti() || Valide != Oui || Annulee != Non)
        return;
    // A plain deposit skips this lookup and goes straight to the posting.
    if (Piece.Type == QLatin1String("AA")) {
        QrRechACAA.Close();
        QrRechACAA.ParamByName(QStringLiteral("DF_NUM")).SetAsString(Piece.Numero);
        QrRechACAA.Open();
        if (!QrRechACAA.IsEmpty())
            return;
    }
    Poster(SpMntTransfertAcpt, Exercice, Piece);
}

void TComptabilisationVente::Purger()
{
    if (Assujetti())
        ExecuterProcedure(SPPurgeErreurTransfert, {});
}

void TComptabilisationVente::Poster(TSStoredProc& Procedure, int Exercice, const TPieceVente& Piece)
{
    ExecuterProcedure(Procedure,
        {{"EXERCICE", Exercice}, {"CLIENT", Piece.Client}, {"DF_NUM", Piece.Numero}, {"TYPE_DF", Piece.Type}, {"RECETTE_ID", Piece.RecetteId},
            {"RECETTE_ORDER_ID", Piece.RecetteOrderId}, {"REGLEMENT", Piece.Reglement ? Oui : Non}});
}

void TComptabilisationVente::Verifier(const QString& Numero)
{
    QrErreurTransfert.Close();
    // Errors are looked up under the current year, the one the three throwing methods post in; a
    // reason stored under another year would not be found here.
    QrErreurTransfert.ParamByName(QStringLiteral("ID_EXERCICE")).SetAsInteger(IdExerciceCourant);
    QrErreurTransfert.ParamByName(QStringLiteral("DF_NUM")).SetAsString(Numero);
    QrErreurTransfert.Open();
    if (!QrErreurTransfert.IsEmpty())
        throw EDatabaseError(QStringLiteral("Le document N° %1 ne peut être transféré en comptabilité : %2")
                                 .arg(Numero, QrErreurTransfert.FieldByName(QStringLiteral("MESSAGE_ERREUR")).AsString()));
}
