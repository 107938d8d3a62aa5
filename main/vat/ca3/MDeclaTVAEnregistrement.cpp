/*
 * Keeps the VAT return, its entry in the list of returns and its payment in step while they are
 * edited and saved. A change of dates copies them to the list, recalculates boxes and balance,
 * then updates the amount due and what remains to pay. Saving goes through the list: its post
 * applies the pending updates of the linked tables, unless ecritureGroupee_ says that a wider
 * operation will apply them itself.
 */
#include "MDeclaTVA.h"

#include "ControlesCA3.h"
#include "MBaseFactDev.h"
#include "Messages.h"
#include "OutilsDonnees.h"
#include "UClassesParam.h"
#include "UPaiCom1.h"
#include "TransactionGuard.h"
#include "UStdCom1.h"

using donnees::Champ;
using donnees::MettreEnEdition;
using donnees::Rouvrir;
using donnees::S;

// Attaches the reactions to edits of the return. Both dates share one validator because they are
// checked as a pair, and the declaration date is simply mirrored in the list.
void TMdDeclaTVA::LierChampsDeclaration()
{
    const auto dates = [this](TField&) { TblDeclaTVADATE_DEBUTValidate(); };
    Champ(TblDeclaTVA, "DATE_DEBUT").OnValidate = dates;
    Champ(TblDeclaTVA, "DATE_FIN").OnValidate = dates;
    Champ(TblDeclaTVA, "DATE_DECLARATION").OnValidate = [this](TField& Date) {
        MettreEnEdition(TblListeDeclaTVA);
        Champ(TblListeDeclaTVA, "DATE_DECLARATION").SetValue(Date.Value());
    };
    // The credit carried forward is what the refund leaves: 1000 in CASE_25A with a refund of 400
    // gives 600 in CASE_27A.
    Champ(TblDeclaTVA, "CASE_26A").OnValidate = [this](TField& Remboursement) {
        Champ(TblDeclaTVA, "CASE_27A").SetAsFloat(arrondi(Champ(TblDeclaTVA, "CASE_25A").AsFloat() - Remboursement.AsFloat(), 2));
    };
}

// Derives the end date from the start date, and does nothing while the latter is empty. Any
// periodicity other than "Mensuelle" is treated as quarterly.
void TMdDeclaTVA::AppliquerPeriodicite()
{
    const QDate debut = Champ(TblDeclaTVA, "DATE_DEBUT").AsDateTime().date();
    if (!debut.isValid())
        return;
    // Integer division finds the last month of the quarter: for May, (5 - 1) / 3 * 3 + 3 gives 6,
    // and the end date becomes 30 June.
    const int mois = Champ(TblDeclaTVA, "PERIODICITE").AsString() == QStringLiteral("Mensuelle") ? debut.month() : (debut.month() - 1) / 3 * 3 + 3;
    const QDate fin(debut.year(), mois, 1);
    MettreEnEdition(TblDeclaTVA);
    Champ(TblDeclaTVA, "DATE_FIN").SetAsDateTime(fin.addDays(fin.daysInMonth() - 1).startOfDay());
}

// Checks the dates, then refreshes all that depends on them. The calculation must precede
// MONTANT_DU, which uses the collected and deductible totals it leaves, and MajPaiementDeclaration
// must follow it, since it reads that amount.
void TMdDeclaTVA::TblDeclaTVADATE_DEBUTValidate()
{
    // An empty date is the earliest of all.
    const QDateTime debut = Champ(TblDeclaTVA, "DATE_DEBUT").AsDateTime();
    const QDateTime fin = Champ(TblDeclaTVA, "DATE_FIN").AsDateTime();
    // Equal dates pass, and so do two empty ones; a start date without an end date is refused,
    // being later than an empty one.
    if (fin.isValid() ? (debut.isValid() && fin < debut) : debut.isValid()) {
        MessageDlgErreur(S("La date de début de préparation de la déclaration de TVA doit être antérieure à la date de fin"));
        Abort();
    }
    MettreEnEdition(TblListeDeclaTVA);
    Champ(TblListeDeclaTVA, "DATE_DEBUT").SetValue(Champ(TblDeclaTVA, "DATE_DEBUT").Value());
    Champ(TblListeDeclaTVA, "DATE_FIN").SetValue(Champ(TblDeclaTVA, "DATE_FIN").Value());
    // Without general parameters the receipts basis applies, as with any setting other than "D".
    const bool debit = ParamGeneraux && ParamGeneraux->WGestionTVA() == QStringLiteral("D");
    CalculCasesEtSolde(!debit, debut.date(), fin.date());
    MettreEnEdition(TblListeDeclaTVA);
    Champ(TblListeDeclaTVA, "MONTANT_DU").SetAsFloat(TVACollectee - TVADeductible);
    MajPaiementDeclaration();
    AfficherSolde();
}

// Takes a copy of the CASE_ columns by name, so the derivations and controls can work on plain
// values without touching the dataset.
TCases TMdDeclaTVA::Cases(const TDataSet& Declaration)
{
    TCases cases;
    for (int i = 0; i < Declaration.FieldCount(); ++i) {
        const TField& champ = Declaration.Fields(i);
        if (champ.FieldName().startsWith(QStringLiteral("CASE_")))
            cases.insert(champ.FieldName(), champ.AsFloat());
    }
    return cases;
}

// Abort stops the post after the message, so a return whose forced figures are refused is not
// saved.
void TMdDeclaTVA::TblDeclaTVABeforePost(TDataSet& DataSet)
{
    // The forced figures are checked when they are those of this very return.
    if (!TblDeclaTVAForcer.Active() || TblDeclaTVAForcer.IsEmpty() || Champ(TblDeclaTVAForcer, "ID").AsInteger() != Champ(DataSet, "ID").AsInteger())
        return;
    if (const auto refus = ControlerCA3(Cases(TblDeclaTVAForcer))) {
        MessageDlgErreur(refus->Message);
        Abort();
    }
}

// Applies the updates of the return, of the CA12 table when there is one, of the payments and of
// the list, in that order. During a grouped write it does nothing, as the caller applies them.
void TMdDeclaTVA::TblListeDeclaTVAAfterPost(TDataSet&)
{
    if (ecritureGroupee_)
        return;
    std::vector<TDataSet*> enregistrements{&TblDeclaTVA, &TblListeDeclaTVARglt, &TblListeDeclaTVA};
    if (TblDeclaCA12)
        enregistrements.insert(enregistrements.begin() + 1, TblDeclaCA12);
    ValiderMisesAJour(MdBaseFactDev->VaDovuzADO, enregistrements);
}

// Runs Ecrire and applies its updates within one transaction. The flag is lowered on failure as
// well; left raised, it would keep later posts of the list from being applied.
void TMdDeclaTVA::EnregistrerGeneration(const std::function<void()>& Ecrire)
{
    TTransactionGuard transaction(MdBaseFactDev->VaDovuzADO);
    ecritureGroupee_ = true;
    try {
        Ecrire();
    } catch (...) {
        ecritureGroupee_ = false;
        throw;
    }
    ecritureGroupee_ = false;
    if (!ValiderMisesAJour(transaction, {&TblDeclaTVA, &TblListeDeclaTVARglt, &TblListeDeclaTVA}))
        Abort();
}

// Derives the balance and the paid amount from MONTANT_DU, which must be up to date, with the list
// already in edit mode. With 1000.40 due and a "Paiement" of 400, the balance is 600; any other
// type of settlement brings it to 0.
void TMdDeclaTVA::MajPaiementDeclaration()
{
    Rouvrir(TblRechPaiement, {{"ID", Champ(TblListeDeclaTVA, "ID").AsInteger()}});
    const double du = Champ(TblListeDeclaTVA, "MONTANT_DU").AsFloat();
    TField& solde = Champ(TblListeDeclaTVA, "SOLDE");
    TField& paiement = Champ(TblListeDeclaTVA, "PAIEMENT");
    if (TblRechPaiement.IsEmpty()) {
        solde.SetAsFloat(arrondi(du, 0));
        paiement.SetAsFloat(0);
    } else {
        const double regle = Champ(TblRechPaiement, "MONTANT_REGLE").AsFloat();
        solde.SetAsFloat(Champ(TblRechPaiement, "TYPE_RGLT").AsString() == QStringLiteral("Paiement") ? arrondi(du - regle, 0) : 0);
        paiement.SetAsFloat(arrondi(regle, 0));
    }
    TblRechPaiement.Close();
}

// Prefills a new payment from the current entry of the list. The fiscal period is text made of
// both dates, in the form "dd/MM/yyyy au dd/MM/yyyy"; the payment date stays empty for the user,
// and the bank code too when no company is loaded.
void TMdDeclaTVA::TblListeDeclaTVARgltNewRecord(TDataSet& Paiement)
{
    const auto jour = [this](const char* Colonne) { return Champ(TblListeDeclaTVA, Colonne).AsDateTime().toString(QStringLiteral("dd/MM/yyyy")); };
    Champ(Paiement, "ID").SetAsInteger(Champ(TblListeDeclaTVA, "ID").AsInteger());
    Champ(Paiement, "DATE_PAIEMENT").Clear();
    Champ(Paiement, "TYPE_RGLT").SetAsString(QStringLiteral("Paiement"));
    Champ(Paiement, "EXERCICE_FISCAL").SetAsString(jour("DATE_DEBUT") + QStringLiteral(" au ") + jour("DATE_FIN"));
    Champ(Paiement, "MONTANT_REGLE").SetAsFloat(0);
    Champ(Paiement, "MEMO").SetAsString(QString());
    Champ(Paiement, "RBA_CODE").SetAsString(Entreprise ? Entreprise->WBanqueDefaut() : QString());
    Champ(Paiement, "TYPE_PAIEMENT").SetAsString(QString());
}
