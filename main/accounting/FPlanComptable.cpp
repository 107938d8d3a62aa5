/*
 * Searches the chart of accounts and lets an account be renamed or switched between active and
 * inactive. The two search texts and the state choice all lead to Rechercher, which asks the base
 * to reread the list, while Ouvrir hands the current criteria to the module. The balances are
 * computed at each showing, not at each search. The creation and deletion offered by the generic
 * list are withdrawn here.
 */
#include "FPlanComptable.h"

#include "BoutonVerre.h"
#include "FAjoutModPlanComptable.h"
#include "Globales.h"
#include "Grille.h"
#include "MPlanComptable.h"
#include "UStdCom1Fiche.h"

#include <QAction>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

TFrmPlanComptable::TFrmPlanComptable(QWidget* parent)
    : TListeReference(QStringLiteral("FrmPlanComptable"), QStringLiteral("Plan comptable"), QStringLiteral("DbgPlanComptable"), new TMdPlanComptable,
        {{QStringLiteral("NUMERO"), QStringLiteral("Compte")}, {QStringLiteral("NOM_A_AFFICHER"), QStringLiteral("Libellé")},
            {QStringLiteral("TYPE_COMPTE"), QStringLiteral("Type de compte")}, {QStringLiteral("SOLDE_VARN"), QStringLiteral("Solde")},
            {QStringLiteral("ACTIF"), QStringLiteral("Actif")}},
        parent)
    , Module(MdPlanComptable)
{
    BtnCreer->hide();
    BtnSupprimer->hide();
    // Hiding the buttons would not stop the actions behind them, so these are disabled as well.
    ActCreer->setEnabled(false);
    ActSupprimer->setEnabled(false);

    const auto recherche = [this](const char* nom, const char* bulle) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(nom));
        edit->setToolTip(QString::fromUtf8(bulle));
        // The search restarts at each change of the text, without waiting for a validation key.
        connect(edit, &QLineEdit::textChanged, this, &TFrmPlanComptable::Rechercher);
        return edit;
    };
    EdRechNumero = recherche("EdRechNumero", "Saisir le N° de compte ou une partie du compte recherché");
    EdRechLibelle = recherche("EdRechLibelle", "Saisir le libellé du compte ou une partie du libellé recherché");

    auto* boite = new QGroupBox(this);
    boite->setObjectName(QStringLiteral("RgComptes"));
    auto* radios = new QHBoxLayout(boite);
    RgComptes = new QButtonGroup(this);
    for (const char* libelle : {"Tous les comptes", "Comptes actifs", "Comptes inactifs"}) {
        // The id is the number of buttons already in the group, hence 0, 1 and 2 in the order of
        // the captions. Ouvrir passes it to the module as the state wanted, so the order of this
        // list matters.
        const int numero = static_cast<int>(RgComptes->buttons().size());
        auto* radio = new QRadioButton(QString::fromUtf8(libelle), boite);
        radio->setObjectName(QStringLiteral("RgComptes%1").arg(numero));
        RgComptes->addButton(radio, numero);
        radios->addWidget(radio);
    }
    // One button must be checked before the first opening, since checkedId answers -1 when none
    // is.
    RgComptes->button(1)->setChecked(true);
    connect(RgComptes, &QButtonGroup::idClicked, this, &TFrmPlanComptable::Rechercher);

    BtnActiver = BoutonVerre(this, QStringLiteral("BtnActiver"), QStringLiteral("Act./Inact."), GrisRepos, GrisSurvol,
        QStringLiteral("Activer ou désactiver le compte sélectionné"));
    connect(BtnActiver, &QPushButton::clicked, this, &TFrmPlanComptable::BtnActiverClick);

    auto* entete = new QGridLayout;
    entete->addWidget(new QLabel(QStringLiteral("N° de compte"), this), 0, 0);
    entete->addWidget(EdRechNumero, 1, 0);
    entete->addWidget(new QLabel(QStringLiteral("Libellé"), this), 0, 1);
    entete->addWidget(EdRechLibelle, 1, 1);
    entete->addWidget(boite, 1, 2);
    entete->addWidget(new QLabel(QStringLiteral("Actif / Inactif"), this), 0, 3);
    entete->addWidget(BtnActiver, 1, 3);
    Entete->addLayout(entete);
    DbgListe->DimensionnerColonnes();
    FrmPlanComptable = this;
}

TFrmPlanComptable::~TFrmPlanComptable()
{
    if (FrmPlanComptable == this)
        FrmPlanComptable = nullptr;
}

// The balances are computed before the base handles the event, so that rows read from then on can
// show them. Entries posted while the window is open do not change them until it is shown again.
void TFrmPlanComptable::showEvent(QShowEvent* event)
{
    // The balances are a snapshot of the current fiscal year, taken as the chart opens.
    ExecuterCommande([this] { Module->CalculerSoldes(DebutExerciceCourant, FinExerciceCourant); });
    TListeReference::showEvent(event);
}

// The controls are read at each opening, so rereading the list keeps the user's criteria.
void TFrmPlanComptable::Ouvrir()
{
    Module->Rechercher(EdRechNumero->text(), EdRechLibelle->text(), RgComptes->checkedId());
}

void TFrmPlanComptable::Rechercher()
{
    Relire();
}

// A search that finds nothing turns all three controls off, and the next one that finds a row
// turns them back on.
void TFrmPlanComptable::ActiverBoutons()
{
    const bool lignes = Module->QrPlanComptable.Active() && !Module->QrPlanComptable.IsEmpty();
    BtnModifier->setEnabled(lignes);
    ActModifier->setEnabled(lignes);
    BtnActiver->setEnabled(lignes);
}

// Replaces the base rule without calling it, so that the buttons depend solely on whether the list
// has rows.
void TFrmPlanComptable::MajBoutonsActions()
{
    ActiverBoutons();
}

void TFrmPlanComptable::Modifier()
{
    if (Module->QrPlanComptable.IsEmpty())
        return;
    Module->QrPlanComptable.Edit();
    // The 0 announces a modification. The row is put in edit just before, as the window expects.
    TFrmAjoutModPlanComptable(0, this).exec();
}

void TFrmPlanComptable::BtnActiverClick()
{
    // The list is read again only after a successful switch. Under "Comptes actifs", an account
    // just made inactive no longer matches the choice and should leave the list.
    if (ExecuterCommande([this] { Module->BasculerActif(); }, Module->QrPlanComptable))
        Rechercher();
}
