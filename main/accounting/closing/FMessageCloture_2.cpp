/*
 * Shows the year about to be closed and, at the next step, has the module close it. The period
 * shown and the one closed come from the same globals, which must not change while the page is
 * open.
 */
#include "FMessageCloture_2.h"

#include "Globales.h"
#include "Horloge.h"
#include "HtmlLabel.h"
#include "MCloture.h"
#include "Messages.h"
#include "UStdCom1Fiche.h"

TFrmMessageCloture_2::TFrmMessageCloture_2(TMdCloture& Module, QWidget* parent)
    : TPageAssistant(QStringLiteral("FrmMessageCloture_2"), QStringLiteral("Cloturer vos comptes"),
        QStringLiteral("<FONT size=\"13\"><B>Êtes-vous certain(e) de vouloir clôturer vos comptes ?</B></FONT>"), true, parent)
    , module_(Module)
{
    LblPeriode = Texte(QStringLiteral("LblPeriode"));
    Avertissement(QStringLiteral("Continuez uniquement si vous êtes certain(e) de vouloir clôturer vos comptes pour l'exercice en cours.<BR>Cette "
                                 "opération est irréversible."));
}

void TFrmMessageCloture_2::showEvent(QShowEvent* event)
{
    TPageAssistant::showEvent(event);
    LblPeriode->SetHtml(
        QStringLiteral("L'exercice du ") + TextePeriode(DebutExerciceCourant, FinExerciceCourant) + QStringLiteral(" va être cloturé"));
}

void TFrmMessageCloture_2::Suivant()
{
    ExecuterCommande([this] {
        // A false result returns before accept(), so the wizard does not end as accepted and
        // CloturerExercice neither marks the year closed nor goes on to the FEC.
        if (!module_.Cloturer(IdExerciceCourant, DebutExerciceCourant, FinExerciceCourant, Aujourdhui()))
            return;
        // Only a company liable to VAT has a FEC file to write.
        MessageDlgInfo(EntrepriseAssujettie()
                ? QStringLiteral("Votre exercice a été clôturé, vous allez être redirigé vers la génération du fichier FEC")
                : QStringLiteral("Votre exercice a été clôturé"));
        accept();
    });
}
