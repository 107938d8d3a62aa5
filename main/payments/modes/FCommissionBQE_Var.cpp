/*
 * Enters one interval of the variable commission, on a row that the calling dialog has already put
 * in insertion or in edit; that state decides whether the bounds can be typed. What is typed
 * passes through the binder into the row, then EnregistrerIntervalle saves it. "Nouveau Tarif"
 * saves and starts the next row in the same window, so several intervals can be entered in one go.
 * "Fermer" settles a pending entry, by saving or dropping it, then rereads the list.
 */
#include "FCommissionBQE_Var.h"

#include "BoutonVerre.h"
#include "FieldBinder.h"
#include "MModePaiement.h"
#include "Messages.h"
#include "UClassesParam.h"
#include "UClassesRegles.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1Fiche.h"
#include "VclDerivControles.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The fields that identify an interval: rows of one CODE differ by their bounds. Both the save and
// the reread before closing use them.
const QStringList ClesIntervalle{QStringLiteral("CODE"), QStringLiteral("COMM_VAR_DE"), QStringLiteral("COMM_VAR_A")};

// True while the row holds an entry neither saved nor cancelled, whether new or modified.
bool EnSaisie(const TDataSet& DataSet)
{
    return DataSet.State() == dsEdit || DataSet.State() == dsInsert;
}

} // namespace

TFrmCommissionBQEVar::TFrmCommissionBQEVar(QWidget* parent)
    : QDialog(parent)
    , Module(MdModePaiement)
{
    setObjectName(QStringLiteral("FrmCommissionBQEVar"));
    setWindowTitle(QStringLiteral("Paramétrage des commissions bancaires"));
    setAttribute(Qt::WA_DeleteOnClose);
    Binder = new TFieldBinder(&Module->DsCommissionBQEVar, this);
    auto* grille = new QGridLayout;
    int ligne = 0;
    // Adds one labelled box on the next line of the grid. It captures ligne by reference and moves
    // it on, so the order of the calls is the order on screen.
    const auto edit = [&](const char* nom, const char* libelle, const char* champ) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nom));
        Binder->Bind(e, QString::fromLatin1(champ));
        grille->addWidget(new QLabel(QString::fromUtf8(libelle), this), ligne, 0);
        grille->addWidget(e, ligne++, 1);
        return e;
    };
    EdCommVarDe = edit("EdCommVarDe", "A partir de __ € *", "COMM_VAR_DE");
    EdCommVarA = edit("EdCommVarA", "Jusqu'à __ € *", "COMM_VAR_A");
    EdCommVarValeur = edit("EdCommVarValeur", "Commission (€ ou %) *", "COMM_VAR_VALEUR");
    EdCommVarUnite = new TSDBLookupComboBox(this);
    EdCommVarUnite->setObjectName(QStringLiteral("EdCommVarUnite"));
    EdCommVarUnite->setToolTip(QStringLiteral("Sélectionner le mode de calcul de la commission (% ou Montant)"));
    EdCommVarUnite->SetListSource(&Module->DsTypeRemise);
    EdCommVarUnite->SetKeyField(QStringLiteral("DF_TYPE_REMISE"));
    EdCommVarUnite->SetListField(QStringLiteral("DF_TYPE_REMISE"));
    EdCommVarUnite->SetDataSource(&Module->DsCommissionBQEVar);
    EdCommVarUnite->SetDataField(QStringLiteral("COMM_VAR_UNITE"));
    LblCommVarUnite = new QLabel(this);
    LblCommVarUnite->setObjectName(QStringLiteral("LblCommVarUnite"));
    grille->addWidget(EdCommVarUnite, 2, 2);
    grille->addWidget(LblCommVarUnite, 2, 3);
    CbxCommFixe = new QCheckBox(QStringLiteral("Commission fixe"), this);
    CbxCommFixe->setObjectName(QStringLiteral("CbxCommFixe"));
    CbxCommFixe->setToolTip(QStringLiteral("Cocher cette case pour appliquer une commission complémentaire en montant pour chaque transaction"));
    Binder->Bind(CbxCommFixe, QStringLiteral("COMM_FIXE"));
    grille->addWidget(CbxCommFixe, ligne++, 0, 1, 2);
    EdCommFixeValeur = edit("EdCommFixeValeur", "Montant", "COMM_FIXE_VALEUR");
    grille->addWidget(new QLabel(QStringLiteral("€"), this), ligne - 1, 2);

    BtnEnregistrer = BoutonVerre(
        this, QStringLiteral("BtnEnregistrer"), QStringLiteral("Enregistrer"), GrisRepos, GrisSurvol, QStringLiteral("Enregistrer la saisie"));
    BtnNouveauTarif = BoutonVerre(this, QStringLiteral("BtnNouveauTarif"), QStringLiteral("Nouveau Tarif"), RougeRepos, RougeSurvol,
        QStringLiteral("Ajouter une nouvelle ligne"));
    BtnFermer = BoutonVerre(this, QStringLiteral("BtnFermer"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    for (QPushButton* b : {BtnEnregistrer, BtnNouveauTarif, BtnFermer})
        boutons->addWidget(b);
    auto* page = new QVBoxLayout(this);
    page->addLayout(grille);
    page->addLayout(boutons);

    // The button ignores the result of Enregistrer, and a successful save leaves the window open.
    connect(BtnEnregistrer, &QPushButton::clicked, this, &TFrmCommissionBQEVar::Enregistrer);
    connect(BtnNouveauTarif, &QPushButton::clicked, this, &TFrmCommissionBQEVar::BtnNouveauTarifClick);
    connect(BtnFermer, &QPushButton::clicked, this, &TFrmCommissionBQEVar::BtnFermerClick);
    connect(&Module->DsCommissionBQEVar, &TDataSource::DataChange, this, &TFrmCommissionBQEVar::MajControles);
    connect(&Module->DsCommissionBQEVar, &TDataSource::StateChange, this, &TFrmCommissionBQEVar::MajControles);
    Module->VueIntervalle = this;
    FrmCommissionBQEVar = this;
}

TFrmCommissionBQEVar::~TFrmCommissionBQEVar()
{
    // The module must still exist here; its pointer is cleared only if no later dialog has
    // replaced it.
    if (Module->VueIntervalle == this)
        Module->VueIntervalle = nullptr;
    if (FrmCommissionBQEVar == this)
        FrmCommissionBQEVar = nullptr;
}

void TFrmCommissionBQEVar::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (ParamGeneraux)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
    Binder->Refresh();
    // Comes before the focus is given because it decides whether EdCommVarDe is enabled: a new
    // interval starts on its lower bound, a modification on the value.
    MajControles();
    (EdCommVarDe->isEnabled() ? EdCommVarDe : EdCommVarValeur)->setFocus(Qt::OtherFocusReason);
}

void TFrmCommissionBQEVar::Montrer(const QString& Controle)
{
    if (auto* w = findChild<QWidget*>(Controle))
        FocusControle(w);
}

void TFrmCommissionBQEVar::MajControles()
{
    const TSQuery& intervalles = Module->QrCommissionBQEVar;
    // Signals can also come from a closed dataset, which has no row to read.
    if (!intervalles.Active())
        return;
    // A modification cannot move the bounds, which are the interval's key.
    const bool creation = intervalles.State() == dsInsert;
    EdCommVarDe->setEnabled(creation);
    EdCommVarA->setEnabled(creation);
    // A ticked COMM_FIXE is stored as "T"; with any other value the additional amount cannot be
    // typed.
    EdCommFixeValeur->setEnabled(intervalles.FieldByName(QStringLiteral("COMM_FIXE")).AsString() == QStringLiteral("T"));
    LblCommVarUnite->setText(TMdModePaiement::Libelle(Module->QrTypeRemise, QStringLiteral("DF_TYPE_REMISE"),
        intervalles.FieldByName(QStringLiteral("COMM_VAR_UNITE")).AsString(), QStringLiteral("DF_REMISE_LIB")));
}

// Returns false both when the typed values are refused and when the module cannot save, so callers
// need a single test before going on.
bool TFrmCommissionBQEVar::Enregistrer()
{
    if (!Binder->UpdateRecord())
        return false;
    return ExecuterCommande([this] { Module->EnregistrerIntervalle(); }, Module->QrCommissionBQEVar, ClesIntervalle);
}

void TFrmCommissionBQEVar::BtnNouveauTarifClick()
{
    // The order matters: the next row is started only once the current one is saved, and a failure
    // of either step leaves the window as it is.
    if (!Enregistrer() || !ExecuterCommande([this] { Module->NouvelIntervalle(); }, Module->QrCommissionBQEVar))
        return;
    // After a modification the bounds are still locked, and a disabled box cannot take the focus,
    // so they are opened first.
    MajControles();
    EdCommVarDe->setFocus(Qt::OtherFocusReason);
}

void TFrmCommissionBQEVar::BtnFermerClick()
{
    TSQuery& intervalles = Module->QrCommissionBQEVar;
    if (EnSaisie(intervalles)) {
        if (MessageDlgInfoAsk(QStringLiteral("Voulez-vous enregistrer votre saisie avant de fermer la fenêtre ?"))) {
            // A failed save keeps the window open with the entry in it. Answering no takes the
            // other branch, where Cancel drops the entry.
            if (!Enregistrer())
                return;
        } else
            intervalles.Cancel();
    }
    // Done even when nothing is pending, since rows may have been saved earlier from this same
    // window.
    ExecuterCommande([&intervalles] { Refreshe(intervalles, ClesIntervalle); }, intervalles);
    // The result is Rejected even after a save; the calling handlers do not read it and redraw
    // from the dataset.
    QDialog::done(Rejected);
}

// Escape and the window's own button thus get the same question about a pending entry as "Fermer".
void TFrmCommissionBQEVar::reject()
{
    BtnFermerClick();
}
