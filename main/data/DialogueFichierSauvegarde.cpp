#include "DialogueFichierSauvegarde.h"

#include <QFileDialog>
#include <QStringList>

QString SelectionnerFichierSauvegarde(QWidget* Parent)
{
    QFileDialog dialogue(Parent, QStringLiteral("Sélection du fichier à restaurer"), QString(), QStringLiteral("FBK (*.FBK)"));
    dialogue.setObjectName(QStringLiteral("JvOpenDialog2"));
    // Qt's own dialog: a system one would not take the caption of its validate button.
    dialogue.setOption(QFileDialog::DontUseNativeDialog);
    dialogue.setFileMode(QFileDialog::ExistingFile);
    dialogue.setAcceptMode(QFileDialog::AcceptOpen);
    dialogue.setLabelText(QFileDialog::Accept, QStringLiteral("Restaurer"));
    if (dialogue.exec() != QDialog::Accepted)
        return QString();
    const QStringList choisis = dialogue.selectedFiles();
    return choisis.isEmpty() ? QString() : choisis.first();
}
