/*
 * Lets the user pick one quote or order from a list that is read again at each change of a search
 * box or kind box. The constructor keeps the query text as a model, and both the first display and
 * Filtrer build a fresh set of conditions and apply it to that model. SelectDevis runs the dialog
 * modally and copies the number and kind of the current row out before the dialog is destroyed.
 */
#include "FAideDevis.h"

#include "ConditionsRecherche.h"
#include "ControlesParNom.h"
#include "FormatNombre.h"
#include "Grille.h"
#include "Navigation.h"
#include "QrSigma.h"
#include "RechercheNumero.h"
#include "UClassesParam.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>

#include <memory>

namespace {

// Positions in the column list given to the base class below; a column added or moved there must
// be added or moved here too.
enum Colonne { ColType, ColNum, ColRaisoc, ColRef, ColDate };

QCheckBox* Kind(QWidget* Parent, const char* Nom, const QString& Texte)
{
    auto* box = new QCheckBox(Texte, Parent);
    box->setObjectName(QString::fromLatin1(Nom));
    box->setChecked(true);
    return box;
}

} // namespace

TFrmSelDevis::TFrmSelDevis(bool AvecCommandes, QWidget* parent)
    : TFrmListeSelection(QStringLiteral("FrmSelDevis"), QStringLiteral("Sélection Rarod"),
        QStringLiteral("Select * From FACTDEV %1 order by df_num desc"),
        {
            {QStringLiteral("DF_TYPE"), QStringLiteral("Dev. / BdC"), 70, ftString, 2},
            {QStringLiteral("DF_NUM"), QStringLiteral("N° Rarod"), 110, ftString, 15},
            {QStringLiteral("CLI_RAISOC"), QStringLiteral("Raison Sociale"), 220, ftString, 60},
            {QStringLiteral("DF_REF"), QStringLiteral("Objet"), 220, ftString, 64},
            {QStringLiteral("DF_DATE"), QStringLiteral("Date"), 90, ftDateTime},
        },
        parent)
    , avecCommandes_(AvecCommandes)
{
    resize(760, 480);
    FormaterDate(QrSelect->FieldByName(QStringLiteral("DF_DATE")));
    EdRechNum = ChampRecherche(this, "EdRechNum", QStringLiteral("Rechercher par numéro"));
    EdRechRaisoc = ChampRecherche(this, "EdRechRaisoc", QStringLiteral("Rechercher par raison sociale"));
    EdRechRef = ChampRecherche(this, "EdRechRef", QStringLiteral("Rechercher par objet"));
    CbxDevis = Kind(this, "CbxDevis", QStringLiteral("Rarod"));
    CbxBdC = Kind(this, "CbxBdC", QStringLiteral("BdC"));
    auto* recherche = new QHBoxLayout;
    recherche->addWidget(CbxDevis);
    recherche->addWidget(CbxBdC);
    recherche->addWidget(EdRechNum, 1);
    recherche->addWidget(EdRechRaisoc, 2);
    recherche->addWidget(EdRechRef, 2);
    // Index 0 puts the search row above what the base class has already placed in the page.
    Disposition->insertLayout(0, recherche);

    for (QLineEdit* edit : {EdRechNum, EdRechRaisoc, EdRechRef})
        connect(edit, &QLineEdit::textChanged, this, &TFrmSelDevis::Filtrer);
    // The clicked signal comes from the user only, not from setChecked: the ticks set by
    // KindDecoche and showEvent therefore start no extra read, and the single Filtrer below runs
    // once both boxes are settled.
    connect(CbxDevis, &QCheckBox::clicked, this, [this](bool Coche) {
        if (!Coche)
            KindDecoche(CbxBdC);
        Filtrer();
    });
    connect(CbxBdC, &QCheckBox::clicked, this, [this](bool Coche) {
        if (!Coche)
            KindDecoche(CbxDevis);
        Filtrer();
    });
    // Taken before the first Preparer, so that each search starts from the query without
    // conditions and those of the previous search do not pile up.
    modele_ = QrSelect->SQLText();
}

void TFrmSelDevis::KindDecoche(QCheckBox* Autre)
{
    if (!Autre->isChecked())
        Autre->setChecked(true);
}

void TFrmSelDevis::showEvent(QShowEvent* event)
{
    CbxDevis->setVisible(avecCommandes_);
    CbxBdC->setVisible(avecCommandes_);
    // A dialog shown again starts with both kinds ticked, matching the condition set below.
    CbxDevis->setChecked(true);
    CbxBdC->setChecked(true);
    TConditionsRecherche conditions;
    conditions.Ajouter(avecCommandes_ ? QStringLiteral("DF_TYPE in ('DV','BC')") : QStringLiteral("DF_TYPE = 'DV'"));
    conditions.Preparer(*QrSelect, modele_);
    TFrmListeSelection::showEvent(event);
    Dimensionner();
}

void TFrmSelDevis::Filtrer()
{
    TConditionsRecherche conditions;
    // Without orders the hidden boxes, both ticked, are ignored and only DV is read. With orders,
    // CbxDevis alone gives DV, CbxBdC alone gives BC, and both give the two kinds.
    if (!avecCommandes_ || (CbxDevis->isChecked() && !CbxBdC->isChecked()))
        conditions.Ajouter(QStringLiteral("DF_TYPE = 'DV'"));
    else if (CbxBdC->isChecked() && !CbxDevis->isChecked())
        conditions.Ajouter(QStringLiteral("DF_TYPE = 'BC'"));
    else
        conditions.Ajouter(QStringLiteral("DF_TYPE in ('DV','BC')"));
    conditions.Contient(QStringLiteral("DF_NUM"), QStringLiteral("NUM"), EdRechNum->text(), true);
    conditions.Contient(QStringLiteral("CLI_RAISOC"), QStringLiteral("RAISOC"), EdRechRaisoc->text());
    conditions.Contient(QStringLiteral("DF_REF"), QStringLiteral("REF"), EdRechRef->text());
    conditions.Preparer(*QrSelect, modele_);
    QrSelect->Open();
    // The list has just been read again, so the current row goes back to the newest number before
    // the navigation buttons are brought in line with it.
    QrSelect->First();
    Navigation->MajNavigation();
}

void TFrmSelDevis::Dimensionner()
{
    // The numbering prefixes make a number 8, 13 or 15 characters long: the number box takes
    // that many and the columns follow.
    DimensionnerRechercheNumero(
        *DbgExercice, ColNum, *EdRechNum, QrSelect->IsEmpty() ? 0 : int(QrSelect->FieldByName(QStringLiteral("DF_NUM")).AsString().size()));
    // The reference is shown when the general settings are not loaded; its search box and its
    // column are shown or hidden together.
    const bool reference = ParamGeneraux == nullptr || ParamGeneraux->WSaisieReference();
    EdRechRef->setVisible(reference);
    DbgExercice->setColumnHidden(ColRef, !reference);
}

bool SelectDevis(QString& NumDoc, QString& TypeDoc, bool AvecCommandes)
{
    // Held by a smart pointer and without a parent, the dialog is freed on both ways out.
    const auto fiche = std::make_unique<TFrmSelDevis>(AvecCommandes);
    if (fiche->exec() != QDialog::Accepted)
        return false;
    // Confirming an empty or closed list still returns true, with both texts empty: a caller must
    // test NumDoc before using it.
    const bool vide = !fiche->QrSelect->Active() || fiche->QrSelect->IsEmpty();
    NumDoc = vide ? QString() : fiche->QrSelect->FieldByName(QStringLiteral("DF_NUM")).AsString();
    TypeDoc = vide ? QString() : fiche->QrSelect->FieldByName(QStringLiteral("DF_TYPE")).AsString();
    return true;
}
