/*
 * Lets the user override the boxes of the return and keeps the totals consistent with what was
 * typed. Validators on the box columns recompute the declared column, then run the derivations,
 * each of which reads the dataset again, works on a copy and writes back its line. The chain
 * therefore depends on order: a total must be written before the line built on it. On saving, the
 * figures are checked, then carried to the list of returns, and both tables are applied together.
 */
#include "MDeclaTVA.h"

#include "ControlesCA3.h"
#include "MBaseFactDev.h"
#include "Messages.h"
#include "OutilsDonnees.h"
#include "UPaiCom1.h"
#include "UStdCom1.h"
#include "VueDeclaTVAForcer.h"

using donnees::Champ;
using donnees::MettreEnEdition;

namespace {

// The boxes the user forces, by the derivation their change runs.
const char* const CasesSansDerivation[] = {"01", "02", "2A", "03", "3A", "3B", "3C", "04", "05", "06", "6A", "07", "7A", "7B", "17", "32"};
const char* const CasesTVABrute[] = {"08", "08T", "09", "09T", "9B", "9BT", "10", "10T", "11", "11T", "13", "14", "14T", "15"};
const char* const CasesTVADeductible[] = {"19", "20", "21", "22"};
const char* const CasesAPayer[] = {"29", "30", "31"};

} // namespace

void TMdDeclaTVA::LierChampsForces()
{
    const auto lier = [this](const char* Code, void (TMdDeclaTVA::*Derivation)()) {
        const QString code = QString::fromLatin1(Code);
        // The box code and the derivation are captured by value because the validator outlives
        // this function. The declared column is the rounded sum of both parts: 100.40 and 20.30
        // give 121.
        const auto valider = [this, code, Derivation](TField&) {
            TblDeclaTVAForcer.FieldByName(QStringLiteral("CASE_") + code + QStringLiteral("A"))
                .SetAsFloat(arrondi(TblDeclaTVAForcer.FieldByName(QStringLiteral("CASE_") + code).AsFloat()
                        + TblDeclaTVAForcer.FieldByName(QStringLiteral("CASE_") + code + QStringLiteral("J")).AsFloat(),
                    0));
            // Runs after the declared column is written, so that the derivation reads the new
            // figure.
            if (Derivation)
                (this->*Derivation)();
        };
        TblDeclaTVAForcer.FieldByName(QStringLiteral("CASE_") + code).OnValidate = valider;
        TblDeclaTVAForcer.FieldByName(QStringLiteral("CASE_") + code + QStringLiteral("J")).OnValidate = valider;
    };
    for (const char* code : CasesSansDerivation)
        lier(code, nullptr);
    for (const char* code : CasesTVABrute)
        lier(code, &TMdDeclaTVA::CalculTotalTVABrute);
    for (const char* code : CasesTVADeductible)
        lier(code, &TMdDeclaTVA::CalculTotalTVADeductible);
    for (const char* code : CasesAPayer)
        lier(code, &TMdDeclaTVA::CalculTotalAPayer);
    const auto remboursement = [this](TField&) { CalculCreditAReporter(); };
    Champ(TblDeclaTVAForcer, "CASE_26A").OnValidate = remboursement;
    Champ(TblDeclaTVAForcer, "CASE_26J").OnValidate = remboursement;
}

// Writes the three columns of one line. A column absent from Valeurs is written as 0.
void TMdDeclaTVA::EcrireForcees(const TCases& Valeurs, const char* Ligne)
{
    // The declared column last: the line's own validator derives it from the other two.
    for (const QString& variante : {QString(), QStringLiteral("J"), QStringLiteral("A")}) {
        const QString colonne = QStringLiteral("CASE_") + QString::fromLatin1(Ligne) + variante;
        TblDeclaTVAForcer.FieldByName(colonne).SetAsFloat(Valeurs.value(colonne));
    }
}

void TMdDeclaTVA::CalculTotalTVABrute()
{
    TCases cases = Cases(TblDeclaTVAForcer);
    DeriverTotalTVABrute(cases);
    EcrireForcees(cases, "16");
    CalculCreditTVA();
    CalculTVANetteDue();
    CalculTotalAPayer();
}

void TMdDeclaTVA::CalculTotalTVADeductible()
{
    TCases cases = Cases(TblDeclaTVAForcer);
    DeriverTotalTVADeductible(cases);
    EcrireForcees(cases, "23");
    CalculCreditTVA();
    CalculTVANetteDue();
    CalculTotalAPayer();
}

void TMdDeclaTVA::CalculCreditTVA()
{
    TCases cases = Cases(TblDeclaTVAForcer);
    DeriverCreditTVA(cases);
    EcrireForcees(cases, "25");
    CalculCreditAReporter();
}

void TMdDeclaTVA::CalculCreditAReporter()
{
    TCases cases = Cases(TblDeclaTVAForcer);
    DeriverCreditAReporter(cases);
    EcrireForcees(cases, "27");
}

void TMdDeclaTVA::CalculTVANetteDue()
{
    TCases cases = Cases(TblDeclaTVAForcer);
    DeriverTVANetteDue(cases);
    EcrireForcees(cases, "28");
}

void TMdDeclaTVA::CalculTotalAPayer()
{
    TCases cases = Cases(TblDeclaTVAForcer);
    DeriverTotalAPayer(cases);
    EcrireForcees(cases, "32");
}

// Refuses the post when the control fails, with the focus put on the faulty entry if the view is
// open and the control named. Otherwise it stores the totals, then updates the list: MONTANT_DU,
// the payment figures, and last the balance copied back into the forced record.
void TMdDeclaTVA::TblDeclaTVAForcerBeforePost(TDataSet& Forcer)
{
    const TCases cases = Cases(Forcer);
    if (const auto refus = ControlerCA3(cases)) {
        MessageDlgErreur(refus->Message);
        if (VueForcer && !refus->Controle.isEmpty())
            VueForcer->FocaliserSaisie(refus->Controle);
        Abort();
    }
    const double collectee = TVACollecteeControlee(cases);
    const double deductible = arrondi(ValeurCase(cases, QStringLiteral("23")), 0);
    Champ(Forcer, "TVA_COLLECTEE").SetAsFloat(collectee);
    Champ(Forcer, "TVA_DEDUCTIBLE").SetAsFloat(deductible);
    // What is due is what the form says to pay, line 32, less what was paid already.
    MettreEnEdition(TblListeDeclaTVA);
    Champ(TblListeDeclaTVA, "MONTANT_DU").SetAsFloat(ValeurCase(cases, QStringLiteral("32"), QStringLiteral("A")));
    MajPaiementDeclaration();
    Champ(Forcer, "SOLDE_DECLARATION").SetAsFloat(Champ(TblListeDeclaTVA, "SOLDE").AsFloat());
    PosterListeGroupee();
}

// Posts the list with the grouped flag raised, so that its own AfterPost does not apply the
// updates before the forced record is posted. The flag is lowered even when the post throws.
void TMdDeclaTVA::PosterListeGroupee()
{
    ecritureGroupee_ = true;
    try {
        TblListeDeclaTVA.Post();
    } catch (...) {
        ecritureGroupee_ = false;
        throw;
    }
    ecritureGroupee_ = false;
}

// Now that both records are posted, their updates are applied in one call: the list held back by
// PosterListeGroupee and the forced figures.
void TMdDeclaTVA::TblDeclaTVAForcerAfterPost(TDataSet&)
{
    ValiderMisesAJour(MdBaseFactDev->VaDovuzADO, {&TblListeDeclaTVA, &TblDeclaTVAForcer});
}
