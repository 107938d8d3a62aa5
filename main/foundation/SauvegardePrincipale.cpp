/*
 * Decides at closing whether a backup is due, runs it, and records it in the database.
 * SauvegardeEnregistree is the common path: it makes the folder ready, has the file written,
 * records the list entry and the date in one transaction, and then updates the date held in
 * memory. An empty path returned from it means failure, and the user has by then been told. The
 * closing step adds the dashboard options in a transaction of their own, so their failure leaves
 * the recorded backup alone.
 */
#include "SauvegardePrincipale.h"

#include "InscriptionSauvegarde.h"
#include "MBaseFactDev.h"
#include "SauvegardeBase.h"
#include "Messages.h"
#include "TexteErreur.h"
#include "TransactionGuard.h"
#include "UClasses.h"
#include "UClassesParam.h"
#include "UStdCom1.h"

#include <QDir>
#include <QFileInfo>

namespace {

void Appliquer(TTransactionGuard& transaction, const std::vector<TDataSet*>& modifies)
{
    // A refused update comes back as false; throwing makes the caller skip its Commit and go to
    // the catch block that cancels the edits.
    if (!transaction.ApplyUpdates(modifies))
        throw EDatabaseError(QStringLiteral("Une modification de la liste des sauvegardes a été refusée"));
}

void AnnulerModifications(const std::vector<TDataSet*>& modifies)
{
    for (TDataSet* ds : modifies)
        ds->CancelUpdates();
}

QString TexteErreur(const std::exception& e, TDataSet& ds)
{
    // The most precise text wins: first the one worked out from the dataset and its ID key, then
    // the message carried by the database error types, and last the plain what() of any other
    // exception.
    const QString texte = TexteErreurMiseAJour(e, ds, {QStringLiteral("ID")}, TCle::Automatique);
    if (!texte.isEmpty())
        return texte;
    if (const auto* erreur = dynamic_cast<const fb::Error*>(&e))
        return erreur->message();
    if (const auto* erreur = dynamic_cast<const EDatabaseError*>(&e))
        return erreur->message();
    return QString::fromUtf8(e.what());
}

// The backup in the list and as the date of the last backup, in one transaction: all of it or none.
bool EnregistrerSauvegarde(TMdBaseFactDev& module, const QString& dossier, const QString& nomFichier, const QDateTime& maintenant)
{
    TSDataBase& base = module.VaDovuzADO;
    TSQuery& liste = module.TblResto;
    TSQuery& param = module.QrParamGeneSR;
    const std::vector<TDataSet*> modifies{&liste, &param};
    try {
        // The connection has to be open before the guard starts its transaction on it.
        base.Open();
        TTransactionGuard transaction(base);
        InscrireSauvegarde(liste, param, VersionSauvegarde, dossier, nomFichier, maintenant);
        Appliquer(transaction, modifies);
        transaction.Commit();
    } catch (const std::exception& e) {
        // The text is worked out before the edits are cancelled, because it is given the dataset
        // they belong to.
        const QString texte = TexteErreur(e, liste);
        AnnulerModifications(modifies);
        MessageDlgErreur(texte);
        return false;
    }
    return true;
}

// CHARTTYPE's name of a chart type of the dashboard; empty for a type it does not store.
QString NomTypeGraphique(int type)
{
    switch (type) {
    case 3:
        return QStringLiteral("CtBar");
    case 11:
        return QStringLiteral("CtStackedBar");
    case 1:
        return QStringLiteral("CtLine");
    case 5:
        return QStringLiteral("CtHistogram");
    default:
        return {};
    }
}

void EnregistrerOptionsGraphiques(TMdBaseFactDev& module, const TParamGeneraux& p)
{
    TSDataBase& base = module.VaDovuzADO;
    TSQuery& param = module.QrParamGeneSR;
    try {
        TTransactionGuard transaction(base);
        // Closing first makes Open run the query again, so the edit starts from the row as now
        // stored, including a backup date just recorded.
        param.Close();
        param.Open();
        // Without a parameter row there is nothing to edit, and the function leaves without
        // committing.
        if (param.IsEmpty())
            return;
        param.Edit();
        param.FieldByName(QStringLiteral("GRAPH_3D")).SetAsString(p.WGraph3d() ? QStringLiteral("T") : QStringLiteral("F"));
        param.FieldByName(QStringLiteral("GRAPH_CUMUL")).SetAsString(p.WGraphCumul() ? QStringLiteral("T") : QStringLiteral("F"));
        const QString type = NomTypeGraphique(p.WCharttype());
        // A type outside the four names, such as 2, gives an empty text and CHARTTYPE keeps its
        // stored value.
        if (!type.isEmpty())
            param.FieldByName(QStringLiteral("CHARTTYPE")).SetAsString(type);
        param.Post();
        Appliquer(transaction, {&param});
        transaction.Commit();
    } catch (const std::exception& e) {
        // The program is ending: nothing more to tell the user.
        qWarning("Options du tableau de bord non enregistrées : %s", e.what());
        AnnulerModifications({&param});
    }
}

} // namespace

TDecisionSauvegarde DecisionFermeture(const TParamGeneraux& Param, const QDateTime& Maintenant)
{
    const QDateTime derniere = Param.WSvgDateDernSvg();
    if (Param.WSvgAuto() && Param.WSvgAutoFerme())
        return TDecisionSauvegarde::Directe;
    // The comparison is strict: with 7 days and a last backup on 1 March at 10:00, nothing is
    // asked on 8 March at 10:00 exactly, but one second later the reminder comes. An invalid date
    // means no backup is known and counts as overdue.
    if (Param.WSvgAuto() && Param.WSvgAutoRappel() && (!derniere.isValid() || Maintenant > derniere.addDays(Param.WSvgAutoNbJours())))
        return TDecisionSauvegarde::Rappel;
    if (!Param.WSvgAuto() && !derniere.isValid() && Param.WSvgAutoRappel())
        return TDecisionSauvegarde::Directe;
    return TDecisionSauvegarde::Aucune;
}

QString SauvegardeEnregistree()
{
    TMdBaseFactDev& module = *MdBaseFactDev;
    // Until the Chemins object exists, the folder is looked up directly under its code.
    const QString dossier = Chemins ? Chemins->WChemSauveg() : RechercherChemin(QStringLiteral("SV"));
    // A folder deleted since the settings were made is made again.
    if (dossier.isEmpty() || !(QFileInfo(dossier).isDir() || QDir().mkpath(dossier))) {
        MessageDlgErreur(QStringLiteral("Le chemin de la sauvegarde défini dans le paramétrage n'existe pas, abandon de la sauvegarde"));
        return {};
    }
    const QString nomFichier = SauvegarderBaseProgramme(dossier, QStringLiteral("Sauvegarde en cours...."));
    if (nomFichier.isEmpty()) {
        MessageDlgErreur(QStringLiteral("Erreur lors de la sauvegarde"));
        // A failed backup can leave the connection closed, so it is opened again for the rest of
        // the program. A failure here is only logged, since the user has just had an error box.
        try {
            module.VaDovuzADO.Open();
        } catch (const std::exception& e) {
            qWarning("Reconnexion impossible : %s", e.what());
        }
        return {};
    }
    const QDateTime maintenant = QDateTime::currentDateTime();
    if (!EnregistrerSauvegarde(module, dossier, nomFichier, maintenant))
        return {};
    // The date in memory moves only after the commit, so DecisionFermeture never counts a backup
    // that the database did not record.
    if (ParamGeneraux)
        ParamGeneraux->SetSvgDateDernSvg(maintenant);
    return QDir(dossier).filePath(nomFichier);
}

void SauvegarderDonnees()
{
    if (!SauvegardeEnregistree().isEmpty())
        MessageDlgInfo(QStringLiteral("La sauvegarde s'est terminée avec succès"));
}

void FermetureSauvegarde()
{
    // Both objects are dereferenced below; without either of them the closing does nothing at all.
    if (!MdBaseFactDev || !ParamGeneraux)
        return;
    switch (DecisionFermeture(*ParamGeneraux, QDateTime::currentDateTime())) {
    case TDecisionSauvegarde::Directe:
        SauvegarderDonnees();
        break;
    case TDecisionSauvegarde::Rappel:
        if (MessageDlgInfoAsk(
                QStringLiteral("RAPPEL : La dernière sauvegarde est ancienne"), QStringLiteral("voulez-vous effectuer une sauvegarde des données ?")))
            SauvegarderDonnees();
        break;
    case TDecisionSauvegarde::Aucune:
        break;
    }
    // This runs whatever the decision was, even when the user declined the reminder.
    EnregistrerOptionsGraphiques(*MdBaseFactDev, *ParamGeneraux);
}
