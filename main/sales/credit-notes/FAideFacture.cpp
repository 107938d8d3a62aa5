/*
 * Builds the list of invoices a credit note may refund and hands the confirmed one to the caller.
 * showEvent and Filtrer each write a fresh set of conditions into the query from the text kept in
 * modele_, and both begin with Remboursables, so a search narrows that list and cannot widen it.
 * SelectFactureAvoir runs the dialog, then reads the query's current row while the dialog still
 * exists.
 */
#include "FAideFacture.h"

#include "ConditionsRecherche.h"
#include "ControlesParNom.h"
#include "DialoguesDocument.h"
#include "FormatNombre.h"
#include "Grille.h"
#include "Navigation.h"
#include "QrSigma.h"
#include "RechercheNumero.h"
#include "UClassesParam.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

namespace {

// Same order as the columns given to the base class in the constructor: Dimensionner uses these
// values as grid column indexes.
enum Colonne { ColNum, ColDate, ColRaisoc, ColRef };

// The invoices a credit note may refund, whatever their fiscal year.
void Remboursables(TConditionsRecherche& Conditions)
{
    Conditions.Ajouter(QStringLiteral("F.DF_TYPE = 'FA'"));
    Conditions.Ajouter(QStringLiteral("F.DF_ANNULEE = 'F'"));
    Conditions.Ajouter(QStringLiteral("F.DF_VALIDE = 'T'"));
    // Exists asks for one receipt and does not look at its amount, so a partly paid invoice is
    // listed too.
    Conditions.Ajouter(QStringLiteral("Exists (Select 1 From RECETTE R Where R.DF_NUM = F.DF_NUM)"));
}

} // namespace

TFrmAideFacture::TFrmAideFacture(QWidget* parent)
    : TFrmListeSelection(QStringLiteral("FrmAideFacture"), QStringLiteral("Sélectionner la facture à l'origine de l'avoir"),
        QStringLiteral("Select F.* From FACTDEV F %1 Order By F.DF_NUM desc"),
        {
            {QStringLiteral("DF_NUM"), QStringLiteral("N° Facture"), 110, ftString, 15},
            {QStringLiteral("DF_DATE"), QStringLiteral("Date"), 90, ftDateTime},
            {QStringLiteral("CLI_RAISOC"), QStringLiteral("Raison Sociale"), 260, ftString, 60},
            {QStringLiteral("DF_REF"), QStringLiteral("Objet"), 260, ftString, 64},
        },
        parent)
{
    resize(760, 480);
    FormaterDate(QrSelect->FieldByName(QStringLiteral("DF_DATE")));
    EdRechNum = ChampRecherche(this, "EdRechNum", QStringLiteral("Rechercher par numéro"));
    EdRechRaisoc = ChampRecherche(this, "EdRechRaisoc", QStringLiteral("Rechercher par raison sociale"));
    EdRechref = ChampRecherche(this, "EdRechref", QStringLiteral("Rechercher par objet"));
    auto* recherche = new QHBoxLayout;
    recherche->addWidget(EdRechNum, 1);
    recherche->addWidget(EdRechRaisoc, 2);
    recherche->addWidget(EdRechref, 2);
    Disposition->insertLayout(0, recherche);
    for (QLineEdit* edit : {EdRechNum, EdRechRaisoc, EdRechref})
        connect(edit, &QLineEdit::textChanged, this, &TFrmAideFacture::Filtrer);

    BtOK = BtnValider;
    BtOK->setObjectName(QStringLiteral("BtOK"));
    BtOK->setText(QStringLiteral("Suivant"));
    BtOK->setToolTip(QStringLiteral("Sélectionner les lignes de la facture à rembourser"));
    // Each search starts again from this text; otherwise the conditions of one search would be
    // added to those of the one before.
    modele_ = QrSelect->SQLText();
}

void TFrmAideFacture::showEvent(QShowEvent* event)
{
    TConditionsRecherche conditions;
    Remboursables(conditions);
    // The conditions go in before the base class handles the show; this method does not open the
    // query itself.
    conditions.Preparer(*QrSelect, modele_);
    TFrmListeSelection::showEvent(event);
    Dimensionner();
    BtOK->setEnabled(!QrSelect->IsEmpty());
    EdRechNum->setFocus(Qt::OtherFocusReason);
}

// Runs at each change of any of the three boxes and combines them all, so typing in one keeps the
// others' filter.
void TFrmAideFacture::Filtrer()
{
    TConditionsRecherche conditions;
    Remboursables(conditions);
    conditions.Contient(QStringLiteral("F.DF_NUM"), QStringLiteral("NUM"), EdRechNum->text(), true);
    conditions.Contient(QStringLiteral("F.CLI_RAISOC"), QStringLiteral("RAISOC"), EdRechRaisoc->text());
    conditions.Contient(QStringLiteral("F.DF_REF"), QStringLiteral("REF"), EdRechref->text());
    conditions.Preparer(*QrSelect, modele_);
    QrSelect->Open();
    QrSelect->First();
    Navigation->MajNavigation();
    BtOK->setEnabled(!QrSelect->IsEmpty());
}

void TFrmAideFacture::Dimensionner()
{
    // Without prefix settings the number length passed is 0.
    DimensionnerRechercheNumero(*DbgExercice, ColNum, *EdRechNum, Prefixe ? Prefixe->WLgNumFact() : 0);
    // Without references the name takes their room.
    const bool reference = ParamGeneraux == nullptr || ParamGeneraux->WSaisieReference();
    EdRechref->setVisible(reference);
    DbgExercice->setColumnHidden(ColRef, !reference);
    // The name gets 260 + 260 = 520 when the reference column is hidden, so the total width stays
    // the same.
    DbgExercice->setColumnWidth(ColRaisoc, reference ? 260 : 520);
}

// Returns false on a cancel or an empty list, with the three arguments left as they were.
bool SelectFactureAvoir(QString& NumFacture, int& Exercice, bool& SansReglement)
{
    const auto fiche = std::make_unique<TFrmAideFacture>();
    if (fiche->exec() != QDialog::Accepted || !fiche->QrSelect->Active() || fiche->QrSelect->IsEmpty())
        return false;
    NumFacture = fiche->QrSelect->FieldByName(QStringLiteral("DF_NUM")).AsString();
    Exercice = fiche->QrSelect->FieldByName(QStringLiteral("ID_EXERCICE")).AsInteger();
    TSQuery recettes;
    recettes.SetSQL(QStringLiteral("Select COUNT(1) NOMBRE From RECETTE WHERE DF_NUM =:DF_NUM"));
    recettes.ParamByName(QStringLiteral("DF_NUM")).SetAsString(NumFacture);
    recettes.Open();
    // The receipts are counted afresh: the list asked for one when it was read, so 0 here means
    // they have gone since.
    SansReglement = recettes.FieldByName(QStringLiteral("NOMBRE")).AsInteger() == 0;
    return true;
}
