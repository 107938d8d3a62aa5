/*
 * Sets the bank commissions of a payment mode: a fixed part, a grid of amount intervals, a
 * supplier and an expense type. The dialog keeps no figures of its own: a click calls the module,
 * the data sources signal what changed, and MajControles redraws the controls from the datasets.
 * An interval is entered in a second dialog working on the same dataset, and is saved from there,
 * whereas the fixed settings wait in QrCommissionBQE for "Enregistrer". Both "Annuler" and
 * "Fermer" need the intervals to pass their check before they drop what is pending and close.
 */
#include "FCommissionBQE.h"

#include "AnnulationSaisie.h"
#include "BoutonVerre.h"
#include "DataSetModel.h"
#include "RegistreFenetres.h"
#include "FCommissionBQE_Var.h"
#include "FieldBinder.h"
#include "Grille.h"
#include "MModePaiement.h"
#include "Messages.h"
#include "Navigation.h"
#include "UClassesParam.h"
#include "UStdCom1.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1Fiche.h"
#include "VclDerivControles.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Binds a drop-down at both ends: ListeSource gives the choices, and Champ of Source receives the
// chosen one. Cle is both the key and the displayed field, so the user sees the code, and its
// wording goes to a label beside it.
TSDBLookupComboBox* Liste(
    QWidget* Parent, const char* Nom, TDataSource* ListeSource, const char* Cle, TDataSource* Source, const char* Champ, const QString& Bulle = {})
{
    auto* combo = new TSDBLookupComboBox(Parent);
    combo->setObjectName(QString::fromLatin1(Nom));
    combo->setToolTip(Bulle);
    combo->SetListSource(ListeSource);
    combo->SetKeyField(QString::fromLatin1(Cle));
    combo->SetListField(QString::fromLatin1(Cle));
    combo->SetDataSource(Source);
    combo->SetDataField(QString::fromLatin1(Champ));
    return combo;
}

// Starts empty; MajControles writes the wording of the chosen code into it.
QLabel* Etiquette(QWidget* Parent, const char* Nom)
{
    auto* label = new QLabel(Parent);
    label->setObjectName(QString::fromLatin1(Nom));
    return label;
}

QPushButton* Plus(QWidget* Parent, const char* Nom, const QString& Bulle)
{
    return BoutonVerre(Parent, QString::fromLatin1(Nom), QStringLiteral("+"), GrisRepos, GrisSurvol, Bulle);
}

} // namespace

// Takes MdModePaiement once and keeps it, so the module must exist before the dialog and outlive
// it: the constructor connects to its sources and the destructor still writes to it.
TFrmCommissionBQE::TFrmCommissionBQE(QWidget* parent)
    : QDialog(parent)
    , Module(MdModePaiement)
{
    setObjectName(QStringLiteral("FrmCommissionBQE"));
    setWindowTitle(QStringLiteral("Paramétrage des commissions bancaires"));
    // done() also frees a dialog that has this attribute, so nothing may use the object once it
    // has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    Binder = new TFieldBinder(&Module->DsCommissionBQE, this);

    auto* fixe = new QGroupBox(this);
    auto* fixes = new QGridLayout(fixe);
    // Not bound to a field, like CbxCommVariable below: MajControles sets its state from the
    // module, and a click goes through the module's own method.
    CbxCommFixe = new QCheckBox(QStringLiteral("Commission bancaire (fixe)"), fixe);
    CbxCommFixe->setObjectName(QStringLiteral("CbxCommFixe"));
    EdMntCommFixe = new QLineEdit(fixe);
    EdMntCommFixe->setObjectName(QStringLiteral("EdMntCommFixe"));
    Binder->Bind(EdMntCommFixe, QStringLiteral("COMM_FIXE_MNT"));
    EdUniteCommFixe = Liste(fixe, "EdUniteCommFixe", &Module->DsTypeRemise, "DF_TYPE_REMISE", &Module->DsCommissionBQE, "COMM_FIXE_UNITE",
        QStringLiteral("Selectionner le type de commission à appliquer (€ ou %)"));
    LblUniteCommFixe = Etiquette(fixe, "LblUniteCommFixe");
    fixes->addWidget(CbxCommFixe, 0, 0, 1, 3);
    fixes->addWidget(new QLabel(QStringLiteral("Montant de la commission"), fixe), 1, 0);
    fixes->addWidget(EdMntCommFixe, 1, 1);
    fixes->addWidget(new QLabel(QStringLiteral("Type commission (Montant ou Pourcentage)"), fixe), 2, 0);
    fixes->addWidget(EdUniteCommFixe, 2, 1);
    fixes->addWidget(LblUniteCommFixe, 2, 2);

    auto* variable = new QGroupBox(this);
    auto* variables = new QVBoxLayout(variable);
    CbxCommVariable = new QCheckBox(QStringLiteral("Commission bancaire (variable)"), variable);
    CbxCommVariable->setObjectName(QStringLiteral("CbxCommVariable"));
    auto* modele = new DataSetModel(&Module->QrCommissionBQEVar, this);
    // Fields and titles pair by position, so a column added to one list needs its title at the
    // same place in the other.
    modele->SetColumns({QStringLiteral("COMM_VAR_DE"), QStringLiteral("COMM_VAR_A"), QStringLiteral("COMM_VAR_VALEUR"),
                           QStringLiteral("COMM_VAR_UNITE"), QStringLiteral("COMM_FIXE_VALEUR")},
        {QStringLiteral("A partir de ___ €"), QStringLiteral("Jusqu'à ___  € (inclus)"), QStringLiteral("Commission"), QStringLiteral("% ou Montant"),
            QStringLiteral("Comm. complémentaire")});
    DbgCommissionVar = new TGrille(QStringLiteral("DbgCommissionVar"), &Module->QrCommissionBQEVar, modele, variable);
    DbgCommissionVar->setToolTip(QStringLiteral("Liste des commissions bancaires"));
    Navigation = new TNavigation(&Module->QrCommissionBQEVar, variable);
    BtnCreer = BoutonVerre(variable, QStringLiteral("BtnCreer"), QStringLiteral("Créer"), RougeRepos, RougeSurvol,
        QStringLiteral("Créer une ligne de commission variable"));
    BtnModifier = BoutonVerre(variable, QStringLiteral("BtnModifier"), QStringLiteral("Modifier"), GrisRepos, GrisSurvol,
        QStringLiteral("Modifier la commission sélectionnée dans le tableau"));
    BtnSupprimer = BoutonVerre(variable, QStringLiteral("BtnSupprimer"), QStringLiteral("Supprimer"), GrisRepos, GrisSurvol,
        QStringLiteral("Supprimer l'intervalle de la commission bancaire sélectionnée dans le tableau"));
    auto* actions = new QHBoxLayout;
    actions->addWidget(Navigation);
    actions->addStretch();
    for (QPushButton* b : {BtnCreer, BtnModifier, BtnSupprimer})
        actions->addWidget(b);
    variables->addWidget(CbxCommVariable);
    variables->addWidget(DbgCommissionVar);
    variables->addLayout(actions);

    auto* imputation = new QGridLayout;
    EdFournisseur = Liste(this, "EdFournisseur", &Module->DsFournisseur, "FOU_CODE", &Module->DsCommissionBQE, "FOU_CODE");
    LblFournisseur = Etiquette(this, "LblFournisseur");
    BtnAjoutFournisseur = Plus(this, "BtnAjoutFournisseur", QStringLiteral("Ajouter un fournisseur"));
    EdTypeDepense = Liste(this, "EdTypeDepense", &Module->DsTypDepense, "CODE_TYP_DEP", &Module->DsCommissionBQE, "TYPE_DEPENSE_COMM",
        QStringLiteral("Sélectionner le type de dépense associé à la commission bancaire"));
    LblTypeDepense = Etiquette(this, "LblTypeDepense");
    BtnAjoutTypeDepense = Plus(this, "BtnAjoutTypeDepense", QStringLiteral("Ajouter un type de dépense"));
    imputation->addWidget(new QLabel(QStringLiteral("Fournisseur"), this), 0, 0);
    imputation->addWidget(EdFournisseur, 0, 1);
    imputation->addWidget(BtnAjoutFournisseur, 0, 2);
    imputation->addWidget(LblFournisseur, 0, 3);
    imputation->addWidget(new QLabel(QStringLiteral("Type de dépense *"), this), 1, 0);
    imputation->addWidget(EdTypeDepense, 1, 1);
    imputation->addWidget(BtnAjoutTypeDepense, 1, 2);
    imputation->addWidget(LblTypeDepense, 1, 3);

    BtnEnregistrer = BoutonVerre(this, QStringLiteral("BtnEnregistrer"), QStringLiteral("Enregistrer"), RougeRepos, RougeSurvol);
    BtnAnnuler = BoutonVerre(this, QStringLiteral("BtnAnnuler"), QStringLiteral("Annuler"), GrisRepos, GrisSurvol);
    BtnFermer = BoutonVerre(this, QStringLiteral("BtnFermer"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol);
    auto* boutons = new QHBoxLayout;
    boutons->addWidget(new QLabel(QStringLiteral("* Champs obligatoires"), this));
    boutons->addStretch();
    for (QPushButton* b : {BtnEnregistrer, BtnAnnuler, BtnFermer})
        boutons->addWidget(b);

    auto* page = new QVBoxLayout(this);
    page->addWidget(fixe);
    page->addWidget(variable);
    page->addLayout(imputation);
    page->addLayout(boutons);

    // clicked and not toggled: MajControles calls setChecked, which can emit toggled but does not
    // emit clicked, so a redraw cannot be taken for a choice of the user.
    connect(CbxCommFixe, &QCheckBox::clicked, this, &TFrmCommissionBQE::CbxCommFixeClick);
    connect(CbxCommVariable, &QCheckBox::clicked, this, &TFrmCommissionBQE::CbxCommVariableClick);
    connect(BtnCreer, &QPushButton::clicked, this, &TFrmCommissionBQE::BtnCreerClick);
    connect(BtnModifier, &QPushButton::clicked, this, &TFrmCommissionBQE::BtnModifierClick);
    connect(BtnSupprimer, &QPushButton::clicked, this, &TFrmCommissionBQE::BtnSupprimerClick);
    connect(BtnEnregistrer, &QPushButton::clicked, this, &TFrmCommissionBQE::BtnEnregistrerClick);
    connect(BtnAnnuler, &QPushButton::clicked, this, &TFrmCommissionBQE::BtnAnnulerClick);
    connect(BtnFermer, &QPushButton::clicked, this, &TFrmCommissionBQE::BtnFermerClick);
    connect(BtnAjoutFournisseur, &QPushButton::clicked, this, &TFrmCommissionBQE::BtnAjoutFournisseurClick);
    connect(BtnAjoutTypeDepense, &QPushButton::clicked, this, &TFrmCommissionBQE::BtnAjoutTypeDepenseClick);
    connect(DbgCommissionVar, &QTableView::clicked, Navigation, &TNavigation::MajNavigation);
    // Listening to both datasets keeps the buttons and labels right when the change comes from the
    // module or from the interval dialog.
    for (TSDataSource* source : {&Module->DsCommissionBQE, &Module->DsCommissionBQEVar}) {
        connect(source, &TDataSource::DataChange, this, &TFrmCommissionBQE::MajControles);
        connect(source, &TDataSource::StateChange, this, &TFrmCommissionBQE::MajControles);
    }
    // Registered once the controls are built and named, since Montrer looks them up by name.
    Module->VueCommission = this;
    FrmCommissionBQE = this;
}

// Withdraws both registrations, but only where they still name this dialog, so one opened since
// keeps its own.
TFrmCommissionBQE::~TFrmCommissionBQE()
{
    if (Module->VueCommission == this)
        Module->VueCommission = nullptr;
    if (FrmCommissionBQE == this)
        FrmCommissionBQE = nullptr;
}

void TFrmCommissionBQE::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Without ParamGeneraux the setting of the help bubbles is simply not applied.
    if (ParamGeneraux)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
    // The data is prepared before the binder and the controls are refreshed, because both read the
    // current row.
    ExecuterCommande([this] { Module->PreparerCommission(); }, Module->QrCommissionBQE);
    Binder->Refresh();
    MajControles();
}

// Finds the control by its object name. Renaming a control in the constructor without changing the
// name asked for makes this call do nothing.
void TFrmCommissionBQE::Montrer(const QString& Controle)
{
    if (auto* w = findChild<QWidget*>(Controle))
        FocusControle(w);
}

// Brings the controls in line with the datasets. It changes no data, so handlers and signals can
// call it as often as needed.
void TFrmCommissionBQE::MajControles()
{
    const bool fixe = Module->CommissionFixe();
    const bool variable = Module->CommissionVariable();
    CbxCommFixe->setChecked(fixe);
    EdMntCommFixe->setEnabled(fixe);
    EdUniteCommFixe->setEnabled(fixe);
    CbxCommVariable->setChecked(variable);
    const TSQuery& intervalles = Module->QrCommissionBQEVar;
    // IsEmpty is asked only of an open dataset; a closed one counts as having no interval.
    const bool lignes = intervalles.Active() && !intervalles.IsEmpty();
    BtnCreer->setEnabled(variable);
    // With the variable commission ticked and no interval yet, "Créer" alone is enabled; the first
    // row opens the grid, its navigation and the two other buttons.
    for (QWidget* w : std::initializer_list<QWidget*>{BtnModifier, BtnSupprimer, DbgCommissionVar})
        w->setEnabled(variable && lignes);
    Navigation->MajNavigation();
    Navigation->setEnabled(variable && lignes);

    const TSQuery& commission = Module->QrCommissionBQE;
    // A signal can arrive while the commission is closed, and the labels below need its fields.
    if (!commission.Active())
        return;
    // The row holds only the code; the wording is looked up in the list that feeds the drop-down.
    // The two labels that follow work the same way.
    LblUniteCommFixe->setText(TMdModePaiement::Libelle(Module->QrTypeRemise, QStringLiteral("DF_TYPE_REMISE"),
        commission.FieldByName(QStringLiteral("COMM_FIXE_UNITE")).AsString(), QStringLiteral("DF_REMISE_LIB")));
    LblFournisseur->setText(TMdModePaiement::Libelle(Module->QrFournisseur, QStringLiteral("FOU_CODE"),
        commission.FieldByName(QStringLiteral("FOU_CODE")).AsString(), QStringLiteral("FOU_RAISOC")));
    LblTypeDepense->setText(TMdModePaiement::Libelle(Module->QrTypDepense, QStringLiteral("CODE_TYP_DEP"),
        commission.FieldByName(QStringLiteral("TYPE_DEPENSE_COMM")).AsString(), QStringLiteral("LIB_TYP_DEP")));
}

void TFrmCommissionBQE::CbxCommFixeClick(bool Coche)
{
    ExecuterCommande([this, Coche] { Module->ChangerFixe(Coche); }, Module->QrCommissionBQE);
    // Qt has already flipped the box when the click arrives. Reading the state back from the
    // module puts it right if the change did not go through.
    MajControles();
}

void TFrmCommissionBQE::CbxCommVariableClick(bool Coche)
{
    ExecuterCommande([this, Coche] { Module->ChangerVariable(Coche); }, Module->QrCommissionBQEVar);
    MajControles();
}

void TFrmCommissionBQE::BtnCreerClick()
{
    // The interval dialog works on the row that NouvelIntervalle has just prepared, so it is
    // opened only if that succeeded.
    if (ExecuterCommande([this] { Module->NouvelIntervalle(); }, Module->QrCommissionBQEVar))
        CreerFicheSelect(FrmCommissionBQEVar);
    MajControles();
}

void TFrmCommissionBQE::BtnModifierClick()
{
    TSQuery& intervalles = Module->QrCommissionBQEVar;
    // Without a row there is nothing to put in edit.
    if (!intervalles.Active() || intervalles.IsEmpty())
        return;
    // The row goes into edit and not insertion, which is how the interval dialog knows that it
    // must lock the bounds.
    if (ExecuterCommande([&intervalles] { intervalles.Edit(); }, intervalles))
        CreerFicheSelect(FrmCommissionBQEVar);
    MajControles();
}

void TFrmCommissionBQE::BtnSupprimerClick()
{
    // The question depends on a setting: it is asked only when ParamGeneraux exists and
    // WOpeConfSupp() is true, and a refusal leaves the interval in place.
    if (ParamGeneraux && ParamGeneraux->WOpeConfSupp() && !MessageDlgInfoAsk(QStringLiteral("Confirmez-vous la suppression de cet intervalle ?")))
        return;
    // Several intervals share one CODE, so the two bounds are needed to tell which row is meant.
    ExecuterCommande([this] { Module->SupprimerIntervalle(); }, Module->QrCommissionBQEVar,
        {QStringLiteral("CODE"), QStringLiteral("COMM_VAR_DE"), QStringLiteral("COMM_VAR_A")});
    MajControles();
}

bool TFrmCommissionBQE::IntervallesContinus()
{
    // Stays false unless the check runs through and says otherwise, so a check that fails on the
    // way also keeps the screen open.
    bool continus = false;
    ExecuterCommande([this, &continus] { continus = Module->ControleIntervalles(); }, Module->QrCommissionBQEVar);
    return continus;
}

void TFrmCommissionBQE::BtnEnregistrerClick()
{
    // Moves what is still only typed in the controls into the row; if this is refused, nothing is
    // saved and the dialog stays.
    if (!Binder->UpdateRecord())
        return;
    // Closes only after a successful save, so a failure leaves the entry on screen to be
    // corrected.
    if (ExecuterCommande([this] { Module->EnregistrerCommission(); }, Module->QrCommissionBQE, {QStringLiteral("CODE")}))
        QDialog::done(Accepted);
}

void TFrmCommissionBQE::BtnAnnulerClick()
{
    if (!AnnulationConfirmee())
        return;
    // Intervals are saved from their own dialog and cancelling here does not take them back, so
    // they must pass the check on this way out too.
    if (!IntervallesContinus())
        return;
    // Only the pending fixed settings are dropped; the interval dataset is not in the list.
    Annuler({&Module->QrCommissionBQE});
    QDialog::done(Rejected);
}

void TFrmCommissionBQE::BtnFermerClick()
{
    if (!IntervallesContinus())
        return;
    // The fixed settings are not kept: only "Enregistrer" writes them.
    Annuler({&Module->QrCommissionBQE});
    QDialog::done(Rejected);
}

// Qt calls reject() for Escape and when the window is closed; if the interval check fails, done()
// is not reached and the window stays. BtnFermerClick must end with done() and not reject(), which
// would lead back here without end.
void TFrmCommissionBQE::reject()
{
    BtnFermerClick();
}

void TFrmCommissionBQE::BtnAjoutFournisseurClick()
{
    Fenetres::AjouterFournisseur(this);
    // The list was read before the entry opened, so a supplier just added appears only after this
    // second reading.
    Relire(Module->QrFournisseur, EdFournisseur);
}

void TFrmCommissionBQE::BtnAjoutTypeDepenseClick()
{
    Fenetres::AjouterTypeDepense(this);
    Relire(Module->QrTypDepense, EdTypeDepense);
}

// The list of a drop-down read again after a "+", the new row offered and not chosen.
void TFrmCommissionBQE::Relire(TSQuery& Liste, QWidget* Choix)
{
    ExecuterCommande(
        [&Liste] {
            // Opening a query that is already open would not run it again, hence the Close first.
            Liste.Close();
            Liste.Open();
        },
        Liste);
    Choix->setFocus();
}
