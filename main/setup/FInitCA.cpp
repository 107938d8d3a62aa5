/*
 * Keeps one INIT_CA row in entry for as long as the window is open. The constructor wires the
 * query, the field binder and the month grid. The first showEvent then finds the start year,
 * adapts the grid to the VAT situation, opens the query and puts it into insert or edit state.
 * Enregistrer posts the row, and reject cancels whatever is still pending. annee_ has to be set
 * before Append because the new-record handler reads it, and ecrit_ carries the outcome of
 * AfterPost back to Enregistrer.
 */
#include "FInitCA.h"

#include "BoutonVerre.h"
#include "FieldBinder.h"
#include "InitCA.h"
#include "MBaseFactDev.h"
#include "Messages.h"
#include "UClassesParam.h"
#include "UStdCom1.h"
#include "UStdCom1Fiche.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFrmInitCA::TFrmInitCA(TFiguresInit Figures, QWidget* parent)
    : QDialog(parent)
    , figures_(Figures)
    , binder_(new TFieldBinder(&DsInitCA, this))
{
    const bool recettes = Figures == TFiguresInit::Recettes;
    setObjectName(QLatin1String(recettes ? "FrmInitCA" : "FrmInitCADep"));
    setWindowTitle(recettes ? QStringLiteral("Initialisation du chiffre d'affaires (recettes)") : QStringLiteral("Initialisation des dépenses"));
    setAttribute(Qt::WA_DeleteOnClose);
    DefinirInitCA(QrInitCA);
    DsInitCA.SetDataSet(&QrInitCA);
    QrInitCA.OnNewRecord = [this](TDataSet& ligne) { NouvelleLigneInitCA(ligne, annee_, QString()); };
    // The handler runs inside Post and can't return a result, so it leaves the outcome of the
    // database update in ecrit_.
    QrInitCA.AfterPost = [this](TDataSet&) { ecrit_ = ValiderMisesAJour(MdBaseFactDev->VaDovuzADO, {&QrInitCA}); };

    auto* colonne = new QVBoxLayout(this);
    LblAnnee = new QLabel(this);
    LblAnnee->setObjectName(QStringLiteral("LblAnnee"));
    colonne->addWidget(LblAnnee);
    Grille = GrilleInitCA(Figures, *binder_, this);
    colonne->addWidget(Grille);
    colonne->addLayout(BoutonsInitCA(this, BtnEnregistrer, BtnAnnuler, BtnFermer));
    connect(BtnEnregistrer, &QPushButton::clicked, this, &TFrmInitCA::Enregistrer);
    connect(BtnAnnuler, &QPushButton::clicked, this, &TFrmInitCA::Abandonner);
    connect(BtnFermer, &QPushButton::clicked, this, &TFrmInitCA::Abandonner);
}

TFrmInitCA::~TFrmInitCA() = default;

void TFrmInitCA::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window can be shown again; an active query means that the row is already in entry and must
    // not be reopened.
    if (QrInitCA.Active())
        return;
    annee_ = AnneePremierExercice(QrExercice);
    const bool assujetti = Entreprise != nullptr && Entreprise->WAssujettiTVA();
    const QDate debutTVA = Entreprise != nullptr ? Entreprise->WDateAssujettiTVA().date() : QDate();
    // Expenses need only the first VAT month, so the other members of saisie keep their defaults.
    TSaisieCA saisie;
    if (figures_ == TFiguresInit::Recettes)
        saisie = SaisieCA(Entreprise != nullptr ? Entreprise->WActivite() : -1, assujetti, debutTVA, annee_);
    else
        saisie.PremierMoisTVA = PremierMoisTVADepenses(assujetti, debutTVA, annee_);
    ActiverGrilleInitCA(*Grille, figures_, saisie);
    QrInitCA.Open();
    PreparerChampsInitCA(QrInitCA);
    if (QrInitCA.IsEmpty()) {
        QrInitCA.Append();
    } else {
        QrInitCA.First();
        QrInitCA.Edit();
    }
    LblAnnee->setText(QStringLiteral("Année : ") + QrInitCA.FieldByName(QStringLiteral("ANNEE")).AsString());
    binder_->Refresh();
}

void TFrmInitCA::Enregistrer()
{
    if (!binder_->UpdateRecord())
        return;
    // Cleared before each attempt, so that an earlier success can't pass for this one. Success
    // takes both a command that ran and an update that was written; otherwise the row goes back to
    // edit and the window stays open.
    ecrit_ = false;
    if (!ExecuterCommande([this] { QrInitCA.Post(); }, QrInitCA, {QStringLiteral("ANNEE"), QStringLiteral("ENTITE_RAISOC")}) || !ecrit_) {
        QrInitCA.Edit();
        return;
    }
    accept();
}

void TFrmInitCA::Abandonner()
{
    if (ConfirmerAnnulationInitCA())
        reject();
}

// Escape and the window's close button end at once, the entry lost.
void TFrmInitCA::reject()
{
    if (QrInitCA.State() == dsEdit || QrInitCA.State() == dsInsert)
        Annuler({&QrInitCA});
    QDialog::reject();
}
