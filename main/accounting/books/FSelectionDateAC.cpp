/*
 * Ties the period window to the purchases register: Editer gives EditerLivre the opener of the
 * expenses, the text shown when there are none, the preview code and the report member.
 */
#include "FSelectionDateAC.h"

#include "FEAchat.h"

TFrmSelectionDateAC::TFrmSelectionDateAC(QWidget* parent)
    : TFrmSelectionLivre(
        QStringLiteral("FrmSelectionDateAC"), QStringLiteral("Sélection de la période de visualisation <B>du livre des achats</B>"), parent)
{
}

void TFrmSelectionDateAC::Editer(const TSelectionLivre& Selection)
{
    EditerLivre(
        Selection, OuvrirLivreAchats, QStringLiteral("Aucun achat réalisé sur la période définie"), QStringLiteral("A"), &TFrmEAchat::QrAchats);
}

void AfficherSelectionLivreAchats(QWidget* parent)
{
    (new TFrmSelectionDateAC(parent))->exec();
}
