// The main window's commands that check their own conditions and act without a screen of their
// own: the change of fiscal year, the customers' mailing, the background picture, the help icon,
// the purge of the data and the tax attestations' settings question.

#include "FPrincipale.h"

#include "AppSettings.h"
#include "ClientMail.h"
#include "DeclarationModule.h"
#include "FAttenteValidation.h"
#include "Globales.h"
#include "MBaseFactDev.h"
#include "Messages.h"
#include "OutilsDonnees.h"
#include "SelectionExercice.h"
#include "ServicesPrincipale.h"
#include "TransactionGuard.h"
#include "UClasses.h"
#include "UClassesPDF.h"
#include "UClassesParam.h"

#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QScreen>

using namespace donnees;

namespace {

// Registers seven named commands for the main window and carries them out. Each tests its own
// conditions and tells the user by a message box when it cannot go on. The change of fiscal year
// works on four shared globals, the id, the two dates and the closed flag, that the dashboard also
// relies on. The picture commands share one file in the data folder, and the purge ends in
// OuvertureExercice, as a confirmed change of year does.
const QString ImageFond = QStringLiteral("logo_FD.jpg");
const QString CopieImageFond = QStringLiteral("logo_FD.tmp");

} // namespace

void TFrmPrincipale::DefinirCommandesPropres()
{
    // The string is the key under which a command is run, as ImgAideClick does for the manual. The
    // lambdas capture the window itself, so they are valid only as long as it lives.
    DefinirCommande(QStringLiteral("Changementdexercice1Click"), [this] { Changementdexercice1Click(); });
    DefinirCommande(QStringLiteral("Envoimailingclient1Click"), [this] { Envoimailingclient1Click(); });
    DefinirCommande(QStringLiteral("Image1Click"), [this] { Image1Click(); });
    DefinirCommande(QStringLiteral("Supprimerlimagedefond1Click"), [this] { Supprimerlimagedefond1Click(); });
    DefinirCommande(QStringLiteral("ImgAideClick"), [this] { ImgAideClick(); });
    DefinirCommande(QStringLiteral("Purgerlesdonnesdevisfacturesetc1Click"), [this] { Purgerlesdonnesdevisfacturesetc1Click(); });
    DefinirCommande(QStringLiteral("Attestationsfiscales1Click"), [this] { Attestationsfiscales1Click(); });
}

// The number of years decides the path: none clears the current id, a single one is loaded without
// asking, several open the selection, which is handed the four globals. The title is redrawn on
// every path, including a cancelled selection.
void TFrmPrincipale::Changementdexercice1Click()
{
    TSQuery& exercices = MdBaseFactDev->QrExercice;
    Rouvrir(exercices);
    exercices.First();
    if (exercices.IsEmpty()) {
        MessageDlgErreur(QStringLiteral("Aucun exercice ouvert - <B>veuillez créer un exercice comptable</B>"));
        // Zero means that no year is current: MajSeuilsCA tests for it before it uses the dates.
        // Only the id is reset here, so test the id, not the dates.
        IdExerciceCourant = 0;
    } else if (exercices.RecordCount() == 1) {
        MessageDlgInfo(QStringLiteral("Un seul exercice en cours, aucun changement d'exercice n'a été pris en compte."));
        IdExerciceCourant = Champ(exercices, "ID").AsInteger();
        DebutExerciceCourant = Champ(exercices, "DT_DEB_EX").AsDateTime().date();
        FinExerciceCourant = Champ(exercices, "DT_FIN_EX").AsDateTime().date();
        ExerciceCourantCloture = Champ(exercices, "EX_CLOTURE").AsString() == oui;
    } else if (SelectionExercice(IdExerciceCourant, DebutExerciceCourant, FinExerciceCourant, ExerciceCourantCloture)) {
        MessageDlgInfo(QStringLiteral("Le changement d'exercice a été pris en compte"));
        OuvertureExercice();
    }
    AfficherTitreExercice();
}

// Collects the addresses of every customer's contacts, then sends one message to all of them.
// Blank addresses are dropped; an address held by two contacts is kept twice.
void TFrmPrincipale::Envoimailingclient1Click()
{
    const TSablier sablier;
    TMdBaseFactDev& base = *MdBaseFactDev;
    QStringList adresses;
    Rouvrir(base.TblClient);
    for (base.TblClient.First(); !base.TblClient.Eof(); base.TblClient.Next()) {
        // The contacts are reopened for each customer with its code as parameter, and closed again
        // before the next customer is read.
        Rouvrir(base.TblContactCli, {{"CLI_CODE", Champ(base.TblClient, "CLI_CODE").AsString()}});
        for (base.TblContactCli.First(); !base.TblContactCli.Eof(); base.TblContactCli.Next())
            if (const QString mail = Champ(base.TblContactCli, "CLI_MAIL").AsString().trimmed(); !mail.isEmpty())
                adresses << mail;
        base.TblContactCli.Close();
    }
    base.TblClient.Close();
    // Both tables are closed by now, so the early returns below leave neither of them open.
    if (adresses.isEmpty()) {
        MessageDlgErreur(QStringLiteral("Aucun destinataire trouvé"));
        return;
    }
    if (Entreprise->WEntMail().trimmed().isEmpty()) {
        MessageDlgErreur(
            QStringLiteral("Vous devez paramétrer votre adresse courriel dans le paramétrage de l'application afin de pouvoir envoyer des mailings"));
        return;
    }
    // Every customer in blind copy: none reads the others' addresses.
    EnvoyerMailMAPI(QStringLiteral("Mailing client"), QString(), Entreprise->WEntRaisoc(), Entreprise->WEntMail(), QString(),
        adresses.join(QLatin1Char(';')), {}, ClasseDestinataireCopieCachee);
}

// Replaces the background picture, keeping the former one aside until the new file has proved
// loadable.
void TFrmPrincipale::Image1Click()
{
    QFileDialog dialogue(this, QStringLiteral("Sélectionner votre image de fond d'écran"));
    dialogue.setObjectName(QStringLiteral("OpenPictureDialog"));
    dialogue.setFileMode(QFileDialog::ExistingFile);
    dialogue.setNameFilter(QStringLiteral("Images (*.jpg *.jpeg *.png *.bmp)"));
    if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty())
        return;
    // The choice is decoded before any file is touched, so an unreadable picture leaves the
    // current background as it was.
    QImageReader lecteur(dialogue.selectedFiles().constFirst());
    const QImage image = lecteur.read();
    if (image.isNull()) {
        MessageDlgErreur(QStringLiteral("Impossible de lire l'image choisie"));
        return;
    }
    const QString chemin = DossierDonnees() + ImageFond;
    const QString copie = DossierDonnees() + CopieImageFond;
    // Only the copy this run takes may come back: an older one is no picture of the user's now.
    QFile::remove(copie);
    // False when there was no former picture or when it could not be copied; nothing is then
    // brought back. QFile::copy refuses an existing target, which is another reason for the
    // removal above.
    const bool copiee = QFile::exists(chemin) && QFile::copy(chemin, copie);
    // Written as JPEG whatever the chosen format, since the name is fixed: a PNG also ends up as
    // logo_FD.jpg.
    image.save(chemin, "JPG");
    const QSize ecran = screen() != nullptr ? screen()->size() : QGuiApplication::primaryScreen()->size();
    if (!ChargerLogo(chemin, ecran.width(), ecran.height()) && QFile::exists(chemin)) {
        // The refused file has to go first, because QFile::rename does not overwrite an existing
        // one.
        QFile::remove(chemin);
        if (copiee)
            QFile::rename(copie, chemin);
    }
    // After a rename there is nothing left under this name and the call does nothing; otherwise it
    // drops the spare copy.
    QFile::remove(copie);
    AfficherImageFond();
}

void TFrmPrincipale::Supprimerlimagedefond1Click()
{
    if (!MessageDlgInfoAsk(QStringLiteral("Confirmez-vous la suppression du logo de fond d'écran ?")))
        return;
    QFile::remove(DossierDonnees() + ImageFond);
    AdvPictureFD->setVisible(false);
}

// The two answers serve as a choice, not as a consent: yes shows the support address, no runs the
// manual's command by its name.
void TFrmPrincipale::ImgAideClick()
{
    if (MessageDlgInfoAsk(
            QStringLiteral("Cliquez sur \"Oui\" pour envoyer une demande d'assistance, sur \"Non\" pour accéder au manuel utilisateur")))
        MessageDlgInfo(QStringLiteral("Pour toute demande de support, envoyez un mail à ") + MailSupport()
            + QStringLiteral(" en décrivant précisant votre problème"));
    else
        ExecuterCommande(QStringLiteral("ManuelBrenvoZozuvOridurud1Click"));
}

void TFrmPrincipale::Purgerlesdonnesdevisfacturesetc1Click()
{
    if (!MessageDlgInfoAsk(
            QStringLiteral("Etes-vous certain de vouloir supprimer toutes les données ?"), QStringLiteral("Cette opération est irréversible")))
        return;
    TFrmAttenteValidation attente;
    attente.LblAttente->setText(QStringLiteral("Purge des données en cours...."));
    attente.show();
    // Paints the waiting window at once: the procedure below holds this thread, so a paint event
    // left in the queue would come too late.
    attente.repaint();
    const TSablier sablier;
    {
        // All of it goes, or nothing: a row that cannot be deleted keeps every other one.
        TTransactionGuard garde(MdBaseFactDev->VaDovuzADO);
        ExecuterProcedure(MdBaseFactDev->SpPurgeData, {});
        garde.Commit();
    }
    // Runs after the inner block, when the transaction is over, so the year is opened again on the
    // purged data.
    OuvertureExercice();
    MessageDlgInfo(QStringLiteral("La purge des données a été réalisée avec succès !!"));
}

// Either of the two flags is enough to get the waiting message; with neither, the user is offered
// the settings screen instead.
void TFrmPrincipale::Attestationsfiscales1Click()
{
    if (Entreprise->WSpAgrSimple() || Entreprise->WSpAgrQualite()) {
        MessageDlgInfo(QStringLiteral("Bientôt disponible"));
        return;
    }
    if (MessageDlgInfoAsk(QStringLiteral("Vous devez paramétrer les Services à la personne pour accéder à l'édition des attestations fiscales"),
            QStringLiteral("Voulez effectuer le paramétrage ?")))
        OuvrirParametrage(9);
}
