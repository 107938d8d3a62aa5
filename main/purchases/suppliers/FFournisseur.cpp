/*
 * Shows the suppliers matching five search texts and starts their creation, editing and deletion.
 * The constructor creates the data module and hands its supplier query to the base list; a change
 * in a search box reopens that query through Rechercher, which then refreshes the buttons.
 * Creation and editing put the current row of this shared query in insert or edit state before the
 * card opens, so list and card work on the same row. Deletion goes straight to the query, whose
 * events in the module do the checks and the writing.
 */
#include "FFournisseur.h"

#include "ConditionsRecherche.h"
#include "ControlesRecherche.h"
#include "FAjoutModFour.h"
#include "Grille.h"
#include "MFournisseur.h"
#include "Messages.h"
#include "Navigation.h"
#include "UClassesParam.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1Fiche.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The module is created inside the base class argument, because the base needs the address of its
// TblFournisseur. Its constructor sets MdFournisseur, which is how Module, initialised after the
// base, gets hold of the same object.
TFrmFournisseurs::TFrmFournisseurs(QWidget* parent)
    : TFrmListeReference(QStringLiteral("FrmFournisseurs"), QStringLiteral("Fournisseurs"), &(new TMdFournisseur)->TblFournisseur,
        {QStringLiteral("FOU_CODE"), QStringLiteral("FOU_RAISOC"), QStringLiteral("LIB_CIV"), QStringLiteral("FOU_CP"), QStringLiteral("FOU_VILLE")},
        {QStringLiteral("Code"), QStringLiteral("Raison Sociale"), QStringLiteral("Catégorie"), QStringLiteral("Code Postal"),
            QStringLiteral("Commune")},
        parent)
    , Module(MdFournisseur)
{
    setAttribute(Qt::WA_DeleteOnClose);
    // The window becomes the owner, so the module is deleted with it.
    Module->setParent(this);
    Module->VueListe = this;
    FrmFournisseurs = this;
    DbgListe->setObjectName(QStringLiteral("DbgFournisseur"));

    EdRechFou = BoiteRecherche(this, QStringLiteral("EdRechFou"), 7);
    EdRechRaisoc = BoiteRecherche(this, QStringLiteral("EdRechRaisoc"), 60);
    EdRechCatJur = BoiteRecherche(this, QStringLiteral("EdRechCatJur"), 60);
    EdRechCP = BoiteRecherche(this, QStringLiteral("EdRechCP"), 10);
    EdRechVille = BoiteRecherche(this, QStringLiteral("EdRechVille"), 60);
    auto* recherche = new QGridLayout;
    const std::pair<const char*, QLineEdit*> boites[] = {{"Code", EdRechFou}, {"Raison sociale", EdRechRaisoc}, {"Catégorie juridique", EdRechCatJur},
        {"Code postal", EdRechCP}, {"Ville", EdRechVille}};
    // A title and its box share a column, so the counter moves only after the box: "Code" and
    // EdRechFou take column 0, "Raison sociale" and EdRechRaisoc column 1.
    int colonne = 0;
    for (const auto& [libelle, edit] : boites) {
        recherche->addWidget(new QLabel(QString::fromUtf8(libelle), this), 0, colonne);
        recherche->addWidget(edit, 1, colonne++);
        connect(edit, &QLineEdit::textChanged, this, &TFrmFournisseurs::Rechercher);
    }
    Entete->addLayout(recherche);
    LblSupprimer = new QLabel(QStringLiteral("Supprimer"), this);
    LblSupprimer->setObjectName(QStringLiteral("LblSupprimer"));
    BtnSupprimer->setText(QString());
    BtnSupprimer->setToolTip(QStringLiteral("Supprimer"));
    // The label goes just after the delete button: a button at index 2 puts it at 3. If the last
    // item of the window's layout is not a box layout, the cast gives null and the label is not
    // inserted.
    if (auto* bas = qobject_cast<QBoxLayout*>(layout()->itemAt(layout()->count() - 1)->layout()))
        bas->insertWidget(bas->indexOf(BtnSupprimer) + 1, LblSupprimer);
    const std::pair<QPushButton*, const char*> bulles[]
        = {{Navigation->BtnFirst, "Premier enregistrement"}, {Navigation->BtnPrec, "Enregistrement précédent"},
            {Navigation->BtnSuiv, "Enregistrement suivant"}, {Navigation->BtnLast, "Dernier enregistrement"}};
    for (const auto& [bouton, bulle] : bulles)
        bouton->setToolTip(QString::fromUtf8(bulle));
    for (QPushButton* bouton : {Navigation->BtnFirst, Navigation->BtnPrec, Navigation->BtnSuiv, Navigation->BtnLast})
        connect(bouton, &QPushButton::clicked, this, &TFrmFournisseurs::MajBoutonsNavigation);
    for (QAction* action : {ActCreer, ActModifier, ActSupprimer})
        connect(action, &QAction::triggered, this, &TFrmFournisseurs::ActiverBoutons);
    if (ParamGeneraux)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
}

TFrmFournisseurs::~TFrmFournisseurs()
{
    // Child objects are deleted later, by the QObject destructor, so the module outlives this part
    // of the window. Clearing the pointer keeps its scroll event from calling a list already
    // destroyed.
    Module->VueListe = nullptr;
    if (FrmFournisseurs == this)
        FrmFournisseurs = nullptr;
}

void TFrmFournisseurs::showEvent(QShowEvent* event)
{
    TFrmListeReference::showEvent(event);
    Rechercher();
}

void TFrmFournisseurs::Rechercher()
{
    ExecuterCommande(
        [this] {
            TConditionsRecherche conditions;
            // F, A and C are the table aliases of ModeleSQLFournisseur; renaming one there breaks
            // these conditions.
            conditions.Contient(QStringLiteral("F.FOU_CODE"), QStringLiteral("CODE"), EdRechFou->text(), true);
            conditions.Contient(QStringLiteral("F.FOU_RAISOC"), QStringLiteral("RAISOC"), EdRechRaisoc->text());
            conditions.Contient(QStringLiteral("A.FOU_CP"), QStringLiteral("CP"), EdRechCP->text());
            conditions.Contient(QStringLiteral("C.LIB_CIV"), QStringLiteral("CATJUR"), EdRechCatJur->text());
            conditions.Contient(QStringLiteral("A.FOU_VILLE"), QStringLiteral("VILLE"), EdRechVille->text());
            Module->OuvrirFournisseurs(conditions);
        },
        Module->TblFournisseur);
    ActiverBoutons();
    MajBoutonsNavigation();
}

void TFrmFournisseurs::ActiverBoutons()
{
    const TSQuery& liste = Module->TblFournisseur;
    // A closed query counts as having no rows, and IsEmpty is asked only of an open one.
    const bool lignes = liste.Active() && !liste.IsEmpty();
    BtnModifier->setEnabled(lignes);
    BtnSupprimer->setEnabled(lignes);
    ActModifier->setEnabled(lignes);
    ActSupprimer->setEnabled(lignes);
}

void TFrmFournisseurs::MajBoutonsNavigation()
{
    Navigation->MajNavigation();
}

void TFrmFournisseurs::Creer()
{
    // Appending first gives the row its code through OnNewRecord; the card's address, phones and
    // contacts are looked up by that code.
    Module->TblFournisseur.Append();
    CreerFicheSelect(FrmAjoutModFour);
}

void TFrmFournisseurs::Modifier()
{
    if (Module->TblFournisseur.IsEmpty())
        return;
    Module->TblFournisseur.Edit();
    CreerFicheSelect(FrmAjoutModFour);
}

void TFrmFournisseurs::Supprimer()
{
    if (Module->TblFournisseur.IsEmpty())
        return;
    // Without ParamGeneraux, or with its option off, the deletion goes ahead with no question.
    if (ParamGeneraux && ParamGeneraux->WOpeConfSupp()
        && !MessageDlgInfoAsk(QStringLiteral("Etes-vous certain de vouloir supprimer ce fournisseur ?")))
        return;
    Module->TblFournisseur.Delete();
}
