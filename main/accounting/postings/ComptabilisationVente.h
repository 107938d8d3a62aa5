#pragma once
// The posting of one sale (an invoice, a credit note, a deposit or a credit note on a deposit) to
// bookkeeping through its database procedure, as every sales module runs it.

#include "Query.h"
#include "StoredProc.h"

#include <QDate>
#include <QString>

struct TPieceVente {
    QString Client, Type, Numero;
    int RecetteId = 0, RecetteOrderId = 0;
    bool Reglement = false;
};

// The errors of earlier runs purged, the sale posted in the caller's transaction. A sale the
// database could not post leaves its reason in TRANSFERT_VENTES_ERREUR and no line: Erreurs (the
// rows of :ID_EXERCICE and :DF_NUM) reads it and the reason is thrown, so that nothing of the
// caller's transaction is kept while the sale goes unposted.
void ComptabiliserVente(TStoredProc& Purge, TStoredProc& Transfert, TQuery& Erreurs, const TPieceVente& Piece);
// The reversal of the posted sale of Piece (its client, kind and number) in the caller's
// transaction, as the sale's posting runs: errors purged first, the reason of a refusal thrown. A
// sale not posted has nothing to reverse. The reversal is dated Jour, the program's day, which the
// database brings into the sale's fiscal year (refused when that year is closed).
void ExtournerVente(TStoredProc& Purge, TStoredProc& Annulation, TQuery& Erreurs, const TPieceVente& Piece, const QDate& Jour);
// The reason the database left for not posting the document, thrown; nothing when it posted.
void VerifierComptabilisation(TQuery& Erreurs, const QString& Numero);
