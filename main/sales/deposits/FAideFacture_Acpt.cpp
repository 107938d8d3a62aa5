/*
 * Lets the user pick the invoice for a new deposit, on top of a general selection list. The
 * constructor adds three search boxes and keeps the SQL template; showing the window and typing in
 * a box both rebuild the filter from that template, always starting with the same base conditions.
 * After each read the confirm button follows whether a row is there. SelectFactureAcompte runs the
 * dialog and hands the chosen row back to the caller through its reference parameters.
 */
#include "FAideFacture_Acpt.h"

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

#include <algorithm>
#include <memory>

namespace {

// These positions follow the order of the columns given to the base constructor; moving one there
// means moving it here, or the widths and the hiding hit the wrong column.
enum Colonne { ColNum, ColRaisoc, ColRef, ColDate };

// The invoices a deposit may still be taken on, whatever their fiscal year.
void AttendantAcompte(TConditionsRecherche& Conditions)
{
    Conditions.Ajouter(QStringLiteral("DF_TYPE = 'FA'"));
    Conditions.Ajouter(QStringLiteral("DF_REGLEE = 'F'"));
    Conditions.Ajouter(QStringLiteral("DF_ANNULEE = 'F'"));
}

} // namespace

TFrmAideFacture_Acpt::TFrmAideFacture_Acpt(QWidget* parent)
    : TFrmListeSelection(QStringLiteral("FrmAideFacture_Acpt"), QStringLiteral("Sélectionner la facture pour saisie d'un acompte"),
        QStringLiteral("Select * From FACTDEV %1 Order By DF_NUM Desc"),
        {
            {QStringLiteral("DF_NUM"), QStringLiteral("N° Facture"), 110, ftString, 15},
            {QStringLiteral("CLI_RAISOC"), QStringLiteral("Raison Sociale / Nom prénom"), 255, ftString, 60},
            {QStringLiteral("DF_REF"), QStringLiteral("Référence"), 230, ftString, 64},
            {QStringLiteral("DF_DATE"), QStringLiteral("Date"), 91, ftDateTime},
        },
        parent)
{
    resize(760, 480);
    // DbgListe and, below, BtOk are other names for controls the base class already made, renamed
    // and relabelled here, not new widgets.
    DbgListe = DbgExercice;
    DbgListe->setObjectName(QStringLiteral("DbgListe"));
    DbgListe->setToolTip(QStringLiteral("Liste des factures - utiliser la molette de la souris ou les boutons pour naviguer dans la grille"));
    FormaterDate(QrSelect->FieldByName(QStringLiteral("DF_DATE")));
    EdRechNum = ChampRecherche(this, "EdRechNum", QStringLiteral("Saisir le code ou une partie du numéro de facture recherché"));
    EdRechRaisoc = ChampRecherche(this, "EdRechRaisoc", QStringLiteral("Saisir la raison sociale ou une partie de celle-ci du client recherché"));
    EdRechRef = ChampRecherche(this, "EdRechRef", QStringLiteral("Saisir la référence ou une partie de la référence de la facture recherchée"));
    auto* recherche = new QHBoxLayout;
    recherche->addWidget(EdRechNum, 1);
    recherche->addWidget(EdRechRaisoc, 2);
    recherche->addWidget(EdRechRef, 2);
    Disposition->insertLayout(0, recherche);
    // Every change of text runs the query again, so the list narrows as the user types.
    for (QLineEdit* edit : {EdRechNum, EdRechRaisoc, EdRechRef})
        connect(edit, &QLineEdit::textChanged, this, &TFrmAideFacture_Acpt::Filtrer);

    BtOk = BtnValider;
    BtOk->setObjectName(QStringLiteral("BtOk"));
    BtOk->setText(QStringLiteral("Suivant"));
    // Taken before any filter is prepared, so that "%1" is still in the text and each search
    // starts from it instead of piling onto the previous one.
    modele_ = QrSelect->SQLText();
}

void TFrmAideFacture_Acpt::showEvent(QShowEvent* event)
{
    TConditionsRecherche conditions;
    AttendantAcompte(conditions);
    // The filter goes in before the base class handles the showing, so the list does not start
    // from the bare template. Texts in the search boxes play no part here.
    conditions.Preparer(*QrSelect, modele_);
    TFrmListeSelection::showEvent(event);
    Dimensionner();
    MajSuivant();
}

void TFrmAideFacture_Acpt::Filtrer()
{
    TConditionsRecherche conditions;
    // The base conditions are added again at each search because conditions starts empty; without
    // them, typing would bring in paid or cancelled invoices and other document types.
    AttendantAcompte(conditions);
    ChercherNumeroClientReference(conditions, *EdRechNum, *EdRechRaisoc, *EdRechRef);
    conditions.Preparer(*QrSelect, modele_);
    QrSelect->Open();
    QrSelect->First();
    Navigation->MajNavigation();
    MajSuivant();
}

void TFrmAideFacture_Acpt::MajSuivant()
{
    BtOk->setEnabled(!QrSelect->IsEmpty());
}

void TFrmAideFacture_Acpt::Dimensionner()
{
    // Without numbering settings the length counts as 0, which the sizing below then treats like
    // any other length it is given.
    const int longueur = Prefixe ? Prefixe->WLgNumFact() : 0;
    DimensionnerRechercheNumero(*DbgListe, ColNum, *EdRechNum, longueur, {90, 130, 160}, {110, 145, 175});
    // Another length keeps the widths of the shortest numbers; without references the name takes
    // their room.
    const int rang = std::max(0, RangLongueurNumero(longueur));
    // References are shown when the general settings are not loaded.
    const bool reference = ParamGeneraux == nullptr || ParamGeneraux->WSaisieReference();
    EdRechRef->setVisible(reference);
    DbgListe->setColumnHidden(ColRef, !reference);
    // The name gains exactly the width of the hidden column: 255 + 230 = 485, 235 + 210 = 445 and
    // 225 + 200 = 425, so the total width is the same with or without references.
    const TLargeursNumero nom = reference ? TLargeursNumero{255, 235, 225} : TLargeursNumero{485, 445, 425};
    DbgListe->setColumnWidth(ColRaisoc, nom[rang]);
    DbgListe->setColumnWidth(ColRef, TLargeursNumero{230, 210, 200}[rang]);
}

bool SelectFactureAcompte(QString& NumFacture, QString& CodeClient, QString& NomClient, QString& NumBdcClient)
{
    const auto fiche = std::make_unique<TFrmAideFacture_Acpt>();
    // Acceptance alone is not enough: the query must also be open on at least one row. On false
    // the four parameters keep the values the caller gave them.
    if (fiche->exec() != QDialog::Accepted || !fiche->QrSelect->Active() || fiche->QrSelect->IsEmpty())
        return false;
    // A reference into the dialog's own query, so the fields are copied out while fiche is still
    // alive.
    const TSQuery& facture = *fiche->QrSelect;
    NumFacture = facture.FieldByName(QStringLiteral("DF_NUM")).AsString();
    CodeClient = facture.FieldByName(QStringLiteral("CLI_CODE")).AsString();
    NomClient = facture.FieldByName(QStringLiteral("CLI_RAISOC")).AsString();
    NumBdcClient = facture.FieldByName(QStringLiteral("NUM_BDC_CLIENT")).AsString();
    return true;
}
