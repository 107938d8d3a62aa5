/*
 * Asks whether a deposit is for goods or for services, and returns the answer as a number. The two
 * radio buttons share a group whose ids are the values returned, and nothing is selected at the
 * start, so the user has to make a choice. The button and the Enter key both go through
 * BtnEnregistrerClick, which refuses to close the dialog without one.
 */
#include "FAideTypeAcptTVA.h"

#include "BoutonVerre.h"
#include "ControlesParNom.h"
#include "DialoguesDocument.h"
#include "HtmlLabel.h"
#include "Messages.h"
#include "UClassesParam.h"
#include "UPaiCom1Fiche.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <memory>

TFrmAideTypeAcptTVA::TFrmAideTypeAcptTVA(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmAideTypeAcptTVA"));
    setWindowTitle(QStringLiteral("Sélectionner le type de l'acompte"));
    LblEntete = Nomme<HtmlLabel>(this, "LblEntete");
    LblEntete->SetHtml(QStringLiteral("<P align=\"center\">Sélectionner <B>la typologie de l'accompte </B></P>"));
    RgSelTypeAcpt = Nomme<QGroupBox>(this, "RgSelTypeAcpt");
    auto* colonnes = new QGridLayout(RgSelTypeAcpt);
    const char* const noms[] = {"RbMarchandises", "RbServices"};
    const QString libelles[] = {QStringLiteral("Vente de marchandises"), QStringLiteral("Prestation de services")};
    for (int i = 0; i < 2; ++i) {
        auto* item = Nomme<QRadioButton>(RgSelTypeAcpt, noms[i]);
        item->setText(libelles[i]);
        // The loop index becomes the id of the button: 0 for goods, 1 for services. Reordering the
        // two arrays would change the meaning of the value callers receive.
        items_.addButton(item, i);
        colonnes->addWidget(item, 0, i);
    }
    BtnEnregistrer = BoutonVerre(
        this, QStringLiteral("BtnEnregistrer"), QStringLiteral("Valider"), RougeRepos, RougeSurvol, QStringLiteral("Enregistrer votre saisie"));
    BtnAnnuler = BoutonVerre(this, QStringLiteral("BtnAnnuler"), QStringLiteral("Annuler"), GrisRepos, GrisSurvol);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(BtnEnregistrer);
    boutons->addWidget(BtnAnnuler);
    auto* page = new QVBoxLayout(this);
    page->addWidget(LblEntete);
    page->addWidget(RgSelTypeAcpt);
    page->addLayout(boutons);
    connect(BtnEnregistrer, &QPushButton::clicked, this, &TFrmAideTypeAcptTVA::BtnEnregistrerClick);
    connect(BtnAnnuler, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmAideTypeAcptTVA::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The setting for the help bubbles is applied at each showing, and skipped when the general
    // settings are not loaded.
    if (ParamGeneraux != nullptr)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
    RgSelTypeAcpt->setFocus(Qt::OtherFocusReason);
}

void TFrmAideTypeAcptTVA::keyPressEvent(QKeyEvent* event)
{
    // Enter is handled here and not passed on, so QDialog does not also press a default button for
    // the same key. Other keys, Escape among them, keep their usual effect.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        BtnEnregistrerClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFrmAideTypeAcptTVA::BtnEnregistrerClick()
{
    // A negative choice means no radio button is checked; the dialog stays open and the focus goes
    // back to the choices.
    if (Choix() < 0) {
        MessageDlgErreur(QStringLiteral("Vous devez sélectionner la typologie de votre acompte"));
        RgSelTypeAcpt->setFocus(Qt::OtherFocusReason);
        return;
    }
    accept();
}

bool SelectTypeAcompte(int& Choix)
{
    const auto fiche = std::make_unique<TFrmAideTypeAcptTVA>();
    // On cancel Choix is left untouched, so callers must test the result before using it. Once
    // accepted, it is 0 or 1, because the check on the button lets no negative value through.
    if (fiche->exec() != QDialog::Accepted)
        return false;
    Choix = fiche->Choix();
    return true;
}
