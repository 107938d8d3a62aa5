/*
 * Opens the stored CA12 record of one return and lets the boxes that are not calculated be typed
 * over. The opening function loads the record by its ID and creates the window only if a row came
 * back; showing the window then puts that row in edit mode. Saving pushes the typed values into
 * the record and posts it, and a failed post leaves the window open with the row editable again.
 * Giving up asks first, then cancels both the list and the record. The module calls back through
 * VueForcer to show the balance or to focus a box.
 */
#include "FDeclaTVACA12_Forcer.h"

#include "BoutonVerre.h"
#include "FieldBinder.h"
#include "FGrilleCA12.h"
#include "MDeclaTVACA12.h"
#include "Messages.h"
#include "OutilsDonnees.h"
#include "UClassesParam.h"
#include "UStdCom1.h"
#include "UStdCom1Fiche.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using donnees::Champ;
using donnees::MettreEnEdition;
using donnees::S;

namespace {

QString Jour(const TDataSet& Liste, const char* Colonne)
{
    // A closed or empty list gives blank text, so the window can be built without a current row to
    // read a date from.
    return Liste.Active() && !Liste.IsEmpty() ? Champ(Liste, Colonne).AsDateTime().toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

} // namespace

TFrmDeclaTVACA12_Forcer::TFrmDeclaTVACA12_Forcer(QWidget* parent)
    : QDialog(parent)
    , md_(ModuleDeclaration(MdDeclaTVA))
    , md12_(ModuleDeclaration(MdDeclaTVACA12))
{
    setObjectName(QStringLiteral("FrmDeclaTVACA12_Forcer"));
    setWindowTitle(S("Déclaration de TVA CA12 - Froçage des données"));
    setAttribute(Qt::WA_DeleteOnClose);
    setStyleSheet(QStringLiteral("QDialog { background: white; }"));
    binder_ = new TFieldBinder(&md12_.DSDeclaTVACA12Forcer, this);

    const TDataSet& liste = md_.TblListeDeclaTVA;
    auto* entete = new QGridLayout;
    entete->addWidget(new QLabel(S("Préparer la déclaration de TVA"), this), 0, 0, 1, 4);
    entete->addWidget(new QLabel(S("Date de début"), this), 1, 0);
    entete->addWidget(new QLabel(Jour(liste, "DATE_DEBUT"), this), 1, 1);
    entete->addWidget(new QLabel(S("Date de fin"), this), 2, 0);
    entete->addWidget(new QLabel(Jour(liste, "DATE_FIN"), this), 2, 1);
    entete->addWidget(new QLabel(S("Date de déclaration"), this), 3, 0);
    entete->addWidget(new QLabel(Jour(liste, "DATE_DECLARATION"), this), 3, 1);
    lblTVA = new QLabel(S("TVA Due"), this);
    lblTVA->setObjectName(QStringLiteral("lblTVA"));
    LblTVADue = new QLabel(S("0,00"), this);
    LblTVADue->setObjectName(QStringLiteral("LblTVADue"));
    entete->addWidget(lblTVA, 1, 2);
    entete->addWidget(LblTVADue, 1, 3);
    entete->addWidget(new QLabel(S("€"), this), 1, 4);

    const TTitresCA12 titres = TitresCA12(this, new QLabel(Jour(liste, "DATE_DECLARATION"), this));
    LblRegimeTVA = titres.Regime;
    LblEntreprise = titres.Entreprise;

    const QString imputation = S("Sur cette ligne, vous devez indiquer le montant du crédit que vous avez imputé sur un ou des acomptes de "
                                 "l’exercice, ainsi que les excédents de déclaration signalés par un avis d’avoir 3314 K ou constaté par "
                                 "vous-même");
    TOptionsGrilleCA12 options;
    // Calculated boxes stay out of reach, so typing cannot put them at odds with the boxes they
    // derive from.
    options.Saisissable = [](const QString& Champ) { return !CaseCalculee(Champ); };
    // imputation is captured by reference and is local to the constructor, so this callback may
    // run only while GrilleCA12 builds the grid. Capture it by value if it is ever to be kept
    // longer.
    options.Creee = [&imputation](const QString& Champ, QWidget* Controle) {
        if (Champ == QStringLiteral("CASE_AE") || Champ == QStringLiteral("CASE_AC2_B"))
            Controle->setToolTip(imputation);
    };
    QWidget* cases = GrilleCA12(this, *binder_, options).Zone;

    BtnGenerer = BoutonVerre(this, QStringLiteral("BtnGenerer"), S("Enregistrer"), RougeRepos, RougeSurvol);
    BtnImprimer = BoutonVerre(this, QStringLiteral("BtnImprimer"), S("Imprimer"), GrisRepos, GrisSurvol);
    BtnRetour = BoutonVerre(this, QStringLiteral("BtnRetour"), S("Retour"), GrisRepos, GrisSurvol);
    auto* boutons = new QHBoxLayout;
    boutons->addWidget(new QLabel(S("Cliquer sur le montant pour visualiser le détail de la rubirque"), this));
    boutons->addStretch();
    for (QPushButton* b : {BtnGenerer, BtnImprimer, BtnRetour})
        boutons->addWidget(b);

    auto* page = new QVBoxLayout(this);
    page->addLayout(entete);
    page->addLayout(titres.Grille);
    page->addWidget(cases, 1);
    page->addLayout(boutons);

    connect(BtnGenerer, &QPushButton::clicked, this, [this] { BtnGenererClick(); });
    connect(BtnRetour, &QPushButton::clicked, this, [this] { BtnRetourClick(); });
    // From here the module can call this window, so the labels it writes to must already exist.
    md12_.VueForcer = this;
    FrmDeclaTVACA12_Forcer = this;
}

TFrmDeclaTVACA12_Forcer::~TFrmDeclaTVACA12_Forcer()
{
    // The test keeps a window destroyed late from erasing the pointer of one that registered after
    // it.
    if (md12_.VueForcer == this)
        md12_.VueForcer = nullptr;
    if (FrmDeclaTVACA12_Forcer == this)
        FrmDeclaTVACA12_Forcer = nullptr;
}

void TFrmDeclaTVACA12_Forcer::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Anything but E, missing parameters included, is shown as Débit.
    const bool encaissement = ParamGeneraux && ParamGeneraux->WGestionTVA() == QStringLiteral("E");
    LblRegimeTVA->setText(encaissement ? QStringLiteral("Encaissement") : S("Débit"));
    LblEntreprise->setText(QStringLiteral("Entreprise : ") + (Entreprise ? Entreprise->WEntRaisoc() : QString()));
    // Edit mode comes before the refresh, so that the controls are filled from a row ready to take
    // changes.
    ExecuterCommande([this] { MettreEnEdition(md12_.TblDeclaTVACA12Forcer); });
    binder_->Refresh();
}

void TFrmDeclaTVACA12_Forcer::AfficherSolde(const QString& Libelle, const QString& Montant)
{
    lblTVA->setText(Libelle);
    LblTVADue->setText(Montant);
}

void TFrmDeclaTVACA12_Forcer::FocaliserSaisie(const QString& NomControle)
{
    // A name that matches no control is ignored: the focus stays where it is.
    if (auto* saisie = findChild<QWidget*>(NomControle))
        FocusControle(saisie);
}

void TFrmDeclaTVACA12_Forcer::BtnGenererClick()
{
    // The typed values must be in the record before Post, which writes the record and knows
    // nothing of the edits.
    if (!binder_->UpdateRecord())
        return;
    TSQuery& forcer = md12_.TblDeclaTVACA12Forcer;
    // Two signs of failure are read, the command's own result and the ErreurMiseAJour flag; either
    // one keeps the window open.
    if (!ExecuterCommande([&forcer] { forcer.Post(); }, forcer) || ErreurMiseAJour) {
        // What could not be written stays typed, to be saved again or given up.
        ExecuterCommande([&forcer] { MettreEnEdition(forcer); });
        return;
    }
    MessageDlgInfo(S("Vos modifications ont été enregistrées, attention si vous avez modifié des données sur les CASE 08 à 32, vous devez mettre "
                     "à jour la comptabilité via la saisie d'écritures comptables."));
    accept();
}

void TFrmDeclaTVACA12_Forcer::BtnRetourClick()
{
    if (!MessageDlgInfoAsk(S("Etes-vous certain de vouloir annuler vos modifications ?")))
        return;
    // The list is cancelled along with the forced record, so no half-made change stays pending on
    // either. Answering no above leaves both as they are.
    Annuler({&md_.TblListeDeclaTVA, &md12_.TblDeclaTVACA12Forcer});
    reject();
}

void ForcerDeclaTVACA12(QWidget*, TMdDeclaTVA&, TMdDeclaTVACA12& ModuleCA12, int IdDeclaration)
{
    // The record has to be open before the window exists, because its controls are bound to this
    // dataset. A failed query or an unknown ID ends quietly without a window.
    if (!ExecuterCommande([&ModuleCA12, IdDeclaration] { donnees::Rouvrir(ModuleCA12.TblDeclaTVACA12Forcer, {{"ID", IdDeclaration}}); }))
        return;
    if (ModuleCA12.TblDeclaTVACA12Forcer.IsEmpty())
        return;
    CreerFicheSelect(FrmDeclaTVACA12_Forcer);
}
