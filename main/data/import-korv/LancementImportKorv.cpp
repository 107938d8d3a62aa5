/*
 * Asks for the file, opens DbDIVAR on it, asks for consent and hands over to ImporterDonneesKorv,
 * which reads through that open connection. The order matters: a file that cannot be opened fails
 * before the user is asked to give up the current data.
 */
#include "LancementImportKorv.h"

#include "AppSettings.h"
#include "ImportKorv.h"
#include "MBaseFactDev.h"
#include "Messages.h"

#include <QFileDialog>

namespace {

// The Brio file, "divar.gdb" offered in the data folder; empty when the user cancels.
QString FichierBrio(QWidget* Appelant)
{
    QFileDialog dialogue(
        Appelant, QStringLiteral("Sélection de la base de données Brio"), DossierDonnees(), QStringLiteral("Base Brio (*.gdb *.GDB)"));
    dialogue.setObjectName(QStringLiteral("OpenDialogBrio"));
    dialogue.setFileMode(QFileDialog::ExistingFile);
    dialogue.setOption(QFileDialog::DontUseNativeDialog);
    dialogue.selectFile(QStringLiteral("divar.gdb"));
    if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty())
        return {};
    return dialogue.selectedFiles().constFirst();
}

} // namespace

bool ImporterBrioChoisi(QWidget* Appelant)
{
    const QString fichier = FichierBrio(Appelant);
    if (fichier.isEmpty())
        return false;
    TSDataBase& source = MdBaseFactDev->DbDIVAR;
    // An earlier call may have left the connection open on another file, so it is closed before
    // its location changes.
    if (source.Connected())
        source.Close();
    source.Location = fichier;
    source.Open();
    // A refusal leaves here with the source connected and nothing copied.
    if (!MessageDlgInfoAsk(QStringLiteral("Confirmez-vous l'importation de vos données depuis la version BRIO, attention vos données actuelles "
                                          "seront supprimées avant l'import ?"),
            QString()))
        return false;
    if (!ImporterDonneesKorv())
        return false;
    // This only tells the user; ending the program is left to the caller, on the true result.
    MessageDlgInfo(QStringLiteral("Pour finaliser l'import de données, l'application va se fermer et vous devrez la relancer"));
    return true;
}
