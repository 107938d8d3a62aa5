/*
 * Shows the period chosen on page 1 for a last confirmation, then has the module validate it,
 * dated today. Page 1 and the module are held by reference and must outlive this page.
 */
#include "FMessageValider_2.h"

#include "FMessageValider.h"
#include "Horloge.h"
#include "HtmlLabel.h"
#include "MCloture.h"
#include "Messages.h"
#include "UStdCom1Fiche.h"

TFrmMessageValider_2::TFrmMessageValider_2(const TFrmMessageValider& Page1, TMdCloture& Module, QWidget* parent)
    : TPageAssistant(QStringLiteral("FrmMessageValider_2"), QStringLiteral("Valider la période"),
        QStringLiteral("<FONT size=\"13\"><B>Êtes-vous certain(e) de vouloir valider vos opérations ?</B></FONT>"), true, parent)
    , page1_(Page1)
    , module_(Module)
{
    LblPeriode = Texte(QStringLiteral("LblPeriode"));
    Avertissement(QStringLiteral(
        "Continuez uniquement si vous êtes certain(e) de vouloir valider la période sélectionnée.<BR>Cette opération est irréversible."));
}

void TFrmMessageValider_2::showEvent(QShowEvent* event)
{
    TPageAssistant::showEvent(event);
    // Read at each showing, not in the constructor: after "Précédent" the user may have changed
    // the end on page 1.
    LblPeriode->SetHtml(QStringLiteral("Période à valider  : ") + TextePeriode(page1_.DateDebut(), page1_.DateFin()));
}

void TFrmMessageValider_2::Suivant()
{
    ExecuterCommande([this] {
        // ValiderPeriode has already shown its error box, so the page simply stays open.
        if (!module_.ValiderPeriode(page1_.DateDebut(), page1_.DateFin(), Aujourdhui()))
            return;
        MessageDlgInfo(QStringLiteral("Vos opérations sont validées"));
        accept();
    });
}
