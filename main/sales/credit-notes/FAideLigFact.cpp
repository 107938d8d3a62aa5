/*
 * Lets the user tick the invoice lines and fees to refund, and returns the fees through
 * SelectLignesAvoir. The ticks are written straight into the shared set MdBaseFactDev->CdsLigFact,
 * while the fee flags, the fee amounts and the running total live in the dialog. Ticking a line or
 * all of them updates Total and the label of BtnTous, which also serves as the state of that
 * button. Valider checks the choice and closes the dialog only when it holds. The set must be
 * filled before the dialog is built, because the constructor reads its first line to choose the
 * columns.
 */
#include "FAideLigFact.h"

#include "DataSetModel.h"
#include "DecimalText.h"
#include "DialoguesDocument.h"
#include "FSelection.h"
#include "FormatNombre.h"
#include "Grille.h"
#include "MBaseFactDev.h"
#include "Messages.h"
#include "Navigation.h"
#include "OutilsDonnees.h"
#include "UClassesParam.h"
#include "UPaiCom1.h"
#include "UPaiCom1Fiche.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

using namespace donnees;

namespace {

// The set is shared with the rest of the program, so moving its current record or posting to it is
// seen outside this dialog. MdBaseFactDev must exist before the first call, which the constructor
// makes in its initialiser list.
TClientDataSet& Lignes()
{
    return MdBaseFactDev->CdsLigFact;
}

// Amounts are compared as whole cents because a double seldom holds a decimal exactly: 0.29 * 100
// gives 28.999999999999996, which a plain cast would cut to 28 and llround brings to 29.
long long Cents(double Montant)
{
    return std::llround(Montant * 100);
}

QString Montant(double Valeur)
{
    return FormatFloat(QStringLiteral("### ##0.00"), Valeur).trimmed();
}

QPushButton* Bouton(QWidget* Parent, const char* Nom, const QString& Libelle, const QString& Bulle)
{
    auto* b = new QPushButton(Libelle, Parent);
    b->setObjectName(QString::fromLatin1(Nom));
    b->setToolTip(Bulle);
    // Qt makes the push buttons of a dialog auto-default, so Enter typed in a fee box would
    // otherwise press one of them.
    b->setAutoDefault(false);
    b->setMinimumSize(110, 32);
    return b;
}

// The box starts disabled, since its check box starts unticked, but already shows the invoice's
// amount. The validator only limits the characters: no minus sign can be typed, while a text such
// as "1,2,3" still gets through to MontantFrais.
QLineEdit* SaisieFrais(QWidget* Parent, const char* Nom, double Valeur)
{
    auto* e = new QLineEdit(Parent);
    e->setObjectName(QString::fromLatin1(Nom));
    e->setAlignment(Qt::AlignRight);
    e->setMaximumWidth(90);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 .,]*")), e));
    e->setText(FormatFloat(QStringLiteral("0.00"), Valeur));
    e->setEnabled(false);
    return e;
}

QLabel* Etiquette(QWidget* Parent, const char* Nom, const QString& Texte = {})
{
    auto* l = new QLabel(Texte, Parent);
    l->setObjectName(QString::fromLatin1(Nom));
    return l;
}

} // namespace

// The invoice's fees are stored twice: MntFraisPort and MntFraisDossier are overwritten with the
// amounts accepted, while the private copies keep the ceiling they are checked against. regle_
// holds the set's BeforePost event for as long as the dialog lives, which covers each Post made by
// a tick.
TFrmAideLigFact::TFrmAideLigFact(const QString& TypeRemise, double MntRemise, double FraisPortFacture, double FraisDossierFacture, QWidget* parent)
    : QDialog(parent)
    , MntFraisPort(FraisPortFacture)
    , MntFraisDossier(FraisDossierFacture)
    , fraisPortFacture_(FraisPortFacture)
    , fraisDossierFacture_(FraisDossierFacture)
    , regle_(Lignes().BeforePost)
{
    setObjectName(QStringLiteral("FrmAideLigFact"));
    setWindowTitle(S("Sélection des lignes de factures à rembourser dans l'avoir"));
    resize(900, 520);

    TClientDataSet& lignes = Lignes();
    // The first line decides for the whole grid whether the unit price and gross total shown are
    // the tax-inclusive or the HT fields.
    bool ttc = false;
    lignes.WithRecord(0, [&] { ttc = Champ(lignes, "FACTURER_TTC").AsString() == oui; });
    auto* source = new DataSetModel(&lignes, this);
    source->SetColumns(
        {QStringLiteral("ART_CODE"), QStringLiteral("ART_DESIGNATION_TXT"), QStringLiteral("TYP_ART"), QStringLiteral("ART_QTE"),
            ttc ? QStringLiteral("ART_PU") : QStringLiteral("ART_PU_HT"), ttc ? QStringLiteral("DF_MNT_LIG") : QStringLiteral("DF_MNT_LIG_HT"),
            QStringLiteral("DF_TYPE_REMISE"), QStringLiteral("MNT_TTC_TVA"), QStringLiteral("SELECTED"), QStringLiteral("DF_MNT_LIG_TTC")},
        {QStringLiteral("Code"), S("Désignation"), QStringLiteral("B/S"), S("Qté"), ttc ? QStringLiteral("P.U.") : QStringLiteral("P.U. HT"),
            ttc ? QStringLiteral("Total Brut") : QStringLiteral("Total brut HT"), QStringLiteral("Type remise"), QStringLiteral("Total TTC"),
            S("Sélection"), QStringLiteral("Total Net")});
    DbgLigFact = new TGrille(QStringLiteral("DbgLigFact"), &lignes, source, this);
    DbgLigFact->setAlternatingRowColors(true);
    DbgLigFact->DimensionnerColonnes({110, 220, 70, 60, 80, 90, 90, 90, 70, 90});
    Navigation = new TNavigation(&lignes, this);
    connect(&lignes, &TDataSet::scrolled, Navigation, &TNavigation::MajNavigation);

    CbxFraisDePort = new QCheckBox(QStringLiteral("Frais de port"), this);
    CbxFraisDePort->setObjectName(QStringLiteral("CbxFraisDePort"));
    CbxFraisDeDossier = new QCheckBox(QStringLiteral("Frais de dossier"), this);
    CbxFraisDeDossier->setObjectName(QStringLiteral("CbxFraisDeDossier"));
    EdFraisDePort = SaisieFrais(this, "EdFraisDePort", FraisPortFacture);
    EdFraisDeDossier = SaisieFrais(this, "EdFraisDeDossier", FraisDossierFacture);
    LblRemise = Etiquette(this, "LblRemise", Montant(MntRemise));
    LblUTRemise = Etiquette(this, "LblUTRemise", TypeRemise == QLatin1String("P") ? QStringLiteral("%") : S("€"));
    LblTotal = Etiquette(this, "LblTotal");
    LblTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LblTotal->setMinimumWidth(90);

    BtnSelUn = Bouton(this, "BtnSelUn", S("Sélection"), S("Sélectionner ou désélectionner la ligne"));
    BtnTous = Bouton(this, "BtnTous", QStringLiteral("Tous"), S("Sélectionner ou désélectionner toutes les lignes"));
    BtnEnregistrer = Bouton(this, "BtnEnregistrer", QStringLiteral("Valider"), S("Générer l'avoir avec votre sélection"));
    BtnAnnuler = Bouton(this, "BtnAnnuler", QStringLiteral("Annuler"), S("Annuler la sélection"));

    auto* frais = new QGridLayout;
    frais->addWidget(CbxFraisDePort, 0, 0);
    frais->addWidget(EdFraisDePort, 0, 1);
    frais->addWidget(new QLabel(S("€"), this), 0, 2);
    frais->addWidget(CbxFraisDeDossier, 1, 0);
    frais->addWidget(EdFraisDeDossier, 1, 1);
    frais->addWidget(new QLabel(S("€"), this), 1, 2);
    frais->addWidget(new QLabel(QStringLiteral("Remise de la facture"), this), 0, 4);
    frais->addWidget(LblRemise, 0, 5);
    frais->addWidget(LblUTRemise, 0, 6);
    frais->addWidget(new QLabel(S("Total sélectionné"), this), 1, 4);
    frais->addWidget(LblTotal, 1, 5);
    frais->addWidget(new QLabel(S("€"), this), 1, 6);
    frais->setColumnStretch(3, 1);
    auto* bas = new QHBoxLayout;
    bas->addWidget(Navigation);
    bas->addWidget(BtnSelUn);
    bas->addWidget(BtnTous);
    bas->addStretch();
    bas->addWidget(BtnEnregistrer);
    bas->addWidget(BtnAnnuler);
    auto* colonne = new QVBoxLayout(this);
    colonne->addWidget(DbgLigFact, 1);
    colonne->addLayout(frais);
    colonne->addLayout(bas);

    connect(BtnSelUn, &QPushButton::clicked, this, &TFrmAideLigFact::SelectionnerLigne);
    connect(DbgLigFact, &QAbstractItemView::doubleClicked, this, &TFrmAideLigFact::SelectionnerLigne);
    connect(BtnTous, &QPushButton::clicked, this, &TFrmAideLigFact::SelectionnerTout);
    connect(BtnEnregistrer, &QPushButton::clicked, this, &TFrmAideLigFact::Valider);
    connect(BtnAnnuler, &QPushButton::clicked, this, &QDialog::reject);
    // The flag is passed by reference, so the toggle writes directly into the public member that
    // Valider and SelectLignesAvoir read.
    connect(CbxFraisDePort, &QCheckBox::toggled, this, [this] { CocherFrais(CbxFraisDePort, EdFraisDePort, FraisPort); });
    connect(CbxFraisDeDossier, &QCheckBox::toggled, this, [this] { CocherFrais(CbxFraisDeDossier, EdFraisDeDossier, FraisDossier); });
}

void TFrmAideLigFact::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    CouleursBoutonsSelection(BtnEnregistrer, BtnAnnuler);
    if (ParamGeneraux != nullptr)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
    TClientDataSet& lignes = Lignes();
    lignes.First();
    Navigation->MajNavigation();
    const bool avecLignes = !lignes.IsEmpty();
    for (QWidget* w : std::initializer_list<QWidget*>{DbgLigFact, BtnTous, BtnSelUn})
        w->setEnabled(avecLignes);
    AfficherTotal();
    DbgLigFact->setFocus(Qt::OtherFocusReason);
}

void TFrmAideLigFact::AfficherTotal()
{
    LblTotal->setText(Montant(Total));
}

// Inverts the tick of the current line and moves Total by its amount, rounded to 2 decimals so
// that the sum agrees with the amounts shown. With lines of 10.00 and 25.50, ticking the second
// gives 25.50 and leaves "Tous"; ticking the first gives 35.50 and turns the button to "Aucun";
// unticking it goes back to 25.50 and "Tous".
void TFrmAideLigFact::SelectionnerLigne()
{
    TClientDataSet& lignes = Lignes();
    if (lignes.IsEmpty())
        return;
    // The state and the amount are read before the edit, because the new tick and the sign of the
    // change both depend on the old state.
    const bool coche = Champ(lignes, "SELECTED").AsString() == oui;
    const double montant = arrondi(Champ(lignes, "DF_MNT_LIG_TTC").AsFloat(), 2);
    lignes.Edit();
    Champ(lignes, "SELECTED").SetAsString(coche ? non : oui);
    lignes.Post();
    Total += coche ? -montant : montant;
    // The scan stops at the first unticked line. It goes through WithRecord and not First and
    // Next, which would move the user's current line.
    bool toutes = true;
    for (int r = 0; r < lignes.RecordCount() && toutes; ++r)
        lignes.WithRecord(r, [&] { toutes = Champ(lignes, "SELECTED").AsString() == oui; });
    BtnTous->setText(toutes ? QStringLiteral("Aucun") : QStringLiteral("Tous"));
    AfficherTotal();
}

void TFrmAideLigFact::SelectionnerTout()
{
    TClientDataSet& lignes = Lignes();
    // The label is the state: "Tous" means that a click ticks, anything else that it unticks.
    // Changing the wording here, in the constructor or in SelectionnerLigne requires changing it
    // in all of them.
    const bool cocher = BtnTous->text() == QLatin1String("Tous");
    const int courante = lignes.RecNo();
    // The sum restarts from 0, so lines already ticked one by one are not counted twice.
    Total = 0;
    for (lignes.First(); !lignes.Eof(); lignes.Next()) {
        lignes.Edit();
        Champ(lignes, "SELECTED").SetAsString(cocher ? oui : non);
        lignes.Post();
        if (cocher)
            Total += arrondi(Champ(lignes, "DF_MNT_LIG_TTC").AsFloat(), 2);
    }
    // The loop ends past the last line; the user is put back on the line that was current.
    lignes.SetRecNo(courante);
    BtnTous->setText(cocher ? QStringLiteral("Aucun") : QStringLiteral("Tous"));
    AfficherTotal();
}

// Here Montant is the edit box and hides the function of that name. The first tick offers the
// invoice's amount. Unticking writes 0.00, and ticking again leaves that 0.00, so the amount must
// then be typed, as MontantFrais refuses 0.
void TFrmAideLigFact::CocherFrais(QCheckBox* Case, QLineEdit* Montant, bool& Drapeau)
{
    Drapeau = Case->isChecked();
    Montant->setEnabled(Drapeau);
    if (!Drapeau)
        Montant->setText(FormatFloat(QStringLiteral("0.00"), 0));
}

bool TFrmAideLigFact::MontantFrais(QLineEdit* Montant, double Facture, const QString& TropEleve, const QString& Obligatoire, double& Resultat)
{
    const double saisi = NormalizedNumberText(Montant->text()).toDouble();
    const QString refus = Cents(saisi) > Cents(Facture) ? TropEleve : Cents(saisi) == 0 ? Obligatoire : QString();
    if (!refus.isEmpty()) {
        MessageDlgErreur(refus);
        Montant->setFocus(Qt::OtherFocusReason);
        return false;
    }
    Resultat = saisi;
    return true;
}

void TFrmAideLigFact::Valider()
{
    TClientDataSet& lignes = Lignes();
    lignes.CheckBrowseMode();
    // The ticks decide and not Total, so a ticked line worth 0.00 counts as a choice.
    bool ligne = false;
    for (int r = 0; r < lignes.RecordCount() && !ligne; ++r)
        lignes.WithRecord(r, [&] { ligne = Champ(lignes, "SELECTED").AsString() == oui; });
    if (!ligne && !FraisPort && !FraisDossier) {
        MessageDlgErreur(S("Vous devez sélectionner au moins un élément pour générer l'avoir"));
        return;
    }
    // An unticked fee is not checked. On a refusal the dialog stays open, with the focus in the
    // box concerned.
    if (FraisPort
        && !MontantFrais(EdFraisDePort, fraisPortFacture_,
            S("Le montant des frais de port saisi sur l'avoir est supérieur au montant des frais de port de la facture initiale, veuillez "
              "vérifier votre saisie"),
            S("La saisie du montant des frais de port à rembourser est obligatoire si vous cochez la case \"Frais de port\""), MntFraisPort))
        return;
    if (FraisDossier
        && !MontantFrais(EdFraisDeDossier, fraisDossierFacture_,
            S("Le montant des frais de dossier saisi sur l'avoir est supérieur au montant des frais de dossier de la facture initiale, "
              "veuillez vérifier votre saisie"),
            S("La saisie du montant des frais de dossier à rembourser est obligatoire si vous cochez la case \"Frais de dossier\""), MntFraisDossier))
        return;
    accept();
}

// The two amounts go in as the invoice's fees and come out as the fees to refund. For a fee left
// unticked the amount returned is still the invoice's, so it counts only when its flag is true. On
// a cancel the arguments are unchanged, but ticks already posted to the shared set are not taken
// back here.
bool SelectLignesAvoir(
    const QString& TypeRemise, double MntRemise, bool& FraisPort, bool& FraisDossier, double& MntFraisPort, double& MntFraisDossier)
{
    const auto fiche = std::make_unique<TFrmAideLigFact>(TypeRemise, MntRemise, MntFraisPort, MntFraisDossier);
    if (fiche->exec() != QDialog::Accepted)
        return false;
    FraisPort = fiche->FraisPort;
    FraisDossier = fiche->FraisDossier;
    MntFraisPort = fiche->MntFraisPort;
    MntFraisDossier = fiche->MntFraisDossier;
    return true;
}
