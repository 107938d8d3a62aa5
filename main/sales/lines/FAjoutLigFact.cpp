/*
 * Puts the shared working line in insert or edit state, runs the dialog with or without VAT
 * modally, and returns whether that dialog posted the line at least once.
 */
#include "FAjoutLigFact.h"

#include "DialoguesDocument.h"
#include "FAjoutLigFact_TVA.h"
#include "MFactures.h"

TFrmAjoutLigFact::TFrmAjoutLigFact(QWidget* parent)
    : TFrmLigneDocument(QStringLiteral("FrmAjoutLigFact"), false, parent)
{
}

bool SaisirLigneDocument(bool Creation)
{
    TClientDataSet& lignes = MdFactures->CdsLigFactAff;
    if (Creation)
        lignes.Append();
    else if (lignes.State() == dsBrowse)
        lignes.Edit();
    if (MdFactures->AssujettiALaDate()) {
        TFrmAjoutLigFact_TVA fiche;
        fiche.exec();
        return fiche.LignesEnregistrees() > 0;
    }
    TFrmAjoutLigFact fiche;
    fiche.exec();
    return fiche.LignesEnregistrees() > 0;
}
