/*
 * Shows a modal dialog that asks how to print, and returns the answers through reference
 * parameters. The three public functions share Choisir, which creates the dialog, hides the boxes
 * its variant does not offer and copies the answers once the user has accepted. The constructor
 * builds the widgets and resets the current printer, then showEvent loads the user's defaults. The
 * printer picked is not returned: it stays selected in the shared current printer.
 */
#include "FImpAper.h"

#include "BoutonVerre.h"
#include "ImprimanteCourante.h"
#include "Legende.h"
#include "UClassesParam.h"
#include "UPaiCom1Fiche.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <memory>

namespace {

// The box belongs to its Qt parent, so the caller must not delete it.
QCheckBox* Case(QWidget* parent, const char* nom, const char* texte)
{
    auto* c = new QCheckBox(parent);
    DefinirLegende(c, QString::fromUtf8(texte));
    c->setObjectName(QLatin1String(nom));
    return c;
}

// Enter and Escape belong to the dialog, whichever button has the focus.
void SansBoutonParDefaut(QPushButton* bouton)
{
    // A push button in a QDialog is auto-default unless told otherwise, and Enter would then click
    // the focused one, even "Annuler". With both flags off the key reaches
    // TFrmImpAper::keyPressEvent.
    bouton->setAutoDefault(false);
    bouton->setDefault(false);
}

// Each variant adds a box to the one before: Simple offers neither mail nor duplicate, Mail offers
// the mail box, Duplicata offers both.
enum class Variante { Simple, Mail, Duplicata };

// The dialog with the boxes of its variant; a box not offered is never read.
bool Choisir(Variante variante, int& Mode, bool* EnvoiParMail, bool* Duplicata, bool& NoirEtBlanc)
{
    // Without a parent, the dialog is owned by this pointer alone and dies on return, so the
    // answers are copied out first.
    const auto fiche = std::make_unique<TFrmImpAper>();
    fiche->CbxEnvoiMail->setVisible(variante != Variante::Simple);
    fiche->CbxDuplicata->setVisible(variante == Variante::Duplicata);
    if (fiche->exec() != QDialog::Accepted)
        return false;
    // The id is 0 or 1, as given in the constructor; showEvent has checked one of the two buttons,
    // so the -1 of an empty group does not arise.
    Mode = fiche->RgChoixImpression->checkedId();
    // showEvent ticks the mail box from the settings even while it is hidden; the null pointer
    // keeps that unseen answer from being passed on.
    if (EnvoiParMail != nullptr)
        *EnvoiParMail = fiche->CbxEnvoiMail->isChecked();
    if (Duplicata != nullptr)
        *Duplicata = fiche->CbxDuplicata->isChecked();
    NoirEtBlanc = fiche->CbxNoirEtBlanc->isChecked();
    return true;
}

} // namespace

TFrmImpAper::TFrmImpAper(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmImpAper"));
    setWindowTitle(QStringLiteral("Choix de l'impression"));
    auto* colonne = new QVBoxLayout(this);

    auto* cadre = new QGroupBox(this);
    cadre->setObjectName(QStringLiteral("RgChoixImpression"));
    auto* choix = new QVBoxLayout(cadre);
    // The button group draws nothing: the frame holds the radio buttons on screen, while the group
    // gives them their ids.
    RgChoixImpression = new QButtonGroup(this);
    RgChoixImpression->setObjectName(QStringLiteral("RgChoixImpression"));
    const QString items[] = {QStringLiteral("Impression directe"), QStringLiteral("Prévisualisation")};
    for (int i = 0; i < 2; ++i) {
        auto* r = new QRadioButton(items[i], cadre);
        r->setObjectName(QStringLiteral("RgChoixImpression") + QString::number(i));
        // The index becomes the id, and so the Mode that callers test: swapping the two captions
        // would swap direct printing and preview.
        RgChoixImpression->addButton(r, i);
        choix->addWidget(r);
    }
    colonne->addWidget(cadre);

    CbxEnvoiMail = Case(this, "CbxEnvoiMail", "Envoyer le document par mail");
    CbxDuplicata = Case(this, "CbxDuplicata", "Editer un duplicata du document");
    CbxNoirEtBlanc = Case(this, "CbxNoirEtBlanc", "Imprimer en noir & blanc");
    colonne->addWidget(CbxEnvoiMail);
    colonne->addWidget(CbxDuplicata);
    colonne->addWidget(CbxNoirEtBlanc);

    auto* ligneImprimante = new QHBoxLayout;
    auto* label5 = new QLabel(QStringLiteral("Imprimante sélectionnée : "), this);
    label5->setObjectName(QStringLiteral("Label5"));
    LblImpDefaut = new QLabel(this);
    LblImpDefaut->setObjectName(QStringLiteral("LblImpDefaut"));
    ligneImprimante->addWidget(label5);
    ligneImprimante->addWidget(LblImpDefaut, 1);
    colonne->addLayout(ligneImprimante);

    auto* boutons = new QHBoxLayout;
    BtnChoixImprimante = BoutonVerre(this, "BtnChoixImprimante", QStringLiteral("Choix Imprimante"), BleuRepos, BleuSurvol);
    BtnValider = BoutonVerre(this, "BtnValider", QStringLiteral("Valider"), RougeRepos, RougeSurvol);
    BtnAnnuler = BoutonVerre(this, "BtnAnnuler", QStringLiteral("Annuler"), GrisRepos, GrisSurvol);
    for (QPushButton* b : {BtnChoixImprimante, BtnValider, BtnAnnuler}) {
        SansBoutonParDefaut(b);
        boutons->addWidget(b);
    }
    colonne->addLayout(boutons);
    connect(BtnChoixImprimante, &QPushButton::clicked, this, &TFrmImpAper::BtnChoixImprimanteClick);
    connect(BtnValider, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnAnnuler, &QPushButton::clicked, this, &QDialog::reject);

    // Whatever an earlier print or PDF export selected, the choice starts on the default printer.
    RetablirImprimanteParDefaut();
    // Read after the reset, so that the label names the printer now current.
    AfficherImprimante(NomImprimanteCourante());
}

void TFrmImpAper::showEvent(QShowEvent* event)
{
    AfficherHint(this, ParamGeneraux->WAppBulleAide());
    // "I" selects direct printing; any other setting, an empty one included, selects the preview.
    // The duplicate box has no setting and starts unticked in each new dialog.
    RgChoixImpression->button(ParamImp->WImpValDef() == QLatin1String("I") ? 0 : 1)->setChecked(true);
    CbxEnvoiMail->setChecked(ParamImp->WImpEnvoiMail());
    CbxNoirEtBlanc->setChecked(ParamImp->WImpNoirEtBlanc());
    QDialog::showEvent(event);
}

void TFrmImpAper::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Going through click() gives the key the same path as the mouse, so the connections made
        // in the constructor decide what happens.
        BtnValider->click();
        return;
    case Qt::Key_Escape:
        BtnAnnuler->click();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void TFrmImpAper::BtnChoixImprimanteClick()
{
    // The dialog works on the shared printer itself, so an accepted choice needs no copy, only a
    // new label; on cancel the label stays as it was.
    QPrintDialog dialogue(&ImprimanteCourante(), this);
    dialogue.setObjectName(QStringLiteral("PrintDialog1"));
    if (dialogue.exec() != QDialog::Accepted)
        return;
    AfficherImprimante(NomImprimanteCourante());
}

void TFrmImpAper::AfficherImprimante(const QString& Nom)
{
    imprimante_ = Nom;
    LblImpDefaut->setText(imprimante_);
}

bool ChoixImpression(int& Mode, bool& NoirEtBlanc)
{
    return Choisir(Variante::Simple, Mode, nullptr, nullptr, NoirEtBlanc);
}

bool ChoixImpressionMail(int& Mode, bool& EnvoiParMail, bool& NoirEtBlanc)
{
    return Choisir(Variante::Mail, Mode, &EnvoiParMail, nullptr, NoirEtBlanc);
}

bool ChoixImpressionDuplicata(int& Mode, bool& EnvoiParMail, bool& Duplicata, bool& NoirEtBlanc)
{
    return Choisir(Variante::Duplicata, Mode, &EnvoiParMail, &Duplicata, NoirEtBlanc);
}
