/*
 * Builds a modal two-button question and turns the answer into a bool. The short constructor
 * supplies the standard name and text to the general one, which creates the widgets and wires the
 * buttons to accept and reject. Keyboard answers go through the same button clicks, so
 * ConfirmerGenerationTVA only has to test the dialog's result.
 */
#include "FMessageConfTVA.h"

#include "BoutonVerre.h"
#include "HtmlLabel.h"
#include "OutilsDonnees.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

using donnees::S;

TFrmMessageConfTVA::TFrmMessageConfTVA(QWidget* parent)
    : TFrmMessageConfTVA(parent, QStringLiteral("FrmMessageConfTVA"),
        S("<FONT size=\"13\"><B>Vous avez terminé ?</B></FONT><BR><BR> Si vous cliquez sur le bouton \"Suivant\", cela aura pour "
          "effet de générer votre déclaration pour la période et validera les opérations correspondantes. Toute modification "
          "apportée ultérieurement à une opération déjà prise en compte dans une déclaration de TVA aura pour effet de faire "
          "apparaître l'opération dans le rapport d'ajustement de la TVA."))
{
}

TFrmMessageConfTVA::TFrmMessageConfTVA(QWidget* parent, const QString& Nom, const QString& Message)
    : QDialog(parent)
{
    setObjectName(Nom);
    setWindowTitle(QStringLiteral("Confirmation"));
    setFixedSize(520, 210);
    auto* disposition = new QVBoxLayout(this);
    auto* message = new QHBoxLayout;
    ImgTdbInactif = new QLabel(this);
    ImgTdbInactif->setObjectName(QStringLiteral("ImgTdbInactif"));
    ImgTdbInactif->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(48, 48));
    ImgTdbInactif->setAlignment(Qt::AlignTop);
    message->addWidget(ImgTdbInactif);
    LblMessage1 = new HtmlLabel(this);
    LblMessage1->setObjectName(QStringLiteral("LblMessage1"));
    LblMessage1->SetHtml(Message);
    message->addWidget(LblMessage1, 1);
    disposition->addLayout(message, 1);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    BtnOui = BoutonVerre(this, QStringLiteral("BtnOui"), QStringLiteral("Suivant"), RougeRepos, RougeSurvol);
    BtnAnnuler = BoutonVerre(this, QStringLiteral("BtnAnnuler"), QStringLiteral("Annuler"), GrisRepos, GrisSurvol);
    for (QPushButton* bouton : {BtnOui, BtnAnnuler}) {
        // With autoDefault on, Enter pressed while Annuler has focus would click Annuler. With it
        // off, the key reaches the dialog's keyPressEvent, which answers Suivant whichever button
        // has focus.
        bouton->setAutoDefault(false);
        boutons->addWidget(bouton);
    }
    disposition->addLayout(boutons);
    connect(BtnOui, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnAnnuler, &QPushButton::clicked, this, &QDialog::reject);
}

// Return, Enter and Escape are handled here and not passed on to QDialog; other keys keep its
// default handling. Using click() keeps each key on the same path as the mouse, including anything
// else connected to the button.
void TFrmMessageConfTVA::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        BtnAnnuler->click();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        BtnOui->click();
        break;
    default:
        QDialog::keyPressEvent(event);
    }
}

bool ConfirmerGenerationTVA(QWidget* Proprietaire)
{
    TFrmMessageConfTVA dialogue(Proprietaire);
    return dialogue.exec() == QDialog::Accepted;
}
