/*
 * Keeps six yes/no choices in a settings group and lets the user edit them in a dialog. One table
 * pairs each stored name with the member it fills, so that reading and writing walk the same list.
 * The dialog reads the choices whenever it is shown; its save button gathers the boxes, tests them
 * against the screen width, stores them and passes them to the main window, in that order.
 * LireChoixIcones must have filled the group once before EnregistrerChoixIcones writes to it.
 */
#include "FAffichage.h"

#include "AppSettings.h"
#include "FPrincipale.h"
#include "Messages.h"
#include "UClassesParam.h"
#include "UPaiCom1.h"
#include "UPaiCom1Fiche.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

const QString SectionIcones = QStringLiteral("icones");
constexpr int LargeurEcranToutesIcones = 1100;

// Choix is a pointer to a member, not a value: choix.*v.Choix reaches that member in whichever
// TChoixIcones is at hand.
struct ValeurIcone {
    const char* Nom;
    bool TChoixIcones::*Choix;
};

// In the order the choices travel.
constexpr ValeurIcone ValeursIcones[] = {
    {"Article", &TChoixIcones::Article},
    {"Rarod", &TChoixIcones::Rarod},
    {"BdC", &TChoixIcones::BdC},
    {"Bdc Fournisseurs", &TChoixIcones::BdcFournisseurs},
    {"Fournisseurs", &TChoixIcones::Fournisseurs},
    {"Stock", &TChoixIcones::Stock},
};

// The caller must have opened the settings group first, since the names written here are relative
// to it.
void EcrireValeurs(QSettings& Registre, const TChoixIcones& Choix)
{
    for (const ValeurIcone& v : ValeursIcones)
        Registre.setValue(QString::fromLatin1(v.Nom), Choix.*v.Choix ? QStringLiteral("Oui") : QStringLiteral("Non"));
}

QCheckBox* CaseACocher(QWidget* Parent, const char* Nom, const QString& Libelle, const QString& Bulle)
{
    auto* cbx = new QCheckBox(Libelle, Parent);
    cbx->setObjectName(QString::fromLatin1(Nom));
    cbx->setToolTip(Bulle);
    return cbx;
}

QPushButton* Bouton(QWidget* Parent, const char* Nom, const QString& Libelle, const QString& Bulle, TColor Repos, TColor Survol)
{
    auto* btn = new QPushButton(Libelle, Parent);
    btn->setObjectName(QString::fromLatin1(Nom));
    btn->setToolTip(Bulle);
    btn->setFixedSize(90, 34);
    btn->setAutoDefault(false);
    CouleursSurvol(btn, Repos, Survol);
    return btn;
}

} // namespace

TChoixIcones LireChoixIcones()
{
    const auto registre = OuvrirRegistre();
    registre->beginGroup(SectionIcones);
    TChoixIcones choix;
    // The count alone decides. Five or seven values send the code to the rewrite below; six are
    // read by name, and a name missing among them gives an empty text, hence false.
    if (registre->childKeys().size() == qsizetype(std::size(ValeursIcones))) {
        for (const ValeurIcone& v : ValeursIcones)
            choix.*v.Choix = registre->value(QString::fromLatin1(v.Nom)).toString().toUpper() == QLatin1String("OUI");
        return choix;
    }
    // An extra value would make every later reading rewrite the section, losing the user's choices.
    registre->remove(QString());
    // choix still holds its default members, all true, so six "Oui" are written and returned.
    EcrireValeurs(*registre, choix);
    return choix;
}

void EnregistrerChoixIcones(const TChoixIcones& Choix)
{
    const auto registre = OuvrirRegistre();
    registre->beginGroup(SectionIcones);
    if (!registre->childKeys().isEmpty())
        EcrireValeurs(*registre, Choix);
}

bool ChoixIconesAffichables(const TChoixIcones& Choix, int LargeurEcran)
{
    // BdcFournisseurs is left out because it governs a menu entry and has no icon. With the five
    // others ticked, a width of 1024 gives false and 1100 gives true; with one of them unticked
    // the answer is true at any width.
    const bool toutes = Choix.Article && Choix.Rarod && Choix.BdC && Choix.Fournisseurs && Choix.Stock;
    return !toutes || LargeurEcran >= LargeurEcranToutesIcones;
}

TFrmAffichageMenu::TFrmAffichageMenu(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmAffichageMenu"));
    setWindowTitle(QStringLiteral("Affichage des menus"));
    setStyleSheet(QStringLiteral("TFrmAffichageMenu { background-color: white; }"));

    auto* titre = new QLabel(QStringLiteral("COCHER LES CASES DES MENUS A AFFICHER"), this);
    titre->setObjectName(QStringLiteral("LblTitre"));
    QFont police = titre->font();
    police.setBold(true);
    titre->setFont(police);

    const QString debutBulle = QStringLiteral("Cocher cette case pour visualiser ");
    const QString finBulle = QStringLiteral(" dans la barre d'accès rapide");
    CbxArticles = CaseACocher(this, "CbxArticles", QStringLiteral("Articles"), debutBulle + QStringLiteral("l'icone article") + finBulle);
    CbxDevis = CaseACocher(this, "CbxDevis", QStringLiteral("Rarod"), debutBulle + QStringLiteral("l'icone devis") + finBulle);
    CbxBdC = CaseACocher(this, "CbxBdC", QStringLiteral("Bons de commande"), debutBulle + QStringLiteral("l'icone bons de commande") + finBulle);
    CbxBdCFou = CaseACocher(this, "CbxBdCFou", QStringLiteral("Bons de commande founisseurs"),
        debutBulle + QStringLiteral("le menu Bons de commande Fournisseur") + finBulle);
    CbxIcoFour = CaseACocher(this, "CbxIcoFour", QStringLiteral("Fournisseurs"), debutBulle + QStringLiteral("l'icone Fournisseur") + finBulle);
    CbxIcoStock = CaseACocher(this, "CbxIcoStock", QStringLiteral("Stock"), debutBulle + QStringLiteral("l'icône Stock") + finBulle);

    BtnEnregistrer = Bouton(this, "BtnEnregistrer", QStringLiteral("Enregistrer"), QStringLiteral("Enregistrer vos modifications"), 1330408, 4328);
    BtnAnnuler = Bouton(this, "BtnAnnuler", QStringLiteral("Annuler"), QStringLiteral("Annuler les modifications"), 14737632, 10921638);
    BtnQuitter = Bouton(this, "BtnQuitter", QStringLiteral("Fermer"), QStringLiteral("Fermer la fenêtre"), 14737632, 10921638);
    connect(BtnEnregistrer, &QPushButton::clicked, this, &TFrmAffichageMenu::BtnEnregistrerClick);
    // Annuler and Fermer do the same: they close without saving, and the next display reads the
    // stored choices again.
    connect(BtnAnnuler, &QPushButton::clicked, this, &QDialog::close);
    connect(BtnQuitter, &QPushButton::clicked, this, &QDialog::close);

    auto* cases = new QVBoxLayout;
    cases->setContentsMargins(40, 10, 20, 10);
    cases->setSpacing(10);
    for (QCheckBox* cbx : {CbxArticles, CbxDevis, CbxBdC, CbxBdCFou, CbxIcoFour, CbxIcoStock})
        cases->addWidget(cbx);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    for (QPushButton* btn : {BtnEnregistrer, BtnAnnuler, BtnQuitter})
        boutons->addWidget(btn);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(20, 20, 20, 20);
    page->addWidget(titre, 0, Qt::AlignHCenter);
    page->addLayout(cases);
    page->addStretch();
    page->addLayout(boutons);
    setFixedSize(440, 360);

    AfficherHint(this, ParamGeneraux->WAppBulleAide());
}

// Reading here rather than in the constructor drops ticks that were changed but not saved, when
// the same dialog object is shown a second time.
void TFrmAffichageMenu::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    const TChoixIcones choix = LireChoixIcones();
    CbxArticles->setChecked(choix.Article);
    CbxDevis->setChecked(choix.Rarod);
    CbxBdC->setChecked(choix.BdC);
    CbxBdCFou->setChecked(choix.BdcFournisseurs);
    CbxIcoFour->setChecked(choix.Fournisseurs);
    CbxIcoStock->setChecked(choix.Stock);
}

void TFrmAffichageMenu::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        close();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFrmAffichageMenu::BtnEnregistrerClick()
{
    TChoixIcones choix;
    choix.Article = CbxArticles->isChecked();
    choix.Rarod = CbxDevis->isChecked();
    choix.BdC = CbxBdC->isChecked();
    choix.BdcFournisseurs = CbxBdCFou->isChecked();
    choix.Fournisseurs = CbxIcoFour->isChecked();
    choix.Stock = CbxIcoStock->isChecked();
    // The test comes before any writing: a refused choice leaves the settings and the icon bar as
    // they were, and the window stays open with the user's ticks. The width is that of the screen
    // the dialog is on.
    if (!ChoixIconesAffichables(choix, screen()->size().width())) {
        MessageDlgErreur(QStringLiteral("La résolution de votre écran ne vous permet pas d'afficher toutes les icônes, veuillez sélectionner au "
                                        "maximum 4 icônes"));
        return;
    }
    EnregistrerChoixIcones(choix);
    // The main window's destructor sets this pointer to null. When the window exists, the bar
    // changes at once, without a restart.
    if (FrmPrincipale != nullptr)
        FrmPrincipale->AppliquerAffichageIcones(choix);
    // accept() closes the dialog with the Accepted result, unlike the two other buttons, which go
    // through close().
    accept();
}
