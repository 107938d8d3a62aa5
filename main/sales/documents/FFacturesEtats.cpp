// The state changes of the documents list: the questions and dialogs of each one, the data
// module's operation, then the list shown again on the document.
#include "FFactures.h"

#include "ChargementDocument.h"
#include "DialoguesDocument.h"
#include "Globales.h"
#include "MFactures.h"
#include "Messages.h"
#include "OutilsDonnees.h"
#include "UClassesParam.h"
#include "UClassesRegles.h"

#include <QPushButton>

using namespace donnees;

namespace {

// A number alone does not identify a document: the header's update key in the data module is
// DF_NUM with DF_TYPE, so the list is put back on its row by both columns.
const QStringList ClesDocument = {QStringLiteral("DF_NUM"), QStringLiteral("DF_TYPE")};

// The text of a kind among quotes, orders and the other kinds.
QString ParGenre(const QString& Type, const char* Devis, const char* Commande, const char* Autre = "")
{
    // DV takes the first text, BC the second and any other kind the third, which is empty unless
    // the caller gives one. A question asked for another kind without that third text would
    // therefore show blank.
    return S(Type == QLatin1String("DV") ? Devis : Type == QLatin1String("BC") ? Commande : Autre);
}

} // namespace

// Accepts the current quote or order. DF_REGLEE must be exactly non, so a document already
// accepted leaves without a message. The list is refreshed after AccepterDocument and before the
// offer to invoice, so that Facturer starts from the accepted row.
void TFrmFactures::Accepter()
{
    if (!ExerciceOuvert())
        return;
    TSQuery& factures = Module->TblFactures;
    if (factures.IsEmpty() || Champ(factures, "DF_REGLEE").AsString() != non)
        return;
    QDate date;
    // The document's own date is handed to the dialog, and a cancelled dialog leaves the document
    // as it was, since nothing has been written yet.
    if (!SelectDateAcceptation(Type, Champ(factures, "DF_DATE").AsDateTime().date(), date))
        return;
    Module->AccepterDocument(date);
    Refreshe(factures, ClesDocument);
    // Passing true tells Facturer that the fiscal year has been checked and the question asked
    // here, so the user is not asked twice.
    if (MessageDlgInfoAsk(
            ParGenre(Type, "Voulez-vous transformer votre devis en facture ?", "Voulez-vous transformer votre bon de commande en facture ?")))
        Facturer(true);
}

// Refuses the current quote or order. The number of questions depends on its state: one if it was
// not accepted, a warning with the acceptance date if it was, and one more if invoices are linked
// to it. A "no" to any of them returns before RefuserDocument, so nothing changes until all are
// agreed.
void TFrmFactures::Refuser()
{
    if (!ExerciceOuvert())
        return;
    TSQuery& factures = Module->TblFactures;
    if (factures.IsEmpty())
        return;
    // The links are looked up before the questions because the result decides both whether the
    // last question is asked and what RefuserDocument is told to remove.
    Rouvrir(Module->QrRechLienDevFact2, {{"NUM_DEVIS", Champ(factures, "DF_NUM").AsString()}, {"TYPE_DEVIS", Champ(factures, "DF_TYPE").AsString()}});
    const bool liens = !Module->QrRechLienDevFact2.IsEmpty();
    const QString confirmation = ParGenre(Type, "Confirmez-vous le positionnement de l'indicateur \"Refusé\" sur ce devis ?",
        "Confirmez-vous le positionnement de l'indicateur \"Refusé\" sur ce bon de commande ?");
    bool supprimerLiens = false;
    if (Champ(factures, "DF_REGLEE").AsString() != oui) {
        if (!MessageDlgInfoAsk(confirmation))
            return;
        supprimerLiens = true;
    } else {
        // For a quote or an order DF_DATE_REGLEE holds the date of acceptance, as DF_REGLEE holds
        // the acceptance itself; on an invoice the same columns speak of its payment.
        const QString acceptation = ParGenre(Type, "Attention, ce devis a été accepté le ", "Attention, ce bon de commande a été accepté le ")
            + Champ(factures, "DF_DATE_REGLEE").AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
        if (!MessageDlgInfoAsk(acceptation, S("Confirmez-vous le refus ?")))
            return;
        if (liens) {
            const QString rattachees = ParGenre(Type,
                "Une ou plusieurs factures sont rattachées à ce devis, valider le positionnement de l'indicateur de \"Refus\" va annuler les liens "
                "entre ce devis et la ou les factures rattachées",
                "Une ou plusieurs factures sont rattachées à ce bon de commande, valider le positionnement de l'indicateur de \"Refus\" va annuler "
                "les liens entre ce bon de commande et la ou les factures rattachées");
            if (!MessageDlgInfoAsk(rattachees, confirmation))
                return;
            supprimerLiens = true;
        }
    }
    // The branch for a document not yet accepted sets supprimerLiens without looking at the links,
    // so the two are combined here: with no linked invoice, true && false gives false and no
    // removal is asked for.
    Module->RefuserDocument(supprimerLiens && liens);
    Refreshe(factures, ClesDocument);
}

// Turns the current quote or order into an invoice. With ApresAcceptation true the condition below
// stops at its first term, so the year check, the empty list check and the question are all
// skipped; a caller passing true must have done them itself.
void TFrmFactures::Facturer(bool ApresAcceptation)
{
    if (!ApresAcceptation
        && (!ExerciceOuvert() || Module->TblFactures.IsEmpty()
            || !MessageDlgInfoAsk(
                ParGenre(Type, "Voulez-vous transformer votre devis en facture ?", "Voulez-vous transformer votre bon de commande en facture ?"))))
        return;
    QDate date;
    // After an acceptance, cancelling this dialog gives up the invoice alone: AccepterDocument has
    // already run and the document stays accepted.
    if (!SelectDateFact(date, QStringLiteral("FA"))) {
        MessageDlgInfo(S("La facture n'a pas été créé, vous n'avez pas sélectionné de date de facture"));
        return;
    }
    const QString numero = Module->FacturerDocument(date, ApresAcceptation);
    // An empty number means that no invoice came out of the operation, so there is nothing to
    // announce and the buttons are left as they are.
    if (numero.isEmpty())
        return;
    MessageDlgInfo(S("La facture ") + numero + S(" a été créée"));
    ActiverBoutons();
}

void TFrmFactures::Valider()
{
    if (!ExerciceOuvert() || Module->TblFactures.IsEmpty())
        return;
    // The lines are loaded first because posting the header runs TblFacturesBeforePost in the data
    // module, which tests TblLigDF and refuses an invoice without lines.
    ChargerLignesDocument(*Module);
    Module->ValiderDocument();
    Refreshe(Module->TblFactures, ClesDocument);
}

// Returns true when a credit note was made, which Supprimer needs before it announces a
// cancellation. CrediterFacture stands last in the condition because it is the term that changes
// data: a closed year or an empty list stops before it.
bool TFrmFactures::CreerAvoir()
{
    if (!ExerciceOuvert() || Module->TblFactures.IsEmpty() || Module->CrediterFacture(false).isEmpty())
        return false;
    Refreshe(Module->TblFactures, ClesDocument);
    ActiverBoutons();
    return true;
}

void TFrmFactures::Renumeroter()
{
    if (!ExerciceOuvert())
        return;
    const TSQuery& factures = Module->TblFactures;
    if (factures.IsEmpty())
        return;
    const QString numero = Champ(factures, "DF_NUM").AsString();
    const bool facture = Type == QLatin1String("FA") || Type == QLatin1String("AV");
    // at() throws on a kind that has no entry, so a new kind of document needs its text here, and
    // likewise in the questions of Supprimer.
    static const std::map<QString, const char*> refus
        = {{QStringLiteral("DV"), "Vous ne pouvez pas modifier le numéro d'un devis accepté par un client"},
            {QStringLiteral("FA"), "Vous ne pouvez pas modifier le numéro d'une facture validée"},
            {QStringLiteral("AV"), "Vous ne pouvez pas modifier le numéro d'un avoir validé"},
            {QStringLiteral("BC"), "Vous ne pouvez pas modifier le numéro d'un bon de commande accepté par un client"},
            {QStringLiteral("CO"), "Vous ne pouvez pas modifier le numéro d'un contrat validé"}};
    // What freezes the number depends on the kind: validation (DF_VALIDE) for an invoice or a
    // credit note, DF_REGLEE for the others. A validated invoice is refused even while unpaid, and
    // a quote as soon as it is accepted.
    if (Champ(factures, facture ? "DF_VALIDE" : "DF_REGLEE").AsString() == oui) {
        MessageDlgErreur(S(refus.at(Type)));
        return;
    }
    if (facture) {
        Rouvrir(Module->QrRechDdePaiement, {{"DF_NUM", numero}, {"CLI_CODE", Champ(factures, "CLI_CODE").AsString()}});
        if (!Module->QrRechDdePaiement.IsEmpty()) {
            MessageDlgErreur(S("Vous ne pouvez pas modifier le numéro d'une facture ayant fait l'objet d'une demande de paiement"));
            return;
        }
    }
    if (ModifNumFact(Type, numero))
        Refreshe(Module->TblFactures, ClesDocument);
}

// Removes the current document in the way its kind allows: an invoice is not deleted but credited
// through CreerAvoir, a credit note is deleted if it is a draft at the end of its series, and the
// other kinds are deleted directly. All refusals come before the first change of data.
void TFrmFactures::Supprimer()
{
    if (!ExerciceOuvert())
        return;
    TSQuery& factures = Module->TblFactures;
    if (factures.IsEmpty())
        return;
    static const std::map<QString, const char*> questions = {{QStringLiteral("FA"), "Etes-vous certain de vouloir annuler cette facture ?"},
        {QStringLiteral("DV"), "Etes-vous certain de vouloir supprimer ce devis ?"},
        {QStringLiteral("AV"), "Etes-vous certain de vouloir supprimer cet avoir ?"},
        {QStringLiteral("BC"), "Etes-vous certain de vouloir supprimer ce bon de commande ?"},
        {QStringLiteral("CO"), "Etes-vous certain de vouloir supprimer ce contrat ?"}};
    if (ParamGeneraux->WOpeConfSupp() && !MessageDlgInfoAsk(S(questions.at(Type))))
        return;
    // Quotes and orders are left out of this test because their DF_REGLEE means accepted, not
    // paid.
    if ((Type == QLatin1String("FA") || Type == QLatin1String("AV")) && Champ(factures, "DF_REGLEE").AsString() == oui) {
        MessageDlgErreur(S("Vous ne pouvez pas supprimer une facture, un avoir ou un contrat dont le réglement a été effectué"));
        return;
    }
    const QString numero = Champ(factures, "DF_NUM").AsString();
    if (Type == QLatin1String("FA")) {
        // An invoice keeps its number: it is cancelled by a credit note, unless a deposit of it
        // was paid.
        Rouvrir(Module->QrRechAcpt2, {{"DF_FACT_ASS", numero}});
        for (Module->QrRechAcpt2.First(); !Module->QrRechAcpt2.Eof(); Module->QrRechAcpt2.Next())
            if (Champ(Module->QrRechAcpt2, "DF_REGLEE").AsString() == oui) {
                MessageDlgErreur(S("Vous ne pouvez pas supprimer une facture ou un contrat pour lequel un acompte a été versé"));
                return;
            }
        if (CreerAvoir())
            MessageDlgInfo(S("La facture a été annulée"));
    } else if (Type == QLatin1String("AV")) {
        // A validated credit note is numbered and posted; a draft goes only from the end of its
        // series.
        if (Champ(factures, "DF_VALIDE").AsString() == oui) {
            MessageDlgErreur(S("Vous ne pouvez pas supprimer un avoir validé"));
            return;
        }
        if (!Module->DernierDeSerie(numero, Type)) {
            MessageDlgErreur(S("Seul le dernier document d'une série peut être supprimé, annulez celui-ci par un avoir"));
            return;
        }
        Module->SupprimerDocument();
        MessageDlgInfo(S("L'avoir a été supprimé"));
    } else
        Module->SupprimerDocument();
    Refreshe(factures, {QStringLiteral("DF_NUM")});
}

// Copies the current document into the fiscal year that contains the chosen date, which may not be
// the year on screen. In the current year the user goes straight on to ModifierDocument; otherwise
// a message names the year where the copy can be found.
void TFrmFactures::Dupliquer()
{
    TSQuery& factures = Module->TblFactures;
    if (!ExerciceOuvert() || factures.IsEmpty())
        return;
    // With this flag false, DataSetsEcrits in the data module also writes the lines, the options
    // and the deposits, which it leaves out for a change of state from the list. A copy needs its
    // lines stored.
    Module->MajEtatDepuisListe = false;
    const QString numero = Champ(factures, "DF_NUM").AsString();
    const QString question
        = ParGenre(Type, "Etes vous certain de vouloir dupliquer le devis N° ", "Etes vous certain de vouloir dupliquer le bon de commande N° ",
            Type == QLatin1String("CO") ? "Etes vous certain de vouloir dupliquer le contrat N° "
                                        : "Etes vous certain de vouloir dupliquer la facture N° ");
    if (!MessageDlgInfoAsk(question + numero + QStringLiteral(" ?")))
        return;
    QDate date;
    if (!SelectDateFactDuplication(date, Type)) {
        MessageDlgInfo(S("Vous n'avez pas sélectionné de date de facture. Abandon de la duplication"));
        return;
    }
    // A null QTime with a valid date gives midnight. The same day goes into both parameters, so
    // the search looks for the year around that one day, without a time of day that could push the
    // last day of a year past its end.
    const QDateTime jour(date, QTime());
    Rouvrir(Module->QrRechExercice, {{"DATE_DEB_EX", jour}, {"DATE_FIN_EX", jour}});
    if (Module->QrRechExercice.IsEmpty()) {
        MessageDlgErreur(S("Il n'existe pas d'exercice ouvert à la date de facture sélectionnée, abondon de la duplication"));
        return;
    }
    // The number and the bounds of the year are copied out before the duplication, so the final
    // message does not depend on where QrRechExercice stands afterwards.
    const int exercice = Champ(Module->QrRechExercice, "ID").AsInteger();
    const QString debut = Champ(Module->QrRechExercice, "DT_DEB_EX").AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    const QString fin = Champ(Module->QrRechExercice, "DT_FIN_EX").AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    Module->DupliquerDocument(numero, Type, date, exercice);
    if (exercice == IdExerciceCourant) {
        ModifierDocument();
        return;
    }
    Refreshe(factures, ClesDocument);
    MessageDlgInfo(S("Votre facture a été dupliquée, vous pouvez la visualiser dans l'exercice N°") + QString::number(exercice) + S(" du ") + debut
        + S(" au ") + fin);
}
