/*
 * Supplies the wording of the confirmation asked before a deposit is declared, and runs it as a
 * modal question.
 */
#include "FMessageConfTVA_ACPT.h"

#include "OutilsDonnees.h"

using donnees::S;

TFrmMessageConfTVA_ACPT::TFrmMessageConfTVA_ACPT(QWidget* parent)
    : TFrmMessageConfTVA(parent, QStringLiteral("FrmMessageConfTVA_ACPT"),
        S("<FONT size=\"13\"><B>Vous avez terminé ?</B></FONT><BR><BR> Si vous cliquez sur le bouton \"Suivant\", cela aura pour effet de "
          "générer votre déclaration d'acompte de TVA pour la période et validera les opérations correspondantes."))
{
}

// The dialog lives for this call only; any result but Accepted counts as a refusal.
bool ConfirmerDeclarationAcompte(QWidget* Proprietaire)
{
    TFrmMessageConfTVA_ACPT dialogue(Proprietaire);
    return dialogue.exec() == QDialog::Accepted;
}
