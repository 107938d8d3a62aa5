#pragma once
// The posting of sales to the books (an invoice, a credit note, a deposit or a credit note on a
// deposit) through their database procedures: the one service every sales module, the payment's
// posting and the recomputation run. Its procedures run in the caller's transaction.

#include "DeclarationModule.h"
#include "QrSigma.h"
#include "VclDeriv.h"

#include <QDate>
#include <QString>

struct TPieceVente {
    QString Client, Type, Numero;
    int RecetteId = 0, RecetteOrderId = 0;
    bool Reglement = false;
};

class TComptabilisationVente {
public:
    TComptabilisationVente();

    // The errors of earlier runs purged, the sale posted in the current fiscal year: an invoice
    // or a credit note by Comptabiliser, a deposit or a credit note on a deposit by
    // ComptabiliserAcompte. A sale the database could not post leaves its reason in
    // TRANSFERT_VENTES_ERREUR and no line: the reason is thrown, so that nothing of the caller's
    // transaction is kept while the sale goes unposted.
    void Comptabiliser(const TPieceVente& Piece);
    void ComptabiliserAcompte(const TPieceVente& Piece);
    // The reversal of the posted sale of Piece (its client, kind and number), as its posting runs.
    // A sale not posted has nothing to reverse. The reversal is dated Jour, the program's day,
    // which the database brings into the sale's fiscal year (refused when that year is closed).
    void Extourner(const TPieceVente& Piece, const QDate& Jour);

    // The recomputation's posting of a sale of the year Exercice, by the states of its event
    // list, the errors of earlier postings purged first; the reason of a failure stays in
    // TRANSFERT_VENTES_ERREUR for the run to read. Nothing for a company not liable to VAT, not
    // even the purge. An invoice or a credit note validated posts, cancelled or not.
    void ComptabiliserExercice(int Exercice, const TPieceVente& Piece, const QString& Valide, const QString& Annulee);
    // A deposit or a credit note on a deposit posts when validated and not cancelled, a credit
    // note only once its deposit is settled.
    void ComptabiliserAcompteExercice(int Exercice, const TPieceVente& Piece, const QString& Valide, const QString& Annulee);
    // The same two without the purge, for a run that purges once before a lot of postings and
    // reads the errors they left once after it.
    void PosterExercice(int Exercice, const TPieceVente& Piece, const QString& Valide, const QString& Annulee);
    void PosterAcompteExercice(int Exercice, const TPieceVente& Piece, const QString& Valide, const QString& Annulee);
    // Empties TRANSFERT_VENTES_ERREUR; nothing for a company not liable to VAT.
    void Purger();

    TSStoredProc SPPurgeErreurTransfert, SpMntTransfert, SpMntTransfertAcpt, SpMntTransfertAnnul;
    // Why the database could not post a sale (the rows of :ID_EXERCICE and :DF_NUM); whether the
    // deposit of a credit note on a deposit is still unsettled (:DF_NUM).
    TSQuery QrErreurTransfert, QrRechACAA;

private:
    void Poster(TSStoredProc& Procedure, int Exercice, const TPieceVente& Piece);
    // The reason the database left for not posting the document, thrown; nothing when it posted.
    void Verifier(const QString& Numero);
};
