/*
 * Prepares a sales document and previews it; the PDF route is chosen once, when the window is
 * built, and serves each click on the PDF button.
 */
#include "FEdition.h"

#include "ExportEdition.h"
#include "Globales.h"
#include "UClasses.h"

#include <QPushButton>

TFrmEdition::TFrmEdition(const TQuickRep& Rapport, QWidget* parent)
    : TFrmApercu(QStringLiteral("FrmEdition"), Rapport, parent)
    , choix_(ChoisirPDFVente(TypeDFCourant, Rapport))
{
    BtnPdf->setEnabled(choix_.Possible());
}

void TFrmEdition::BtnPDFClick()
{
    ExporterPDFVente(choix_, Rapport);
}

bool Previsualiser(TQuickRep& Report)
{
    {
        // The inner block destroys the wait object before the modal preview opens.
        const TAttente attente(QStringLiteral("Génération du document..."));
        PreparerAvecTotal(Report);
    }
    TFrmEdition fenetre(Report);
    fenetre.Montrer();
    return true;
}
