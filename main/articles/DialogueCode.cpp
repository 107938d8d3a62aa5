/*
 * Builds the common frame of the one-edit dialogs and leaves the rest to the derived class. That
 * class lays out its rows in Champs, adds its buttons to Boutons and implements Valider, which
 * calls Refuser to turn an entry down.
 */
#include "DialogueCode.h"

#include "HtmlLabel.h"
#include "Messages.h"
#include "UClassesParam.h"
#include "UPaiCom1.h"
#include "UPaiCom1Fiche.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

TDialogueCode::TDialogueCode(const QString& Nom, const QString& Titre, const QString& Entete, const QString& NomEdit, int Longueur, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(Nom);
    setWindowTitle(Titre);
    LblEntete = new HtmlLabel(this);
    LblEntete->setObjectName(QStringLiteral("LblEntete"));
    LblEntete->SetHtml(Entete);
    // The edit belongs to the dialog but sits in no layout yet: the derived class has to place it
    // in Champs.
    Saisie = new QLineEdit(this);
    Saisie->setObjectName(NomEdit);
    Saisie->setMaxLength(Longueur);
    Champs = new QFormLayout;
    Boutons = new QHBoxLayout;
    Boutons->addStretch();
    auto* page = new QVBoxLayout(this);
    page->addWidget(LblEntete);
    page->addLayout(Champs);
    page->addLayout(Boutons);
}

void TDialogueCode::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (ParamGeneraux)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
    Saisie->setFocus(Qt::OtherFocusReason);
}

void TDialogueCode::keyPressEvent(QKeyEvent* event)
{
    // The base class is not called here, as QDialog would answer Enter by clicking its default
    // button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Valider();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TDialogueCode::Refuser(const QString& Message)
{
    MessageDlgErreur(Message);
    Saisie->setFocus(Qt::OtherFocusReason);
}
