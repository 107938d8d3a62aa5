/*
 * Sends the action chosen on a record's documents to the matching window, passing on the calling
 * widget and the owner of the documents.
 */
#include "DocumentsProprietaire.h"

#include "Messages.h"
#include "RegistreFenetres.h"

void AgirSurDocuments(QWidget* Appelant, TActionDocument Action, const TProprietaireDocument& Proprietaire, int Nombre, const QString& Aucun)
{
    switch (Action) {
    case TActionDocument::Numeriser:
        Fenetres::NumeriserDocument(Appelant, Proprietaire);
        break;
    case TActionDocument::Rattacher:
        Fenetres::RattacherDocument(Appelant, Proprietaire);
        break;
    case TActionDocument::Visualiser:
        // Only viewing depends on the count; scanning and attaching go ahead with 0 documents.
        if (Nombre == 0)
            MessageDlgErreur(Aucun);
        else
            Fenetres::VisualiserDocuments(Appelant, Proprietaire);
        break;
    }
}
