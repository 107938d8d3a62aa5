/*
 * Asks a question with three possible answers. Since a dialog's result only tells accepted from
 * rejected, each button stores its own number through Repondre, and the caller reads Reponse()
 * after the box has closed.
 */
#include "FMessageInfoAsk_3btn.h"

TFrmMessageInfoAsk_3btn::TFrmMessageInfoAsk_3btn(
    const QString& Ligne1, const QString& Ligne2, const QString& Btn1, const QString& Btn2, QWidget* parent)
    : TBoiteMessage(Programme::Complement, QStringLiteral("Confirmation"), QSize(562, 225), 55, IconeMessage::Question, false, parent)
    , ligne1_(Ligne1)
    , ligne2_(Ligne2)
{
    LblMessage1 = AjouterLabel(QStringLiteral("LblMessage1"), 13, 431, 24);
    LblMessage1->SetHtml(Ligne1);
    LblMessage2 = AjouterLabel(QStringLiteral("LblMessage2"), 42, 431, 24);
    LblMessage2->SetHtml(Ligne2);
    // Only the first two captions can be chosen; an empty one falls back to its default.
    QPushButton* BtnOui = AjouterBouton(QStringLiteral("BtnOui"), Btn1.isEmpty() ? QStringLiteral("Oui") : Btn1, true);
    QPushButton* BtnNon = AjouterBouton(QStringLiteral("BtnNon"), Btn2.isEmpty() ? QStringLiteral("Non") : Btn2, false);
    QPushButton* BtnAnnuler = AjouterBouton(QStringLiteral("BtnAnnuler"), QStringLiteral("Abandonner"), false);
    // Enter answers with the first button and Escape abandons, both closing the box as a click would.
    BtnOui->setDefault(true);
    BtnOui->setFocus();
    connect(BtnOui, &QPushButton::clicked, this, [this] { Repondre(0); });
    connect(BtnNon, &QPushButton::clicked, this, [this] { Repondre(1); });
    connect(BtnAnnuler, &QPushButton::clicked, this, [this] { Repondre(2); });
}

void TFrmMessageInfoAsk_3btn::Dimensionner()
{
    DimensionnerQuestion(LblMessage1, LblMessage2, ligne1_, ligne2_);
}

// The answer is stored before the box closes, so it is there as soon as exec returns. All three
// buttons accept, "Abandonner" included: the dialog's result must not be taken for a yes.
void TFrmMessageInfoAsk_3btn::Repondre(int reponse)
{
    reponse_ = reponse;
    accept();
}
