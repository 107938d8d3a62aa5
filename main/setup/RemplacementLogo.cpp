#include "RemplacementLogo.h"

#include "Messages.h"
#include "ServicesPrincipale.h"

#include <QFile>
#include <QFileDialog>
#include <QImage>

bool RemplacerLogo(const QString& Source, const QString& Logo, int LargeurMax, int HauteurMax)
{
    QString precedent = Logo;
    precedent.replace(precedent.size() - 4, 4, QStringLiteral(".tmp"));
    QFile::remove(precedent);
    const bool copie = QFile::exists(Logo) && QFile::copy(Logo, precedent);
    const QImage image(Source);
    QFile::remove(Logo);
    if (!image.isNull() && image.save(Logo, "JPG") && ChargerLogo(Logo, LargeurMax, HauteurMax)) {
        QFile::remove(precedent);
        return true;
    }
    QFile::remove(Logo);
    if (copie)
        QFile::rename(precedent, Logo);
    return false;
}

QString ChoisirImageLogo(QWidget* Parent)
{
    QFileDialog dialogue(Parent, QString(), QString(), QStringLiteral("All (*.jpg *.jpeg);;JPEG Image File (*.jpg);;JPEG Image File (*.jpeg)"));
    dialogue.setObjectName(QStringLiteral("OpenPictureDialog"));
    dialogue.setFileMode(QFileDialog::ExistingFile);
    dialogue.setOption(QFileDialog::DontUseNativeDialog);
    if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty())
        return {};
    return dialogue.selectedFiles().constFirst();
}

bool SourceLogoDisponible(const QString& Source)
{
    if (Source.isEmpty()) {
        MessageDlgErreur(
            QStringLiteral("Vous ne pouvez appliquer la modification qu'une fois le logo chargé une première fois. Cliquez sur le bouton "
                           "\"Charger\" pour intégrer votre logo à l'application"));
        return false;
    }
    if (!QFile::exists(Source)) {
        MessageDlgErreur(QStringLiteral("Fichier ") + Source + QStringLiteral(" non trouvé"));
        return false;
    }
    return true;
}
