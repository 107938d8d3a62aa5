/*
 * Asks for the title of a follow-up report and refuses a blank one. SaisirTitreRapport runs the
 * dialog modally; BtnValiderClick checks the text and accepts only when it holds something other
 * than spaces, and only then does the caller's string change.
 */
#include "FNomRapport.h"

#include "BoutonVerre.h"
#include "Messages.h"
#include "UClassesParam.h"
#include "UPaiCom1Fiche.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TFrmNomRapport::TFrmNomRapport(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmNomRapport"));
    setWindowTitle(QStringLiteral("Saisir le titre du rapport"));
    EdTitreRapport = new QLineEdit(this);
    EdTitreRapport->setObjectName(QStringLiteral("EdTitreRapport"));
    // The field stops at 20 characters, exactly the length of the title suggested in the
    // placeholder.
    EdTitreRapport->setMaxLength(20);
    EdTitreRapport->setPlaceholderText(QStringLiteral("ex : Rapport d'assistance"));
    BtnValider = BoutonVerre(
        this, QStringLiteral("BtnValider"), QStringLiteral("Valider"), RougeRepos, RougeSurvol, QStringLiteral("Valider le nom du rapport"));
    // As the default button it also receives Return typed in the field, so the keyboard passes
    // through the same check as the mouse.
    BtnValider->setDefault(true);
    connect(BtnValider, &QPushButton::clicked, this, &TFrmNomRapport::BtnValiderClick);
    auto* ligne = new QHBoxLayout(this);
    ligne->addWidget(new QLabel(QStringLiteral("Titre du rapport"), this));
    ligne->addWidget(EdTitreRapport, 1);
    ligne->addWidget(BtnValider);
}

void TFrmNomRapport::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    AfficherHint(this, ParamGeneraux->WAppBulleAide());
    // Emptied at each showing, so a title typed earlier does not come back.
    EdTitreRapport->clear();
    EdTitreRapport->setFocus(Qt::OtherFocusReason);
}

void TFrmNomRapport::BtnValiderClick()
{
    // The test ignores surrounding spaces: three spaces are refused. On refusal the dialog stays
    // open with the cursor back in the field.
    if (EdTitreRapport->text().trimmed().isEmpty()) {
        MessageDlgErreur(QStringLiteral("Le titre du rapport est <B> obigatoire </B>, veuillez vérifier votre saisie"));
        EdTitreRapport->setFocus(Qt::OtherFocusReason);
        return;
    }
    accept();
}

bool SaisirTitreRapport(QString& Titre)
{
    TFrmNomRapport dialogue;
    if (dialogue.exec() != QDialog::Accepted)
        return false;
    // Taken as typed, so spaces around the title are kept, unlike in the check.
    Titre = dialogue.EdTitreRapport->text();
    return true;
}
