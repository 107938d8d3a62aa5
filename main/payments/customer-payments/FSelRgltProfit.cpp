/*
 * Asks the user what to do with a payment that does not match the ticked documents. A common base
 * dialog shows an HTML text and three buttons, and keeps the index of the one clicked; the two
 * derived dialogs only supply their texts and their first two buttons. The free functions run one
 * dialog and return that index, on which the data module bases its decision, so the order of the
 * buttons is part of the contract.
 */
#include "FSelRgltProfit.h"

#include "BoutonVerre.h"
#include "OutilsDonnees.h"
#include "TailleEcran.h"
#include "UClassesParam.h"
#include "UPaiCom1Fiche.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

using donnees::S;

namespace {

// The button names are shown in the text as bold blue words. The text goes into the HTML
// unescaped, so it must not hold markup of its own.
QString Bouton(const char* Texte)
{
    return QStringLiteral("<b><font color=\"blue\">") + S(Texte) + QStringLiteral("</font></b>");
}

// "ATTENTION", the situation, the two choices of the list, the third one after it and the
// reminder that the choice is final.
QString Texte(const char* Situation, const char* Choix, const char* BoutonChoix, const char* Dernier, const char* BoutonDernier)
{
    return QStringLiteral("<p><b><font color=\"red\">ATTENTION</font></b>") + S(Situation) + QStringLiteral("</p><ul><li>")
        + S(" Corriger le montant en cliquant sur le bouton ") + Bouton("[CORRIGER]") + QStringLiteral("</li><li>") + S(Choix) + Bouton(BoutonChoix)
        + QStringLiteral("</li></ul><p>") + S(Dernier) + Bouton(BoutonDernier) + QStringLiteral("</p><p><small><i>")
        + S("Le fait de générer un profit ou de conserver la saisie valide définitivement l'écriture ") + QStringLiteral("</i></small></p>");
}

// Rouge picks the red pair of colours for the two choices that save the entry, and grey for the
// one that goes back to it.
QPushButton* Creer(QWidget* parent, const TFrmConfirmationEcart::TBouton& B, bool Rouge)
{
    QPushButton* b
        = BoutonVerre(parent, QString::fromLatin1(B.Nom), S(B.Texte), Rouge ? RougeRepos : GrisRepos, Rouge ? RougeSurvol : GrisSurvol, S(B.Bulle));
    b->setAutoDefault(false);
    return b;
}

} // namespace

// Premier answers 0, Second answers 1 and the correction button, which is the same in both
// dialogs, answers 2. The button descriptions are read only during construction.
TFrmConfirmationEcart::TFrmConfirmationEcart(const QString& Nom, const QString& Texte, const TBouton& Premier, const TBouton& Second, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(Nom);
    setWindowTitle(QStringLiteral("Confirmation"));
    RichText = new QTextBrowser(this);
    RichText->setObjectName(QStringLiteral("RichText"));
    RichText->setHtml(Texte);
    BtnPremier = Creer(this, Premier, true);
    BtnSecond = Creer(this, Second, true);
    BtnCorriger = Creer(this, {"BtnCorriger", "Corriger", "Cliquer sur ce bouton pour corriger la saisie"}, false);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    // The position in this list is the value returned to the caller and must stay equal to the
    // constant Corriger for the last button. Moving a button here would change the meaning of the
    // answer without any compile error.
    int index = 0;
    for (QPushButton* b : {BtnPremier, BtnSecond, BtnCorriger}) {
        boutons->addWidget(b);
        // The index is captured by value, so each button keeps its own number while the loop goes
        // on. Closing the dialog another way leaves choix_ at its initial Corriger.
        connect(b, &QPushButton::clicked, this, [this, index] {
            choix_ = index;
            accept();
        });
        ++index;
    }
    auto* page = new QVBoxLayout(this);
    page->addWidget(RichText, 1);
    page->addLayout(boutons);
    TaillerFenetre(*this, {560, 300});
    AfficherHint(this, ParamGeneraux && ParamGeneraux->WAppBulleAide());
}

// For a typed amount above the total, for example 1000 typed for 900 ticked: 0 books the 100 as a
// profit, 1 keeps it for later.
TFrmSelRgltProfit::TFrmSelRgltProfit(QWidget* parent)
    : TFrmConfirmationEcart(QStringLiteral("FrmSelRgltProfit"),
        Texte(", le montant saisi est supérieur au montant restant à régler, vous pouvez soit :",
            " Générer un paiement avec profit en cliquant sur le bouton ", "[PROFIT]", " Conserver ce montant pour une affectation ultérieure ",
            "[CONSERVER]"),
        {"BtnProfit", "Profit", "Cliquer sur ce bouton pour générer un profit"},
        {"BtnConserver", "Conserver", "Cliquez sur ce bouton pour générer une remise globale sur la facture"}, parent)
{
}

// For a typed amount below the total, for example 800 typed for 1000 ticked: 0 asks for a part
// payment, 1 settles the documents and books the missing 200.
TFrmSelRgltImutation::TFrmSelRgltImutation(QWidget* parent)
    : TFrmConfirmationEcart(QStringLiteral("FrmSelRgltImutation"),
        Texte(", le montant saisi est inférieur au montant restant à régler, vous pouvez soit :",
            " Générer un paiement partiel en cliquant sur le bouton ", "[PAIEMENT PARTIEL]",
            "Solder les factures (pertes & profits) en cliquant sur le bouton ", "[SOLDER LES FACTURES]"),
        {"BtnPaiementPartiel", "Paiement partiel", "Cliquer sur ce bouton pour générer un paiement partiel"},
        {"BtnSolder", "Solder les factures", "Cliquez sur ce bouton pour générer une remise globale sur la facture"}, parent)
{
}

int ChoixEcartExcedent(QWidget* parent)
{
    // The result of exec is not needed: the index already says Corriger when no button was
    // clicked.
    TFrmSelRgltProfit fiche(parent);
    fiche.exec();
    return fiche.Choix();
}

int ChoixEcartInsuffisant(QWidget* parent)
{
    TFrmSelRgltImutation fiche(parent);
    fiche.exec();
    return fiche.Choix();
}
