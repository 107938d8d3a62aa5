// The generation of the return: its checks, the confirmation, then the posting and the saving of
// the three rows in one transaction.

#include "ControlesCA3.h"
#include "FDeclaTVACA3.h"
#include "FMessageConfTVA.h"
#include "Horloge.h"
#include "MDeclaTVA.h"
#include "Messages.h"
#include "OutilsDonnees.h"
#include "DeclarationModule.h"
#include "UStdCom1Fiche.h"
#include "VueDeclarationsTVA.h"

#include <QLineEdit>

using donnees::Champ;
using donnees::MettreEnEdition;
using donnees::Rouvrir;
using donnees::S;

namespace {

// A check failed: its message, the focus where it is to be corrected, the routine stopped.
[[noreturn]] void Refuser(const QString& Message, QWidget* Controle)
{
    // The message comes before the focus, so that the control is focused once the message is
    // dismissed. Abort must stay last: it leaves the whole command, so no statement after a call
    // to Refuser runs.
    MessageDlgErreur(Message);
    FocusControle(Controle);
    Abort();
}

// The payment row of a return with nothing to pay: created with the company's bank, or reset.
void LignePaiement(TMdDeclaTVA& Module, int Id)
{
    TDataSet& paiement = Module.TblListeDeclaTVARglt;
    Rouvrir(Module.TblListeDeclaTVARglt);
    // A missing row is appended and posted at once, and none of the resets below apply to it. An
    // existing row is left in edit, so the caller has to post it with PosterEnCours.
    if (!paiement.Locate(QStringLiteral("ID"), Id)) {
        paiement.Append();
        paiement.Post();
        return;
    }
    const TDataSet& liste = Module.TblListeDeclaTVA;
    const auto jour = [&liste](const char* Colonne) { return Champ(liste, Colonne).AsDateTime().toString(QStringLiteral("dd/MM/yyyy")); };
    paiement.Edit();
    Champ(paiement, "DATE_PAIEMENT").Clear();
    Champ(paiement, "TYPE_RGLT").SetAsString(QStringLiteral("Paiement"));
    Champ(paiement, "EXERCICE_FISCAL").SetAsString(jour("DATE_DEBUT") + QStringLiteral(" au ") + jour("DATE_FIN"));
    Champ(paiement, "MONTANT_REGLE").SetAsFloat(0);
    Champ(paiement, "MEMO").SetAsString(QString());
    Champ(paiement, "RBA_CODE").SetAsString(QString());
}

// Does nothing on a closed table or a row that is merely being browsed, so Poster can call it on
// each path without knowing whether the row was already posted.
void PosterEnCours(TDataSet& DataSet)
{
    if (DataSet.Active() && (DataSet.State() == dsEdit || DataSet.State() == dsInsert))
        DataSet.Post();
}

// Expects the list row to be in edit already, as Generer leaves it, and posts it at the very end.
// Exercice is used only when an amount is due. It must run inside EnregistrerGeneration, so that
// the rows and the accounting transfer are saved together.
void Poster(TMdDeclaTVA& Module, int Exercice)
{
    TDataSet& cases = Module.TblDeclaTVA;
    TDataSet& liste = Module.TblListeDeclaTVA;
    const auto c = [&cases](const char* Nom) { return Champ(cases, Nom).AsFloat(); };
    // Adds the period's amount to the earlier one: 1000 in CASE_08 and 200 in CASE_08J are
    // transferred as 1200.
    const auto deux = [&c](const char* Periode, const char* Anterieur) { return c(Periode) + c(Anterieur); };
    const int id = Champ(cases, "ID").AsInteger();
    // Writes the date back unchanged; the effect is to put the boxes row in edit, which declaree
    // needs before it sets its fields.
    const auto reecrireDate = [&cases] {
        MettreEnEdition(cases);
        Champ(cases, "DATE_DECLARATION").SetValue(Champ(cases, "DATE_DECLARATION").Value());
    };
    // Posts the boxes row itself, so the later PosterEnCours(cases) finds nothing to do after it.
    const auto declaree = [&cases](double Solde) {
        Champ(cases, "ETAT_DECLARATION").SetAsString(QStringLiteral("D"));
        Champ(cases, "PAIEMENT_DECLARATION").SetAsFloat(0);
        Champ(cases, "SOLDE_DECLARATION").SetAsFloat(Solde);
        cases.Post();
    };
    if (Champ(liste, "MONTANT_DU").AsFloat() != 0) {
        // Runs before any amount of the list row is changed. The refund is merged into the
        // carried-over credit: with 300 in CASE_27A and 200 in CASE_26A, the procedure receives
        // 500 for box 27 and 0 for box 26.
        ExecuterProcedure(Module.SpTransfertComptaTVA,
            {{"EXERCICE", Exercice}, {"DATE_DEBUT", Champ(liste, "DATE_DEBUT").Value()}, {"DATE_FIN", Champ(liste, "DATE_FIN").Value()},
                {"DATE_DECLARATION", Champ(liste, "DATE_DECLARATION").Value()}, {"NATURE", S("TVA déclarée")},
                {"WMNT_CASE_32", deux("CASE_32", "CASE_32J")}, {"WMNT_CASE_32A", c("CASE_32A")}, {"WMNT_CASE_25", c("CASE_25")},
                {"WMNT_CASE_25A", c("CASE_25A")}, {"WMNT_CASE_26A", 0.0}, {"WMNT_CASE_27A", c("CASE_27A") + c("CASE_26A")}, {"ID_TVA", double(id)},
                {"WMNT_BASE_HT_COLL",
                    deux("CASE_08", "CASE_08J") + deux("CASE_09", "CASE_09J") + deux("CASE_9B", "CASE_9BJ") + deux("CASE_10", "CASE_10J")
                        + deux("CASE_11", "CASE_11J") + deux("CASE_14", "CASE_14J")},
                {"WMNT_BASE_HT_DEDU", deux("CASE_19BH", "CASE_19JBH") + deux("CASE_20BH", "CASE_20JBH") + c("CASE_21BH")},
                {"WCASE09T", deux("CASE_09T", "CASE_09TJ")}, {"WCASE09", deux("CASE_09", "CASE_09J")}, {"WCASE08T", deux("CASE_08T", "CASE_08TJ")},
                {"WCASE08", deux("CASE_08", "CASE_08J")}, {"WCASE9BT", deux("CASE_9BT", "CASE_9BTJ")}, {"WCASE9B", deux("CASE_9B", "CASE_9BJ")},
                {"WCASE20", deux("CASE_20", "CASE_20J")}, {"WCASE20B", deux("CASE_20BH", "CASE_20JBH")}, {"WCASE19", deux("CASE_19", "CASE_19J")},
                {"WCASE19B", deux("CASE_19BH", "CASE_19JBH")}, {"WCASE10T", deux("CASE_10T", "CASE_10TJ")}, {"WCASE10", deux("CASE_10", "CASE_10J")},
                {"WCASE11T", deux("CASE_11T", "CASE_11TJ")}, {"WCASE11", deux("CASE_11", "CASE_11J")}});
        reecrireDate();
        // A credit carried over or a refund asked means nothing to pay, so the return is closed as
        // paid and the balance kept is the refund: 0 for a pure carry-over, 200 for a refund of
        // 200. This path does not call declaree, so the boxes row is posted by PosterEnCours at
        // the end.
        if (c("CASE_27A") > 0 || (c("CASE_26A") > 0 && c("CASE_27A") == 0)) {
            Champ(liste, "ETAT").SetAsString(S("Déclarée et payée"));
            Champ(liste, "MONTANT_DU").SetAsFloat(0);
            Champ(liste, "SOLDE").SetAsFloat(c("CASE_26A"));
            Champ(liste, "PAIEMENT").SetAsFloat(0);
            LignePaiement(Module, id);
        } else {
            // Here ETAT keeps the "Déclarée" set by Generer, since a payment is still expected.
            declaree(c("CASE_32A"));
            // What is due is what the form says to pay, so that its payments settle it.
            Champ(liste, "MONTANT_DU").SetAsFloat(c("CASE_32A"));
            Champ(liste, "SOLDE").SetAsFloat(c("CASE_32A"));
        }
    } else {
        reecrireDate();
        declaree(0);
        Champ(liste, "ETAT").SetAsString(S("Déclarée et payée"));
        LignePaiement(Module, id);
        // In this branch the boxes and payment rows are posted before the procedure runs, the
        // reverse of the branch above, where the transfer comes first.
        PosterEnCours(cases);
        PosterEnCours(Module.TblListeDeclaTVARglt);
        ExecuterProcedure(Module.SpTransfertComptaTVA0,
            {{"DATE_DEBUT", Champ(liste, "DATE_DEBUT").Value()}, {"DATE_FIN", Champ(liste, "DATE_FIN").Value()}, {"ID_TVA", double(id)}});
    }
    PosterEnCours(Module.TblListeDeclaTVARglt);
    PosterEnCours(cases);
    // Posted last, after both branches have finished writing to it.
    liste.Post();
}

} // namespace

void TFrmDeclaTVACA3::BtnGenererClick()
{
    ExecuterCommande([this] { Generer(); });
}

void TFrmDeclaTVACA3::Generer()
{
    // Brings the value still being typed into the record before it is checked; if that fails,
    // nothing has been changed yet.
    if (!DsDeclaTVA.UpdateData())
        return;
    TDataSet& cases = Module.TblDeclaTVA;
    TDataSet& liste = Module.TblListeDeclaTVA;
    // The refusal names the faulty control by its object name, so renaming an edit in the window
    // breaks the focus; an empty name means that no single control is at fault.
    if (const auto refus = ControlerGenerationCA3(TMdDeclaTVA::Cases(cases)))
        Refuser(refus->Message, refus->Controle.isEmpty() ? nullptr : findChild<QWidget*>(refus->Controle));

    // Puts the list row in edit; the state and date written here stay pending until Poster posts
    // them or Cancel drops them.
    MettreEnEdition(liste);
    Champ(liste, "ETAT").SetAsString(S("Déclarée"));
    Champ(liste, "DATE_DECLARATION").SetValue(Champ(cases, "DATE_DECLARATION").Value());
    const QDateTime debut = Champ(liste, "DATE_DEBUT").AsDateTime();
    const QDateTime fin = Champ(liste, "DATE_FIN").AsDateTime();
    if (fin < debut)
        Refuser(S("La date de fin ne peut être antérieure à la date de début de la déclaration, veuillez vérifier votre saisie"), EdDateFin);
    // The comparison includes the time, so a period ending today at midnight is accepted.
    if (fin > Maintenant())
        Refuser(S("La date de fin ne peut être postérieure à la date du jour, veuillez vérifier votre saisie"), EdDateFin);
    const QDateTime declaration = Champ(cases, "DATE_DECLARATION").AsDateTime();
    if (!declaration.isValid())
        Refuser(S("La date de déclaration de la TVA est obligatoire, veuillez vérifier votre saisie"), EdDateDeclaration);
    // Equality is refused too: the declaration must come strictly after the end of the period.
    if (Champ(cases, "DATE_FIN").AsDateTime() >= declaration)
        Refuser(S("Vous ne pouvez pas positionner une date de déclaration antérieure à la date de fin de la période de TVA, veuillez vérifier "
                  "votre saisie"),
            EdDateDeclaration);
    Rouvrir(Module.QrRechExercice2);
    const QDateTime premier = Champ(Module.QrRechExercice2, "DATE_MIN").AsDateTime();
    const QDateTime dernier = Champ(Module.QrRechExercice2, "DATE_MAX").AsDateTime();
    // Both bounds are read before closing, and the query is closed before the test because Refuser
    // does not return.
    Module.QrRechExercice2.Close();
    // An invalid first date means there is no fiscal year at all. Only the days are compared, so
    // both bounds are included.
    if (!premier.isValid() || declaration.date() < premier.date() || declaration.date() > dernier.date())
        Refuser(S("Il n'existe pas d'exercice fiscal pour la date de déclaration, vous devez créer votre exercice avant de générer votre "
                  "déclaration"),
            EdDateDeclaration);

    // Declining drops the pending state and date from the list row, then closes the window as a
    // completed generation would.
    if (!ConfirmerGenerationTVA(this)) {
        liste.Cancel();
        Terminer();
        return;
    }
    // Stays 0 when nothing is due, a case in which Poster does not pass it on.
    int exercice = 0;
    if (Champ(liste, "MONTANT_DU").AsFloat() != 0) {
        Rouvrir(Module.QrRechExercice, {{"DATE_DECLA", Champ(liste, "DATE_DECLARATION").Value()}});
        const bool trouve = !Module.QrRechExercice.IsEmpty();
        exercice = trouve ? Champ(Module.QrRechExercice, "ID").AsInteger() : 0;
        Module.QrRechExercice.Close();
        // Unlike the earlier refusals this does not leave the user in the window to correct an
        // entry: the list row is restored and the window closed.
        if (!trouve) {
            MessageDlgErreur(S("Il n'existe pas d'exercice ouvert pour la date de déclaration de TVA, veuillez créer l'exercice comptable avant "
                               "de générer la déclararation de TVA"));
            liste.Cancel();
            Terminer();
            return;
        }
    }
    try {
        // On failure the message is shown and the exception passed on, so Terminer is skipped and
        // the window stays open.
        Module.EnregistrerGeneration([this, exercice] { Poster(Module, exercice); });
    } catch (...) {
        MessageDlgErreur(S("Une erreur s'est produite lors de la génération de la déclaration de la TVA"));
        throw;
    }
    Terminer();
}

// Refreshes the returns window, if there is one, before closing. Unlike "Retour" it does not write
// the header totals itself.
void TFrmDeclaTVACA3::Terminer()
{
    if (Module.VueDeclarations)
        Module.VueDeclarations->ActualiserDeclarations();
    close();
}
