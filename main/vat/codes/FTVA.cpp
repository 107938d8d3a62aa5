/*
 * Lists the VAT codes by status and modifies one at a time. The radio buttons of TFrmTVA choose
 * the status that TMdTVA loads, and TFrmAjoutModTVA receives that same module to edit the selected
 * code. In the entry window the code and the rate are shown but locked, and the end date is open
 * only for a rate that is not applicable.
 */
#include "FTVA.h"

#include "BoutonVerre.h"
#include "FieldBinder.h"
#include "Grille.h"
#include "Majuscules.h"
#include "MTVA.h"
#include "Navigation.h"
#include "SaisieDate.h"
#include "TailleEcran.h"
#include "UStdCom1Fiche.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// The module is assigned to md_ and to the global while the base class's arguments are evaluated,
// as the base needs it first. An initialiser added to md_ in the class would run after the base
// and overwrite this pointer.
TFrmTVA::TFrmTVA(QWidget* parent)
    : TListeReference(QStringLiteral("FrmTVA"), QStringLiteral("Paramétrer les taux de TVA"), QStringLiteral("DbgTauxTVA"), md_ = MdTVA = new TMdTVA,
        {{QStringLiteral("DF_TYPE_TVA"), QStringLiteral("Code")}, {QStringLiteral("DF_TVA_LIB"), QStringLiteral("Libellé")},
            {QStringLiteral("DF_TVA_POURC"), QStringLiteral("Taux")}, {QStringLiteral("TVA_DEFAULT"), QStringLiteral("Défaut")},
            {QStringLiteral("ACTIF"), QStringLiteral("Actif")}},
        parent)
{
    DbgListe->setToolTip(QStringLiteral("Liste des taux de TVA applicables"));
    // Each column as wide as its heading and values, so that the tick boxes stay in view.
    DbgListe->DimensionnerColonnes({TGrille::AuContenu, TGrille::AuContenu, TGrille::AuContenu, TGrille::AuContenu, TGrille::AuContenu});
    // The action is disabled as well as the button hidden, since an action can be triggered by
    // other means than its button.
    BtnCreer->hide();
    ActCreer->setEnabled(false);

    auto* groupe = new QGroupBox(this);
    RgClient = groupe;
    RgClient->setObjectName(QStringLiteral("RgClient"));
    auto* choix = new QHBoxLayout(groupe);
    // The buttons share one parent, which makes them exclusive. They reread the list on clicked, a
    // signal that setChecked does not emit, so the initial choice of the active codes starts no
    // read from here.
    const auto bouton = [&](const char* Nom, const QString& Libelle) {
        auto* b = new QRadioButton(Libelle, groupe);
        b->setObjectName(QString::fromLatin1(Nom));
        choix->addWidget(b);
        connect(b, &QRadioButton::clicked, this, &TFrmTVA::Relire);
        return b;
    };
    RbTous = bouton("RbTous", QStringLiteral("Tous les codes TVA"));
    RbActifs = bouton("RbActifs", QStringLiteral("Codes TVA actifs"));
    RbInactifs = bouton("RbInactifs", QStringLiteral("Codes TVA inactifs"));
    RbActifs->setChecked(true);

    BtnActiver = BoutonVerre(this, QStringLiteral("BtnActiver"), QStringLiteral("Actif / Inactif"), GrisRepos, GrisSurvol,
        QStringLiteral("Activer ou désactiver le code TVA sélectionné"));
    connect(BtnActiver, &QPushButton::clicked, this, [this] {
        ExecuterCommande([this] { md_->BasculerActif(); }, md_->QrTVA);
        MajBoutons();
    });
    auto* entete = new QHBoxLayout;
    entete->addWidget(RgClient, 1);
    entete->addWidget(BtnActiver);
    Entete->addLayout(entete);
    TaillerFenetre(*this, {720, 480});
}

TFrmTVA::~TFrmTVA()
{
    // The global is left alone if it has come to designate another window.
    if (FrmTVA == this)
        FrmTVA = nullptr;
}

void TFrmTVA::showEvent(QShowEvent* event)
{
    TListeReference::showEvent(event);
    DbgListe->setFocus();
}

void TFrmTVA::Ouvrir()
{
    // Tous is tested first, then Inactifs; the remaining case is Actifs, which is also the choice
    // set by the constructor.
    md_->ChargerListe(RbTous->isChecked() ? TStatutTVA::Tous : RbInactifs->isChecked() ? TStatutTVA::Inactifs : TStatutTVA::Actifs);
    md_->QrTVA.First();
}

void TFrmTVA::MajBoutonsActions()
{
    TListeReference::MajBoutonsActions();
    // The state is copied from BtnModifier, so the base class must have updated that button before
    // this line.
    BtnActiver->setEnabled(BtnModifier->isEnabled());
}

void TFrmTVA::Modifier()
{
    // The row is put in edit mode before the window is built, so the entry opens on a record
    // already under modification.
    md_->QrTVA.Edit();
    TFrmAjoutModTVA fiche(md_, this);
    Saisir(fiche);
}

void TFrmTVA::Supprimer()
{
    md_->Supprimer();
}

TFrmAjoutModTVA::TFrmAjoutModTVA(TMdTVA* Module_, QWidget* parent)
    : TSaisieReference(QStringLiteral("FrmAjoutModTVA"), QStringLiteral("Création / Modification d'un taux de TVA"), Module_,
        {QStringLiteral("DF_TYPE_TVA")}, 0, parent)
{
    FrmAjoutModTVA = this;
    AnnulationToujoursConfirmee = true;
    // The cast relies on Entree returning the widget it was given: the type created here and the
    // type of the cast must change together. The same holds for the other fields below.
    EdCodeTVA = static_cast<QLineEdit*>(
        Entree(new QLineEdit(this), QStringLiteral("EdCodeTVA"), QStringLiteral("Code TVA *"), QStringLiteral("DF_TYPE_TVA"), 2));
    // This edit does not pass through Entree, so its name, its binding and its row are each set
    // here.
    EdTauxTVA = new QLineEdit(this);
    EdTauxTVA->setObjectName(QStringLiteral("EdTauxTVA"));
    EdTauxTVA->setAlignment(Qt::AlignRight);
    Binder->Bind(EdTauxTVA, QStringLiteral("DF_TVA_POURC"));
    // The rate shows its "%" as the list does.
    Ligne(QStringLiteral("Taux *"), EdTauxTVA);
    EdLibTVA = static_cast<QLineEdit*>(
        Entree(new QLineEdit(this), QStringLiteral("EdLibTVA"), QStringLiteral("Libellé *"), QStringLiteral("DF_TVA_LIB"), 100));
    EdDescription = static_cast<QLineEdit*>(
        Entree(new QLineEdit(this), QStringLiteral("EdDescription"), QStringLiteral("Description"), QStringLiteral("DESCRIPTION"), 100));
    for (QLineEdit* texte : {EdLibTVA, EdDescription})
        SaisieMajuscules(texte);
    CbxTauxApplicable = static_cast<QCheckBox*>(
        Entree(new QCheckBox(this), QStringLiteral("CbxTauxApplicable"), QStringLiteral("Taux applicable"), QStringLiteral("DF_CODE_ACTIF")));
    EdDateFinApplic = SaisieDate("EdDateFinApplic", this, *Binder, "DF_DATE_FIN_APPLIC");
    Ligne(QStringLiteral("Date de fin d'application"), EdDateFinApplic);
    CbxDefault = static_cast<QCheckBox*>(
        Entree(new QCheckBox(this), QStringLiteral("CbxDefault"), QStringLiteral("Taux par défaut"), QStringLiteral("TVA_DEFAULT")));
    CbxActif = static_cast<QCheckBox*>(Entree(new QCheckBox(this), QStringLiteral("CbxActif"), QStringLiteral("Actif"), QStringLiteral("ACTIF")));
    // clicked answers the user alone. With toggled, a box set by program would run the handler
    // too, and could clear the end date without anyone having asked for it.
    connect(CbxTauxApplicable, &QCheckBox::clicked, this, &TFrmAjoutModTVA::CbxTauxApplicableClick);
}

TFrmAjoutModTVA::~TFrmAjoutModTVA()
{
    if (FrmAjoutModTVA == this)
        FrmAjoutModTVA = nullptr;
}

void TFrmAjoutModTVA::showEvent(QShowEvent* event)
{
    TSaisieReference::showEvent(event);
    // The locks are set after the base class's own handling, and again at each showing, so they
    // have the last word.
    EdCodeTVA->setEnabled(false);
    EdTauxTVA->setEnabled(false);
    // The end date opens for the value "F" exactly; any other content of the field, "T" for
    // instance, keeps it locked.
    EdDateFinApplic->setEnabled(Module->Requete.FieldByName(QStringLiteral("DF_CODE_ACTIF")).AsString() == QStringLiteral("F"));
}

void TFrmAjoutModTVA::CbxTauxApplicableClick(bool Coche)
{
    // Clearing the box opens the date and leaves the record alone. Ticking it locks the date and
    // also empties it, so an applicable rate does not keep an end date that can no longer be
    // edited.
    EdDateFinApplic->setEnabled(!Coche);
    if (!Coche)
        return;
    // The dataset is put in edit mode before its field is changed.
    Module->Requete.Edit();
    Module->Requete.FieldByName(QStringLiteral("DF_DATE_FIN_APPLIC")).Clear();
}
