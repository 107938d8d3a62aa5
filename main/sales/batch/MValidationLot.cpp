/*
 * Validates the ticked invoices of a list, or makes them drafts again, one transaction per
 * invoice. Both runs hand their work on one invoice to a shared loop, which copies the ticked rows
 * first, counts the successes and reports progress to the screen. When an exception ends the run,
 * the loop unticks what was done and passes the exception on.
 */
#include "MValidationLot.h"

#include "ChronologieFactures.h"
#include "Globales.h"
#include "Horloge.h"
#include "MBaseFactDev.h"
#include "Messages.h"
#include "OutilsDonnees.h"
#include "TransactionGuard.h"
#include "UClassesRegles.h"

#include <QDateTime>

#include <vector>

using namespace donnees;

TMdValidationLot::TMdValidationLot(QObject* owner)
    : QObject(owner)
{
    DeclarerProcedure(SpValid1Fact, QStringLiteral("SpValid1Fact"), QStringLiteral("VALID_FACT_1_FACT"));
    DeclarerProcedure(SpValidFactDestock, QStringLiteral("SpValidFactDestock"), QStringLiteral("VALID_FACT_DESTOCK"));
    DeclarerProcedure(SpMajFacture, QStringLiteral("SpMajFacture"), QStringLiteral("RESTOCKER"));
}

// The tests run in order and one box at most is shown. Both ends of the year are accepted: for a
// year ending on 31 December, that day passes and the next is refused.
bool TMdValidationLot::DateValidationAcceptee(const QDate& Date)
{
    const QString format = QStringLiteral("dd/MM/yyyy");
    if (!Date.isValid())
        MessageDlgErreur(QStringLiteral("La date de validation est obligatoire, veuillez vérifier votre saisie"));
    else if (Date < DebutExerciceCourant || Date > FinExerciceCourant)
        MessageDlgErreur(QStringLiteral("La date de validation doit être comprise entre le ") + DebutExerciceCourant.toString(format)
            + QStringLiteral(" et le ") + FinExerciceCourant.toString(format) + QStringLiteral(" veuillez vérifier votre saisie"));
    else if (ExerciceCourantCloture)
        MessageDlgErreur(QStringLiteral("Opération interdite sur un exercice clôturé"));
    else
        return true;
    return false;
}

// Faites is added to, not reset, so the caller starts it at 0; being a reference, it keeps its
// count when an exception leaves the method.
template <class Unite> void TMdValidationLot::Parcourir(int& Faites, Unite unite)
{
    TClientDataSet& liste = MdBaseFactDev->CdsFactValid;
    // Read first: the list is not moved while the invoices are written.
    std::vector<TFactureCochee> cochees;
    for (int ligne = 0; ligne < liste.RecordCount(); ++ligne)
        liste.WithRecord(ligne, [&] {
            if (Champ(liste, "SELECTION").AsString() == oui)
                cochees.push_back(
                    {ligne, Champ(liste, "DF_NUM").AsString(), Champ(liste, "CLI_CODE").AsString(), Champ(liste, "DF_DATE").AsDateTime().date()});
        });
    std::vector<int> faites;
    try {
        for (const TFactureCochee& facture : cochees) {
            // An invoice is counted once its unit has returned, thus after the commit, so a
            // failure in Avancer still finds it among those to untick.
            if (unite(facture)) {
                ++Faites;
                faites.push_back(facture.Ligne);
            }
            if (Vue)
                Vue->Avancer(int(faites.size()), int(cochees.size()));
        }
    } catch (...) {
        // Ligne counts from 0 and SetRecNo from 1, so row 0 is record 1. The cursor then goes back
        // to where it was, and the bare throw passes on the same exception.
        const int courante = liste.RecNo();
        for (const int ligne : faites) {
            liste.SetRecNo(ligne + 1);
            liste.Edit();
            Champ(liste, "SELECTION").SetAsString(non);
            liste.Post();
        }
        if (courante > 0)
            liste.SetRecNo(courante);
        throw;
    }
}

void TMdValidationLot::Valider(const QDate& DateValidation, int& Faites)
{
    const QDateTime date(DateValidation, QTime());
    Parcourir(Faites, [&](const TFactureCochee& facture) {
        // An invoice the date does not suit is left out, as one whose VAT period is declined.
        const QString refus = RefusDateValidation(QStringLiteral("FA"), facture.Numero, DateValidation);
        if (!refus.isEmpty()) {
            MessageDlgErreur(refus);
            return false;
        }
        bool ajustement = false;
        if (!ConfirmationValTVA(facture.Date, ajustement))
            return false;
        // Opened only after the messages and the question, so it does not wait on the user.
        // Without Commit the guard rolls back: an invoice whose stock step fails is not left
        // validated.
        TTransactionGuard transaction(MdBaseFactDev->VaDovuzADO);
        ExecuterProcedure(SpValid1Fact, {{"NUM_FACT", facture.Numero}, {"EXERCICE", IdExerciceCourant}, {"DF_DATE_VALID", date}});
        ExecuterProcedure(SpValidFactDestock, {{"NUM_FACT", facture.Numero}, {"EXERCICE", IdExerciceCourant}});
        transaction.Commit();
        return true;
    });
}

void TMdValidationLot::Devalider(int& Faites)
{
    // The entries of a closed year stay as they are, and so does what they book.
    if (ExerciceCourantCloture) {
        MessageDlgErreur(QStringLiteral("Opération interdite sur un exercice clôturé"));
        return;
    }
    // The reversal and the restocking stand or fall together, in one transaction per invoice. The
    // reversal is given today's date, not the invoice's.
    Parcourir(Faites, [&](const TFactureCochee& facture) {
        TTransactionGuard transaction(MdBaseFactDev->VaDovuzADO);
        // A draft has no entry: its sale's posting is reversed with the validation.
        Comptabilisation.Extourner({facture.Client, QStringLiteral("FA"), facture.Numero}, Aujourdhui());
        ExecuterProcedure(SpMajFacture,
            {{"DF_NUM", facture.Numero}, {"NUM_AVOIR", QString()}, {"OPERATION", QStringLiteral("Devalidation facture")}, {"DEVALID_FACT", oui},
                {"DF_TYPE", QStringLiteral("FA")}});
        transaction.Commit();
        return true;
    });
}
