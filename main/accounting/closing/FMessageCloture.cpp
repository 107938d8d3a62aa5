/*
 * Shows the current fiscal year and a warning, then accepts at the next step without changing any
 * data.
 */
#include "FMessageCloture.h"

#include "Globales.h"
#include "HtmlLabel.h"

TFrmMessageCloture::TFrmMessageCloture(QWidget* parent)
    : TPageAssistant(QStringLiteral("FrmMessageCloture"), QStringLiteral("Clôture et FEC"),
        QStringLiteral("<FONT size=\"13\"><B>Clôturer la période et générer le rapport FEC (Fichiers des écritures comptables)</B></FONT>"), false,
        parent)
{
    LblExercice = Texte(QStringLiteral("LblExercice"));
    Avertissement(QStringLiteral("Cette option permet de clôturer les opérations restantes et de clôturer les comptes pour l'exercice en "
                                 "cours<BR>Cette opération est irréversible."));
}

void TFrmMessageCloture::showEvent(QShowEvent* event)
{
    TPageAssistant::showEvent(event);
    // The period is read from the globals at each showing, not in the constructor, so the label
    // follows the year in force at that moment.
    LblExercice->SetHtml(QStringLiteral("Exercice en cours : ") + TextePeriode(DebutExerciceCourant, FinExerciceCourant));
}

void TFrmMessageCloture::Suivant()
{
    accept();
}
