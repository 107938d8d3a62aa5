/*
 * Runs a modal dialog that accepts one existing file, listing *.pdf from the starting folder; a
 * cancelled dialog and an empty selection both give an empty string.
 */
#include "DialogueFichierPDF.h"

#include <QFileDialog>
#include <QStringList>

QString SelectionnerFichierPDF(const QString& Titre, const QString& Dossier)
{
    QFileDialog dialogue(nullptr, Titre, Dossier, QStringLiteral("Fichiers PDF (*.pdf)"));
    dialogue.setFileMode(QFileDialog::ExistingFile);
    dialogue.setAcceptMode(QFileDialog::AcceptOpen);
    if (dialogue.exec() != QDialog::Accepted)
        return QString();
    const QStringList choisis = dialogue.selectedFiles();
    return choisis.isEmpty() ? QString() : choisis.first();
}
