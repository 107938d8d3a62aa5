/*
 * Backs the database up into a folder, then records the backup in two datasets.
 * SauvegarderComplement closes the connection, waits for the backup thread, reopens the connection
 * and only then calls Enregistrer, which needs it open. Failures handled here end in a message box
 * and an empty file name, not an exception.
 */
#include "SauvegardeComplement.h"

#include "AppSettings.h"
#include "CompteBase.h"
#include "FbClient.h"
#include "Horloge.h"
#include "IBBackupThread.h"
#include "InscriptionSauvegarde.h"
#include "MBaseFactDevComplement.h"
#include "Messages.h"
#include "Programme.h"
#include "TransactionGuard.h"

#include <QDir>

namespace Complement {

namespace {

QString TexteErreur(const std::exception& e)
{
    if (const auto* erreur = dynamic_cast<const fb::Error*>(&e))
        return erreur->message();
    return QString::fromUtf8(e.what());
}

// The cached datasets apply each post in a transaction of their own; the record wants both rows
// in one, so their handlers rest meanwhile.
class SansApplicationImmediate {
public:
    SansApplicationImmediate(TDataSet& A, TDataSet& B)
        : a_(A)
        , b_(B)
        , apresA_(std::exchange(A.AfterPost, {}))
        , apresB_(std::exchange(B.AfterPost, {}))
    {
    }
    ~SansApplicationImmediate()
    {
        a_.AfterPost = apresA_;
        b_.AfterPost = apresB_;
    }
    SansApplicationImmediate(const SansApplicationImmediate&) = delete;
    SansApplicationImmediate& operator=(const SansApplicationImmediate&) = delete;

private:
    TDataSet& a_;
    TDataSet& b_;
    decltype(TDataSet::AfterPost) apresA_;
    decltype(TDataSet::AfterPost) apresB_;
};

bool Enregistrer(TMdBaseFactDev& Module, const QString& Dossier, const QString& NomFichier)
{
    TQuery& liste = Module.TblResto;
    TQuery& param = Module.QrParamGeneSR;
    // Declared outside the try, so the handlers stay off during the CancelUpdates calls too and
    // come back when the function ends.
    const SansApplicationImmediate repos(liste, param);
    try {
        const QDateTime maintenant = MaintenantALaSeconde();
        TTransactionGuard transaction(Module.VaDovuzADO);
        InscrireSauvegarde(liste, param, VersionSauvegardeComplement, Dossier, NomFichier, maintenant);
        // A refusal becomes an exception so that it takes the same path as a failed statement: no
        // commit, and both caches dropped.
        if (!transaction.ApplyUpdates({&liste, &param}))
            throw std::runtime_error("enregistrement de la sauvegarde refusé");
        transaction.Commit();
    } catch (const std::exception& e) {
        // Without this the rows would stay pending in the datasets and could go out with a later
        // ApplyUpdates.
        liste.CancelUpdates();
        param.CancelUpdates();
        MessageDlgErreur(QStringLiteral("Une erreur s'est produite lors de la sauvegarde (vous pouvez envoyer une copie de ce message à la OMBRIX (")
            + AdresseSupportComplement() + QStringLiteral(") :") + TexteErreur(e));
        return false;
    }
    MessageDlgInfo(QStringLiteral("La sauvegarde s'est terminée avec succès"));
    return true;
}

} // namespace

QString AdresseSupportComplement()
{
    return OuvrirRegistre()->value(QStringLiteral("Installation/AdresseSupport"), QStringLiteral("support@ombrix.fr")).toString();
}

QString SauvegarderComplement(TMdBaseFactDev& Module, const QString& Dossier)
{
    // Blank is tested apart because QDir takes an empty path as the current directory, which would
    // pass the existence test.
    if (Dossier.trimmed().isEmpty() || !QDir(Dossier).exists()) {
        MessageDlgErreur(QStringLiteral("Le chemin de la sauvegarde défini dans le paramétrage n'existe pas, abandon de la sauvegarde"));
        return {};
    }
    TDatabase& base = Module.VaDovuzADO;
    TIBBackupThread sauvegarde;
    sauvegarde.BackupFolder = Dossier;
    sauvegarde.DatabasePath = base.Location;
    sauvegarde.UserName = UtilisateurBase();
    sauvegarde.Password = MotDePasseBase();
    sauvegarde.Prefixe = PrefixeSauvegardeComplement;
    // The module's connection stays closed while the thread works; its location was copied above
    // beforehand.
    base.Close();
    sauvegarde.Resume();
    sauvegarde.WaitUntilDone();
    try {
        // Reopened before the result is examined, so the module gets its connection back after a
        // failed backup too.
        base.Open();
    } catch (const std::exception& e) {
        MessageDlgErreur(QStringLiteral("Une erreur s'est produite lors de la sauvegarde : ") + TexteErreur(e));
        return {};
    }
    if (!sauvegarde.Succeeded) {
        MessageDlgErreur(QStringLiteral("Une erreur s'est produite lors de la sauvegarde : ") + sauvegarde.Erreur);
        return {};
    }
    // A backup that was made but could not be recorded also returns an empty name.
    return Enregistrer(Module, Dossier, sauvegarde.BackupFileName) ? sauvegarde.BackupFileName : QString();
}

} // namespace Complement
