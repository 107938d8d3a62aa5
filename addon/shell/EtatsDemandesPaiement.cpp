/*
 * Carries what the payment service answers into the database, mostly by running one stored
 * procedure per method. Each method hands a procedure name and named inputs to Executer, which
 * runs it on the shared connection base_; the look-ups then read their result from the output
 * parameters of the same procedure object. The updates catch a failure of their procedure and show
 * a message, and those returning bool also answer false, while the look-ups let the exception
 * reach the caller. MAJ_Dde_Paiement does more: it finds the invoice's row and may write the
 * request's identifier there before its procedure runs.
 */
#include "EtatsDemandesPaiement.h"

#include "Database.h"
#include "Horloge.h"
#include "Messages.h"
#include "Query.h"
#include "StoredProc.h"
#include "TexteErreur.h"
#include "TransactionGuard.h"

#include <initializer_list>
#include <optional>
#include <utility>

namespace {

using ValeursProcedure = std::initializer_list<std::pair<const char*, QVariant>>;

// Runs the procedure with its inputs by name; the procedure for its outputs.
void Executer(TStoredProc& Procedure, TDatabase& Base, const char* Nom, ValeursProcedure Valeurs)
{
    // The connection and the name come before Prepare, the values between Prepare and ExecProc.
    // The caller owns Procedure and must keep it alive to read outputs from it afterwards.
    Procedure.SetDatabase(&Base);
    Procedure.StoredProcName = QString::fromLatin1(Nom);
    Procedure.UnPrepare();
    Procedure.Prepare();
    for (const auto& [parametre, valeur] : Valeurs)
        Procedure.ParamByName(QString::fromLatin1(parametre)).SetValue(valeur);
    Procedure.ExecProc();
}

// An invalid date becomes an empty QVariant, so the parameter carries no date; a valid one passes
// unchanged.
QVariant DateOuNulle(const QDateTime& Date)
{
    return Date.isValid() ? QVariant(Date) : QVariant();
}

} // namespace

void TEtatsDemandesPaiement::MAJ_Dde_Paiement(const QString& idDdePaiement, const QString& LibStatut, const QString& CodeRejet,
    const QString& CommRejet, const QString& FactureTiers, const QString& IdClient, int Statut, double MntVirement, const QDateTime& DateVirement,
    const QDateTime& DateMaJ)
{
    // Several rows may bear the same invoice number. The ORDER BY settles which one counts: with
    // IDs 4 and 9, the row of ID 4 gives the client code and is the only one that can take the
    // identifier.
    TQuery demande;
    demande.SetDatabase(&base_);
    demande.SetSQL(QStringLiteral("SELECT ID, ORDER_ID, CLI_CODE, IDDEMANDEPAIEMENT, DATE_ENVOI_DEMANDE FROM SAP_DDE_PAIEMENT "
                                  "WHERE NUMFACTURECLIENT = :NUMFACTURECLIENT ORDER BY ID, ORDER_ID"));
    demande.ParamByName(QStringLiteral("NUMFACTURECLIENT")).SetValue(FactureTiers);
    demande.Open();
    if (demande.IsEmpty())
        return;
    demande.First();
    const QString client = demande.FieldByName(QStringLiteral("CLI_CODE")).AsString();
    if (demande.FieldByName(QStringLiteral("IDDEMANDEPAIEMENT")).AsString().isEmpty()) {
        // Within the caller's transaction the identifier lands with the rest of its writes.
        std::optional<TTransactionGuard> garde;
        // The guard exists only when no transaction is open, so the Commit below cannot end one
        // the caller began. If ExecSQL throws, Commit is skipped and the exception leaves the
        // method, since the try block starts further down.
        if (!base_.InTransaction())
            garde.emplace(base_);
        TQuery identifiant;
        identifiant.SetDatabase(&base_);
        // COALESCE keeps a sending date already present: a row sent on the 3rd and updated on the
        // 10th stays at the 3rd, and only an empty date takes DateMaJ. ID and ORDER_ID together
        // aim at the row read above.
        identifiant.SetSQL(QStringLiteral("UPDATE SAP_DDE_PAIEMENT SET IDDEMANDEPAIEMENT = :IDDEMANDEPAIEMENT, "
                                          "DATE_ENVOI_DEMANDE = COALESCE(DATE_ENVOI_DEMANDE, :DATE_ENVOI) WHERE ID = :ID AND ORDER_ID = :ORDER_ID"));
        identifiant.ParamByName(QStringLiteral("IDDEMANDEPAIEMENT")).SetValue(idDdePaiement);
        identifiant.ParamByName(QStringLiteral("DATE_ENVOI")).SetValue(DateOuNulle(DateMaJ));
        identifiant.ParamByName(QStringLiteral("ID")).SetValue(demande.FieldByName(QStringLiteral("ID")).AsInteger());
        identifiant.ParamByName(QStringLiteral("ORDER_ID")).SetValue(demande.FieldByName(QStringLiteral("ORDER_ID")).AsInteger());
        identifiant.ExecSQL();
        if (garde)
            garde->Commit();
    }
    // When garde was used, the identifier is already committed here, so a failure of the procedure
    // does not take it back. In a caller's transaction its fate follows that transaction.
    try {
        TStoredProc procedure;
        // CODECLIENT comes from the row found above, whereas IDCLIENT is the value the caller
        // passed.
        Executer(procedure, base_, "SAP_MAJ_DDE_PAIEMENT",
            {{"IDDEMANDEPAIEMENT", idDdePaiement}, {"STATUT", Statut}, {"LIBELLE_STATUT", LibStatut}, {"CODEREJET", CodeRejet},
                {"COMMENTAIREREJET", CommRejet}, {"MNTVIREMENT", MntVirement}, {"DATEVIREMENT", DateOuNulle(DateVirement)},
                {"DATEMISEAJOUR", DateOuNulle(DateMaJ)}, {"NUMFACTURETIERS", FactureTiers}, {"IDCLIENT", IdClient}, {"CODECLIENT", client}});
    } catch (const std::exception&) {
        MessageDlgErreur(QStringLiteral("Une erreur s'est produite lors de la mise à jour de la demande de paiement, identifiant : ") + idDdePaiement
            + QStringLiteral(" facture N° : ") + FactureTiers);
    }
}

void TEtatsDemandesPaiement::MAJ_Dde_Paiement_Facture(const QString& idDdePaiement, const QString& LibStatut, const QString& CodeRejet,
    const QString& CommRejet, const QString& FactureTiers, const QString& IdClient, int Statut, double MntVirement, const QDateTime& DateVirement,
    const QDateTime& DateMaJ)
{
    MAJ_Dde_Paiement(idDdePaiement, LibStatut, CodeRejet, CommRejet, FactureTiers, IdClient, Statut, MntVirement, DateVirement, DateMaJ);
}

namespace {

QString EchecFacture(const QString& idDdePaiement)
{
    return QStringLiteral("Une erreur s'est produite lors de la mise à jour de la facture associée à la demande de paiement (identifiant : ")
        + idDdePaiement + QStringLiteral(")");
}

} // namespace

void TEtatsDemandesPaiement::MAJ_Facture_Validation(const QString& idDdePaiement)
{
    try {
        TStoredProc procedure;
        Executer(procedure, base_, "SAP_MAJ_FACTURE_VALIDATION", {{"IDDEMANDEPAIEMENT", idDdePaiement}, {"AUJOURDHUI", Aujourdhui()}});
    } catch (const std::exception&) {
        MessageDlgErreur(EchecFacture(idDdePaiement));
    }
}

void TEtatsDemandesPaiement::MAJ_Facture_Payee(const QString& idDdePaiement, const QDateTime& DateVirement, double MntVirement)
{
    try {
        TStoredProc procedure;
        // A missing transfer date goes in as no date, with the current day beside it in
        // AUJOURDHUI.
        Executer(procedure, base_, "SAP_MAJ_FACTURE_PAYEE",
            {{"IDDEMANDEPAIEMENT", idDdePaiement}, {"DATEVIREMENT", DateOuNulle(DateVirement)}, {"MNTVIREMENT", MntVirement},
                {"AUJOURDHUI", Aujourdhui()}});
    } catch (const std::exception& e) {
        // Two messages in turn: which request failed, then the cause taken from the exception.
        MessageDlgErreur(EchecFacture(idDdePaiement));
        MessageDlgErreur(TexteErreur(e));
    }
}

bool TEtatsDemandesPaiement::Maj_DP_Client(const QString& CodeClient, const QString& NumFactureTiers, const QString& idDemandePaiement,
    const QString& LibStatutDemande, const QString& StatutDemande, const QDateTime& DateEnvoiDP)
{
    try {
        TStoredProc procedure;
        // The state travels as text here, while MAJ_Dde_Paiement passes it as an integer.
        Executer(procedure, base_, "MAJ_CLI_SAP_DEMANDE_PAIEMENT",
            {{"CLI_CODE", CodeClient}, {"ID_DP", idDemandePaiement}, {"DF_NUM", NumFactureTiers}, {"STATUT_DEMANDE", StatutDemande},
                {"DATE_ENVOI_DP", DateOuNulle(DateEnvoiDP)}, {"LIB_STATUT_DEMANDE", LibStatutDemande}});
        // Reached only if nothing above threw, so true means the procedure ran to its end.
        return true;
    } catch (const std::exception& e) {
        MessageDlgErreur(
            QStringLiteral("Une erreur s'est produite lors de la mise à jour de la demande de paiement : ") + QString::fromUtf8(e.what()));
        return false;
    }
}

bool TEtatsDemandesPaiement::Maj_ID_Client_URSSAF(const QString& CodeClient, const QString& IdClient)
{
    try {
        TStoredProc procedure;
        Executer(procedure, base_, "MAJ_CLI_SAP_IDENTIFIANT", {{"CLI_CODE", CodeClient}, {"ID_CLIENT_URSSAF", IdClient}});
        return true;
    } catch (const std::exception& e) {
        MessageDlgErreur(
            QStringLiteral("Une erreur s'est produite lors de la mise à jour de l'identifiant de votre client : ") + QString::fromUtf8(e.what()));
        return false;
    }
}

QString TEtatsDemandesPaiement::RechercheLibStatutDemandeDP(int Statut)
{
    // The procedure object is local to this method rather than to Executer because the label is
    // read from its output parameter after the run. Nothing is caught: a failure goes to the
    // caller.
    TStoredProc procedure;
    Executer(procedure, base_, "SAP_RECH_LIB_STATUT_DP", {{"STATUT_DEMANDE", Statut}});
    return procedure.ParamByName(QStringLiteral("LIBELLE_STATUT")).AsString();
}

int TEtatsDemandesPaiement::ID_SAP_RETOUR(const QString& CodeClient)
{
    TStoredProc procedure;
    Executer(procedure, base_, "ID_SAP_INSCLI_RETOUR", {{"CLI_CODE", CodeClient}});
    return procedure.ParamByName(QStringLiteral("ID")).AsInteger();
}

// Works like ID_SAP_RETOUR but through a different procedure, so the two are not interchangeable.
int TEtatsDemandesPaiement::ID_SAP_DP_RETOUR(const QString& CodeClient)
{
    TStoredProc procedure;
    Executer(procedure, base_, "ID_SAP_DP_RETOUR", {{"CLI_CODE", CodeClient}});
    return procedure.ParamByName(QStringLiteral("ID")).AsInteger();
}
