/*
 * Asks the same VAT question in two dialogs built on different bases. The first fills in the
 * add-on's confirmation frame and answers through the two actions it inherits; the second builds a
 * plain message box with two buttons. In both, yes ends in accept and no in reject, so a caller
 * can read the answer from the dialog's result whichever one it shows.
 */
#include "FMessageConfValidation.h"

TFrmMessageConfValidation::TFrmMessageConfValidation(QWidget* parent)
    : TFrmMessage_Confirmation_Spe(parent)
{
    setWindowTitle(QStringLiteral("Question ?"));
    lblTitle->setText(QStringLiteral("Question ?"));
    ActSauvegarder->setText(QStringLiteral("OUI"));
    ActAnnuler->setText(QStringLiteral("NON"));
    // The base frame creates these actions and triggers the first one on Enter, but leaves their
    // effect to the derived class: without these two connections neither the menu entries nor
    // Enter would answer the question.
    connect(ActSauvegarder, &QAction::triggered, this, &QDialog::accept);
    connect(ActAnnuler, &QAction::triggered, this, &QDialog::reject);

    QFont titre(QStringLiteral("Segoe UI"), 11);
    titre.setBold(true);
    LblTitreMessage->setFont(titre);
    LblTitreMessage->SetHtml(QStringLiteral("Vous confirmez ?"));

    // A grey rule one pixel high between the title, which ends at 20 + 26 = 46, and the text,
    // which starts at 62. A bare QWidget child paints no background by itself, hence the automatic
    // fill with the palette's window colour.
    auto* ligne = new QWidget(PnlMessage);
    ligne->setObjectName(QStringLiteral("LigneTitre"));
    ligne->setAutoFillBackground(true);
    QPalette palette = ligne->palette();
    palette.setColor(QPalette::Window, QColor(200, 200, 200));
    ligne->setPalette(palette);
    ligne->setGeometry(70, 52, 600, 1);

    // No member is needed: the text is fixed and the panel, as parent, deletes the label.
    auto* LblMessage = new HtmlLabel(PnlMessage);
    LblMessage->setObjectName(QStringLiteral("LblMessage"));
    QFont texte(QStringLiteral("Segoe UI"), 9);
    texte.setBold(true);
    LblMessage->setFont(texte);
    LblMessage->setStyleSheet(QStringLiteral("color: rgb(60,60,60)"));
    LblMessage->setGeometry(70, 62, 600, 140);
    LblMessage->SetHtml(QStringLiteral("La validation de la facture peut avoir un effet sur une déclaration de TVA que vous avez déjà effectuée. "
                                       "Si tel est le cas, le montant de la TVA pour cette opération sera reportée dans la période de TVA courante. "
                                       "<BR><BR>Voulez-vous continuer ?"));
}

TFrmMessageConfValidationPrincipal::TFrmMessageConfValidationPrincipal(QWidget* parent)
    : TBoiteMessage(Programme::Principal, QStringLiteral("Veuillez confirmer"), QSize(545, 187), 55, IconeMessage::Question, true, parent)
{
    // Kept in a member, unlike the label of the other dialog, because Dimensionner has to find it
    // again.
    LblMessage = AjouterLabel(QStringLiteral("LblMessage"), 13, 431, 24);
    LblMessage->SetHtml(QStringLiteral("<B><FONT size=\"13\">Vous confirmez ?</FONT></B><BR><BR>"
                                       " La validation de la facture peut avoir un effet sur une déclaration de TVA que vous avez déjà effectuée. "
                                       "Si tel est le cas, le montant de la TVA pour cette opération sera reportée dans la période de TVA courante. "
                                       "Voulez-vous continuer ?"));
    QPushButton* BtnOui = AjouterBouton(QStringLiteral("BtnOui"), QStringLiteral("Oui"), true);
    QPushButton* BtnNon = AjouterBouton(QStringLiteral("BtnNon"), QStringLiteral("Non"), false);
    // Enter therefore means yes here too, as in the add-on's frame.
    BtnOui->setDefault(true);
    BtnOui->setFocus();
    connect(BtnOui, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnNon, &QPushButton::clicked, this, &QDialog::reject);
}

// Its one label follows the first-line rule of the questions, which gives its fixed text room.
void TFrmMessageConfValidationPrincipal::Dimensionner()
{
    // The text is a constant of the constructor, so it is read back from the label instead of
    // being stored a second time.
    GrandirPremiereLigne(LblMessage, LblMessage->Html());
}
