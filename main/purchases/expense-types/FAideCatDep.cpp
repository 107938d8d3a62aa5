/*
 * A modal picker runs one SQL template over PLAN_COMPTABLE: a change in either search box rebuilds
 * the conditions, reopens the query and puts it on its first row. SelectCategorieDepense opens the
 * window and, once it is accepted, reads the chosen name straight from the current row of that
 * same query. The query is therefore the one state shared by the search, the "Valider" button and
 * the result.
 */
#include "FAideCatDep.h"

#include "ConditionsRecherche.h"
#include "ControlesParNom.h"
#include "Grille.h"
#include "Navigation.h"
#include "QrSigma.h"
#include "TailleEcran.h"
#include "UStdCom1Fiche.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace {

// "%1" stands for the search's conditions.
const QString Modele = QStringLiteral("Select NUMERO, NOM_A_AFFICHER From PLAN_COMPTABLE%1 Order By NOM_A_AFFICHER, NUMERO");

} // namespace

// The base starts from a statement with fixed conditions on ACTIF and COMPTE_DEPENSE. Rechercher
// later replaces them with its own set, so a change to which accounts are eligible has to be made
// in both places.
TFrmAideCatDep::TFrmAideCatDep(QWidget* parent)
    : TFrmListeSelection(QStringLiteral("FrmAideCatDep"), QStringLiteral("Rechercher une catégorie de dépense"),
        Modele.arg(QStringLiteral(" Where ACTIF = 'T' And COMPTE_DEPENSE = 'T'")),
        {{QStringLiteral("NOM_A_AFFICHER"), QStringLiteral("Catégorie de dépense"), 360, ftString, 100},
            {QStringLiteral("NUMERO"), QStringLiteral("Compte"), 120, ftString, 10}},
        parent)
{
    DbgExercice->setObjectName(QStringLiteral("DbgListe"));
    BtnValider->setToolTip(QStringLiteral("Valider la sélection"));
    EdRechCatDep = ChampRecherche(this, "EdRechCatDep", QStringLiteral("Saisir la catégorie de dépense ou une partie de la catégorie recherchée"));
    EdRechCatDep->setMaxLength(15);
    EdRechNumero = ChampRecherche(this, "EdRechNumero", QStringLiteral("Saisir le N° de compte ou une partie du compte recherché"));
    EdRechNumero->setMaxLength(60);
    auto* recherche = new QGridLayout;
    recherche->addWidget(new QLabel(QStringLiteral("Catégorie de dépense"), this), 0, 0);
    recherche->addWidget(EdRechCatDep, 1, 0);
    recherche->addWidget(new QLabel(QStringLiteral("N° de compte"), this), 0, 1);
    recherche->addWidget(EdRechNumero, 1, 1);
    Disposition->insertLayout(0, recherche);
    // textChanged also fires when code alters the text, not only when the user types, so the list
    // follows the boxes in both cases.
    for (QLineEdit* boite : {EdRechCatDep, EdRechNumero})
        connect(boite, &QLineEdit::textChanged, this, [this] { ExecuterCommande([this] { Rechercher(); }, *QrSelect); });
    TaillerFenetre(*this, {560, 480});
}

void TFrmAideCatDep::showEvent(QShowEvent* event)
{
    // The base treats the event first, then the search runs on whatever the boxes hold, so the
    // state of "Valider" is right before the user types anything.
    TFrmListeSelection::showEvent(event);
    ExecuterCommande([this] { Rechercher(); }, *QrSelect);
    EdRechCatDep->setFocus(Qt::OtherFocusReason);
}

void TFrmAideCatDep::Rechercher()
{
    // The texts are looked for as typed, once they hold more than spaces.
    TConditionsRecherche conditions;
    conditions.Etat(1, QStringLiteral("ACTIF"));
    // The extra argument is passed for the name only, which is the search that ignores case.
    conditions.Contient(QStringLiteral("NOM_A_AFFICHER"), QStringLiteral("NOM_A_AFFICHER"), EdRechCatDep->text(), true);
    conditions.Contient(QStringLiteral("NUMERO"), QStringLiteral("NUMERO"), EdRechNumero->text());
    conditions.Ajouter(QStringLiteral("COMPTE_DEPENSE = 'T'"));
    conditions.Preparer(*QrSelect, Modele);
    QrSelect->Open();
    QrSelect->First();
    // This must follow Open: the button depends on the rows just read, and a search without a
    // match leaves nothing to validate.
    BtnValider->setEnabled(!QrSelect->IsEmpty());
    Navigation->MajNavigation();
}

bool SelectCategorieDepense(QString& Categorie)
{
    // The window has no parent, so this pointer alone owns it and keeps its query readable after
    // exec has closed the dialog.
    const auto fiche = std::make_unique<TFrmAideCatDep>();
    if (fiche->exec() != QDialog::Accepted || !fiche->QrSelect->Active() || fiche->QrSelect->IsEmpty())
        return false;
    // Only the name leaves the picker, so a caller can't tell apart two accounts that bear the
    // same one.
    Categorie = fiche->QrSelect->FieldByName(QStringLiteral("NOM_A_AFFICHER")).AsString();
    return true;
}
