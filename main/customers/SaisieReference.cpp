/*
 * Runs the entry of one row from showing to closing. Saving goes through the binder, the post and
 * a reread before accept(); Escape, Annuler and Fermer go through reject(). Both paths meet in
 * done(), which reverts whatever has not been posted. A derived dialog fills Entrees with its
 * controls, binds them through Binder and supplies Inscrire.
 */
#include "SaisieReference.h"

#include "BoutonVerre.h"
#include "ClientOutils.h"
#include "FieldBinder.h"
#include "Messages.h"
#include "QrSigma.h"
#include "UClassesParam.h"
#include "UClassesRegles.h"
#include "UPaiCom1.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1.h"
#include "UStdCom1Fiche.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QPushButton>

TFrmSaisieReference::TFrmSaisieReference(const QString& Nom, const QString& Titre, TSQuery* DataSet, const QStringList& Cles, QWidget* parent)
    : QDialog(parent)
    , Table(DataSet)
    , cles_(Cles)
{
    setObjectName(Nom);
    setWindowTitle(Titre);
    Source = new TDataSource(this);
    Source->SetDataSet(DataSet);
    Binder = new TFieldBinder(Source, this);
    BtnEnregistrer = BoutonVerre(this, QStringLiteral("BtnEnregistrer"), QStringLiteral("Enregistrer"), RougeRepos, RougeSurvol);
    BtnAnnuler = BoutonVerre(this, QStringLiteral("BtnAnnuler"), QStringLiteral("Annuler"), GrisRepos, GrisSurvol);
    BtnFermer = BoutonVerre(this, QStringLiteral("BtnFermer"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol);
    Entrees = new QGridLayout;
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    for (QPushButton* bouton : {BtnEnregistrer, BtnAnnuler, BtnFermer})
        boutons->addWidget(bouton);
    auto* page = new QVBoxLayout(this);
    page->addLayout(Entrees);
    page->addLayout(boutons);
    connect(BtnEnregistrer, &QPushButton::clicked, this, &TFrmSaisieReference::BtnEnregistrerClick);
    connect(BtnAnnuler, &QPushButton::clicked, this, &TFrmSaisieReference::BtnAnnulerClick);
    connect(BtnFermer, &QPushButton::clicked, this, &QDialog::reject);
}

TFrmSaisieReference::~TFrmSaisieReference() = default;

void TFrmSaisieReference::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (ParamGeneraux)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
}

void TFrmSaisieReference::keyPressEvent(QKeyEvent* event)
{
    // QDialog would itself reject on Escape; catching the key first lets EchapAnnule put the
    // question before that.
    if (event->key() == Qt::Key_Escape) {
        EchapAnnule ? BtnAnnulerClick() : reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFrmSaisieReference::MontrerControle(const QString&, const QString& Controle)
{
    // The page name is ignored, as the lookup by object name covers the whole dialog; an unknown
    // name does nothing.
    if (auto* controle = findChild<QWidget*>(Controle))
        FocusControle(controle);
}

void TFrmSaisieReference::BtnEnregistrerClick()
{
    // Controls are copied to the row first; if that fails, nothing is posted and the dialog stays
    // open.
    if (!Binder->UpdateRecord())
        return;
    // The dialog is registered only around the post, so that a check refused there can reach
    // MontrerControle. It is withdrawn before the result is tested, hence on failure too.
    Inscrire(this);
    const bool ecrit = ExecuterCommande([this] { Table->Post(); }, *Table, cles_);
    Inscrire(nullptr);
    if (!ecrit)
        return;
    // The row is already posted at this point, so done(), called by accept(), finds no entry to
    // revert.
    Refreshe(*Table, cles_);
    accept();
}

void TFrmSaisieReference::done(int Resultat)
{
    // accept(), reject() and the window's close box all lead here, which makes it the one place
    // where the revert cannot be missed.
    if (Table->State() == dsEdit || Table->State() == dsInsert)
        Annuler({Table});
    QDialog::done(Resultat);
}

void TFrmSaisieReference::BtnAnnulerClick()
{
    // Without loaded settings, or with the option off, the entry is dropped without a question;
    // answering no keeps the dialog open with the row untouched.
    if (ParamGeneraux && ParamGeneraux->WConfAnnulation()
        && !MessageDlgInfoAsk(QStringLiteral("Etes-vous certain de vouloir annuler cette saisie ?")))
        return;
    reject();
}
