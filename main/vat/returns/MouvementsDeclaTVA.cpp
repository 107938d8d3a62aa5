/*
 * Checks and posts the movements of a return through the datasets of the shared module: the list
 * row, the payment row and the return's record. PositionnerPaiement puts the payment row in edit,
 * ControlerMouvement judges what was typed there, and EnregistrerMouvement or
 * EnregistrerDemandeRemboursement posts it. Both postings keep the old values, then change the
 * rows, write them and run a stored procedure in one transaction. As a rollback does not touch the
 * rows held in memory, their catch blocks put those back by hand before passing the exception on.
 */
#include "MouvementsDeclaTVA.h"

#include "DeclarationModule.h"
#include "EvenementsCoupes.h"
#include "Globales.h"
#include "MBaseFactDev.h"
#include "MDeclaTVA.h"
#include "MDeclaTVACA12.h"
#include "Messages.h"
#include "OutilsDonnees.h"
#include "TransactionGuard.h"
#include "UClassesParam.h"
#include "UPaiCom1.h"

#include <QDate>

#include <stdexcept>

using donnees::Champ;
using donnees::MettreEnEdition;
using donnees::Rouvrir;
using donnees::S;

namespace {

QDateTime Minuit(const QDate& Jour)
{
    return QDateTime(Jour, QTime(0, 0));
}

QDate Jour(const TDataSet& DataSet, const char* Colonne)
{
    return Champ(DataSet, Colonne).AsDateTime().date();
}

// A payment date outside the known years falls back on the current one, whereas
// ExerciceDeclaration answers 0. The ID is read before the query is closed.
int ExercicePaiement(TMdDeclaTVA& Module, const QDate& Jour)
{
    Rouvrir(Module.QrRechExercice3, {{"DATE_PAIEMENT", Minuit(Jour)}});
    const int exercice = Module.QrRechExercice3.IsEmpty() ? IdExerciceCourant : Champ(Module.QrRechExercice3, "ID").AsInteger();
    Module.QrRechExercice3.Close();
    return exercice;
}

// The record of a return: the CA3 one on the monthly or quarterly return, the CA12 one otherwise.
TSQuery& Enregistrement(TMdDeclaTVA& Module)
{
    // Missing parameters count as a regime other than F. Without the CA12 module the CA3 record
    // serves whatever the regime.
    if ((!ParamGeneraux || ParamGeneraux->WRegimeTVA() != QStringLiteral("F")) && MdDeclaTVACA12)
        return MdDeclaTVACA12->TblDeclaCA12;
    return Module.TblDeclaTVA;
}

// Writes the pending changes of the return's three datasets in the transaction, the list row
// posted without its own save.
void Appliquer(TMdDeclaTVA& Module, TTransactionGuard& Transaction)
{
    if (Module.TblListeDeclaTVA.State() == dsEdit) {
        // Has to live until Post has run: it keeps AfterPost from firing.
        const TEvenementCoupe apres(Module.TblListeDeclaTVA.AfterPost);
        Module.TblListeDeclaTVA.Post();
    }
    // A refused save becomes an exception, so the guard goes without its commit and the caller's
    // catch restores the rows.
    if (!Transaction.ApplyUpdates({&Enregistrement(Module), &Module.TblListeDeclaTVARglt, &Module.TblListeDeclaTVA}))
        throw std::runtime_error("the return's rows were not saved");
}

// What a movement changes of a row, put back when it fails.
class TValeursGardees {
public:
    // Copies the values, so it must be built before the first change; the column names are kept as
    // pointers and must be literals or live as long.
    TValeursGardees(TDataSet& DataSet, std::initializer_list<const char*> Colonnes)
        : dataSet_(DataSet)
    {
        for (const char* colonne : Colonnes)
            valeurs_.push_back({colonne, Champ(DataSet, colonne).Value()});
    }
    void Remettre()
    {
        if (!dataSet_.Active() || dataSet_.IsEmpty())
            return;
        // The row is left in edit, not posted, which lets the user correct the entry and try
        // again.
        MettreEnEdition(dataSet_);
        for (const auto& [colonne, valeur] : valeurs_)
            Champ(dataSet_, colonne).SetValue(valeur);
    }

private:
    TDataSet& dataSet_;
    std::vector<std::pair<const char*, QVariant>> valeurs_;
};

// The record of the list's current return, read again unless it is the one open.
void OuvrirDeclaration(TMdDeclaTVA& Module)
{
    const int id = Champ(Module.TblListeDeclaTVA, "ID").AsInteger();
    TSQuery& declaration = Enregistrement(Module);
    // A record already open on this ID is not queried again; the ID tells when the list has moved
    // to another return.
    if (!declaration.Active() || declaration.IsEmpty() || Champ(declaration, "ID").AsInteger() != id)
        Rouvrir(declaration, {{"ID", id}});
}

} // namespace

bool DepasseSolde(double SoldeDeclaration, double Montant)
{
    const double solde = arrondi(SoldeDeclaration, 0);
    const double montant = arrondi(Montant, 0);
    return solde >= 0 ? montant > solde : montant > arrondi(-SoldeDeclaration, 0);
}

bool DepasseSoldeDeclaration(TMdDeclaTVA& Module, double Montant)
{
    const QString regime = ParamGeneraux ? ParamGeneraux->WRegimeTVA() : QString();
    // Without ParamGeneraux the regime matches neither and nothing is capped; nor is it when the
    // return has no record.
    if (regime != QStringLiteral("F") && regime != QStringLiteral("R"))
        return false;
    OuvrirDeclaration(Module);
    const TSQuery& declaration = Enregistrement(Module);
    return !declaration.IsEmpty() && DepasseSolde(Champ(declaration, "SOLDE_DECLARATION").AsFloat(), Montant);
}

QString TexteDepasseSolde()
{
    return S("Le montant saisi ne peut-être supérieur au solde, veuillez vérifier votre saisie ou forcer les données de la déclaration");
}

// The payment row bears the ID of its return, so later movements reuse the same row and overwrite
// its type.
void PositionnerPaiement(TMdDeclaTVA& Module, const QString& Type)
{
    TSQuery& paiement = Module.TblListeDeclaTVARglt;
    Rouvrir(paiement);
    if (paiement.Locate(QStringLiteral("ID"), Champ(Module.TblListeDeclaTVA, "ID").AsInteger()))
        paiement.Edit();
    else
        paiement.Append();
    Champ(paiement, "TYPE_RGLT").SetAsString(Type);
}

int ExerciceDeclaration(TMdDeclaTVA& Module)
{
    Rouvrir(Module.QrRechExercice, {{"DATE_DECLA", Champ(Module.TblListeDeclaTVA, "DATE_DECLARATION").AsDateTime()}});
    const int exercice = Module.QrRechExercice.IsEmpty() ? 0 : Champ(Module.QrRechExercice, "ID").AsInteger();
    Module.QrRechExercice.Close();
    return exercice;
}

std::optional<TRefusMouvement> ControlerMouvement(TMdDeclaTVA& Module)
{
    TSQuery& paiement = Module.TblListeDeclaTVARglt;
    TField& montant = Champ(paiement, "MONTANT_REGLE");
    // The helper shows its own message, hence the empty one returned.
    if (ErreurChampNumNonRenseigne(montant))
        return TRefusMouvement{QString(), QStringLiteral("EdMontantRegle")};
    if (montant.AsFloat() < 0)
        return TRefusMouvement{S("Vous ne pouvez pas saisir de montant négatif pour le montant réglé"), QStringLiteral("EdMontantRegle")};
    const QDate jour = Jour(paiement, "DATE_PAIEMENT");
    if (!jour.isValid())
        return TRefusMouvement{S("La date de paiement de la TVA est obligatoire, veuillez vérifier votre saisie"), QStringLiteral("EdDatePaiement")};
    // The date must fall after the period: for one ending on 31/03, 31/03 is refused and 01/04
    // accepted. A missing date has been refused just above.
    if (jour <= Jour(Module.TblListeDeclaTVA, "DATE_FIN"))
        return TRefusMouvement{S("Vous ne pouvez pas positionner une date de paiement pour une période pendant laquelle des déclarations de TVA "
                                 "ont déjà été soumises, veuillez vérifier votre saisie"),
            QStringLiteral("EdDatePaiement")};
    if (Champ(paiement, "TYPE_PAIEMENT").AsString().trimmed().isEmpty())
        return TRefusMouvement{S("Le mode de règlement est obligatoire, veuillez vérifier votre saisie"), QStringLiteral("EdModeRglt")};
    if (DepasseSoldeDeclaration(Module, montant.AsFloat()))
        return TRefusMouvement{TexteDepasseSolde(), QStringLiteral("EdMontantRegle")};
    return std::nullopt;
}

void EnregistrerMouvement(TMdDeclaTVA& Module, double DejaRegle)
{
    TSQuery& liste = Module.TblListeDeclaTVA;
    TSQuery& declaration = Enregistrement(Module);
    TSQuery& paiement = Module.TblListeDeclaTVARglt;
    if (paiement.State() == dsEdit || paiement.State() == dsInsert)
        paiement.Post();
    const int id = Champ(liste, "ID").AsInteger();
    const double montant = Champ(paiement, "MONTANT_REGLE").AsFloat();
    const bool estPaiement = Champ(paiement, "TYPE_RGLT").AsString() == QStringLiteral("Paiement");
    const int exercice = ExercicePaiement(Module, Jour(paiement, "DATE_PAIEMENT"));
    OuvrirDeclaration(Module);
    const bool avecDeclaration = !declaration.IsEmpty();

    // Kept after the Post and before any change: the amount restored on failure is the one typed,
    // not the total.
    TValeursGardees listeAvant(liste, {"SOLDE", "PAIEMENT", "ETAT"});
    TValeursGardees paiementAvant(paiement, {"MONTANT_REGLE", "ID_EX_RECETTE", "ORDER_ID_REC", "ORDER_ID_ACHAT"});
    try {
        TTransactionGuard transaction(MdBaseFactDev->VaDovuzADO);
        if (avecDeclaration) {
            declaration.Edit();
            // A credit is negative: a refund brings it back towards 0 as a payment does a debt.
            TField& solde = Champ(declaration, "SOLDE_DECLARATION");
            // A debt of 1000 paid 400 leaves 600; a credit of -500 refunded 500 reaches 0.
            solde.SetAsFloat(solde.AsFloat() + (estPaiement ? -montant : montant));
            // Rounded to the cent, so that a floating-point residue does not keep the return
            // unsettled.
            if (arrondi(solde.AsFloat(), 2) == 0)
                Champ(declaration, "ETAT_DECLARATION").SetAsString(QStringLiteral("P"));
            Champ(declaration, "PAIEMENT_DECLARATION").SetAsFloat(Champ(declaration, "PAIEMENT_DECLARATION").AsFloat() + montant);
            declaration.Post();
        }
        MettreEnEdition(liste);
        TField& solde = Champ(liste, "SOLDE");
        // Unlike the record's balance, the list's goes straight to 0 on a refund, whatever its
        // amount, so the state below becomes settled.
        solde.SetAsFloat(estPaiement ? solde.AsFloat() - montant : 0);
        Champ(liste, "PAIEMENT").SetAsFloat(Champ(liste, "PAIEMENT").AsFloat() + montant);
        if (arrondi(solde.AsFloat(), 2) == 0)
            Champ(liste, "ETAT").SetAsString(S("Déclarée et payée"));
        // The row's keys name the movement posted last, which the procedure would post again in
        // place: written without them first, this movement is posted beside the earlier ones.
        paiement.Edit();
        // From here the field holds the total, so the procedure below is given montant, this
        // movement alone.
        Champ(paiement, "MONTANT_REGLE").SetAsFloat(montant + DejaRegle);
        Champ(paiement, "ORDER_ID_REC").SetAsInteger(0);
        Champ(paiement, "ORDER_ID_ACHAT").SetAsInteger(0);
        paiement.Post();
        // The rows must reach the database before the procedure runs, so that it finds the keys
        // cleared.
        Appliquer(Module, transaction);
        TStoredProc& procedure = ExecuterProcedure(Module.SpEnregPaiementTVA,
            {{"EXERCICE", exercice}, {"MONTANT", montant}, {"DATE_RGLT", Champ(paiement, "DATE_PAIEMENT").AsDateTime()},
                {"PAIEMENT", estPaiement ? QStringLiteral("T") : QStringLiteral("F")}, {"RBA_CODE", Champ(paiement, "RBA_CODE").AsString()},
                {"MOD_PAIEMENT", Champ(paiement, "TYPE_PAIEMENT").AsString()}, {"ID", id}});
        // Written by SQL on the same connection, ahead of the commit, so the keys stand or fall
        // with the entry they name.
        MdBaseFactDev->VaDovuzADO.ExecSQL(
            QStringLiteral("UPDATE DECLA_TVA_RGLT SET ID_EX_RECETTE = :E, ORDER_ID_REC = :R, ORDER_ID_ACHAT = :A WHERE ID = :ID"),
            {{QStringLiteral("E"), procedure.ParamByName(QStringLiteral("ID_EX_RECETTE")).AsInteger()},
                {QStringLiteral("R"), procedure.ParamByName(QStringLiteral("ORDER_ID_RECETTE")).AsInteger()},
                {QStringLiteral("A"), procedure.ParamByName(QStringLiteral("ORDER_ID_ACHAT")).AsInteger()}, {QStringLiteral("ID"), id}});
        transaction.Commit();
    } catch (...) {
        // The guard is already destroyed here, so only the rows in memory are left to undo:
        // pending edits and the record's cached changes first, then the values kept.
        if (declaration.State() != dsBrowse)
            declaration.Cancel();
        if (avecDeclaration)
            declaration.CancelUpdates();
        if (paiement.State() != dsBrowse)
            paiement.Cancel();
        listeAvant.Remettre();
        paiementAvant.Remettre();
        throw;
    }
    // The keys were written behind the row: it is read again as the database holds it.
    Rouvrir(paiement);
    // Reopening loses the position, so the row is found again by the return's ID.
    paiement.Locate(QStringLiteral("ID"), id);
}

// Works on the payment row, which must already stand on this return, and changes no balance in the
// rows. The procedure runs first and the row's two columns follow; a failure in either undoes
// both.
void EnregistrerDemandeRemboursement(TMdDeclaTVA& Module, int Exercice, const QDate& DateDemande, double Montant)
{
    TSQuery& liste = Module.TblListeDeclaTVA;
    TSQuery& paiement = Module.TblListeDeclaTVARglt;
    TValeursGardees paiementAvant(paiement, {"DATE_DDE_RBT", "MNT_RBT_DDE"});
    try {
        TTransactionGuard transaction(MdBaseFactDev->VaDovuzADO);
        ExecuterProcedure(Module.SpDdeRbtTVA,
            {{"EXERCICE", Exercice}, {"DATE_DECLARATION", Champ(liste, "DATE_DECLARATION").AsDateTime()},
                {"DATE_ECHEANCE", Champ(liste, "DATE_FIN").AsDateTime()}, {"WMNT_DDE_RBT", Montant}, {"ID_TVA", Champ(liste, "ID").AsInteger()},
                {"DATE_DDE_RBT", Minuit(DateDemande)}});
        MettreEnEdition(paiement);
        Champ(paiement, "DATE_DDE_RBT").SetAsDateTime(Minuit(DateDemande));
        Champ(paiement, "MNT_RBT_DDE").SetAsFloat(Montant);
        paiement.Post();
        Appliquer(Module, transaction);
        transaction.Commit();
    } catch (...) {
        if (paiement.State() != dsBrowse)
            paiement.Cancel();
        paiementAvant.Remettre();
        throw;
    }
}
