#pragma once
// The merge of several quotes, or several orders, of one customer into one new invoice, over the
// merge list of the base data module (CdsListeDevis): the checks of the ticked rows, the date,
// the numbers and the questions first; then one transaction that makes the invoice with its
// deposit invoice, its lines and its amounts, and deletes the sources when asked. The two merge
// screens drive it; it reaches the open one through Vue.

#include "QrSigma.h"
#include "VclDeriv.h"

#include <QObject>
#include <QString>

class TVueControles;

// What the merge of quotes and the merge of orders do differently.
struct TTextesFusion {
    QString TypeDF; // "DV" or "BC"
    // The menu command's refusals.
    QString AucunDocument, UnSeulDocument;
    // The refusals and the stop of "Valider", the invoice's object and the last question.
    QString AucunSelectionne, RemisesDifferentes, PrefixeReference, SansDate, QuestionSuppression;
    // Orders only: the ticked ones must share their entity, and the invoice takes the due date of
    // their payment term.
    bool ControleEntites;
    bool AvecEcheance;
};
// The texts of "DV" (quotes), or of "BC" (orders).
const TTextesFusion& TextesFusion(const QString& TypeDF);

class TMdFusion : public QObject {
    Q_OBJECT
public:
    explicit TMdFusion(const QString& TypeDF, QObject* owner = nullptr);

    const TTextesFusion& Textes;
    // The deposit recorded on a document of the kind (parameters DF_NUM, DF_TYPE).
    TSQuery QrRechFactAC;
    TSStoredProc SpMajMontantFusion;
    // The open screen, whose grid "DbgListe" takes the focus after a refusal.
    TVueControles* Vue = nullptr;

    // "Valider": true once the invoice exists, the screen then closes. False after a refusal or a
    // stop, with nothing written. A database failure undoes all of the merge and is passed on.
    bool Fusionner();
};
