/*
 * Ties the period window to the receipts book: Editer hands EditerLivre the function that opens
 * the lines, the message for an empty book, the preview code and the layout's report.
 */
#include "FSelectionDate.h"

#include "FERecette.h"

TFrmSelectionDate::TFrmSelectionDate(QWidget* parent)
    : TFrmSelectionLivre(
        QStringLiteral("FrmSelectionDate"), QStringLiteral("Sélection de la période de visualisation <B>du livre des recettes</B>"), parent)
{
}

void TFrmSelectionDate::Editer(const TSelectionLivre& Selection)
{
    EditerLivre(
        Selection, OuvrirLivreRecettes, QStringLiteral("Aucune recette pour la période définie"), QStringLiteral("R"), &TFrmERecette::QrRecette);
}

void AfficherSelectionLivreRecettes(QWidget* parent)
{
    (new TFrmSelectionDate(parent))->exec();
}
