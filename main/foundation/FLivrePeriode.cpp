#include "FLivrePeriode.h"

#include "BoutonVerre.h"
#include "ChoixEntite.h"
#include "FSelection.h"
#include "FormatNombre.h"
#include "Grille.h"
#include "Navigation.h"
#include "UClassesDates.h"
#include "UClassesParam.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1Fiche.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

QLabel* LabelMontant(QWidget* parent, const QString& Nom)
{
    auto* label = new QLabel(parent);
    label->setObjectName(Nom);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(80);
    return label;
}

void AfficherMontant(QLabel* Label, double Montant)
{
    Label->setText(TexteMontant(Montant));
}

TFrmLivrePeriode::TFrmLivrePeriode(QWidget* AOwner, const QDate& DateDebut_, const QDate& DateFin_, const QString& BulleNom, const QString& NomInit)
    : QDialog(AOwner)
    , DateDebut(DateDebut_)
    , DateFin(DateFin_)
{
    EdDateDebut = new TDateSaisie(ControleDate, this);
    EdDateDebut->setObjectName(QStringLiteral("EdDateDebut"));
    EdDateFin = new TDateSaisie(ControleDateFin, this);
    EdDateFin->setObjectName(QStringLiteral("EdDateFin"));
    for (TDateSaisie* date : {EdDateDebut, EdDateFin})
        date->setMaxLength(10);
    AdvPanelEntite = PanneauEntite(this, QStringLiteral("AdvPanelEntite"), LblEntite, EdEntite);
    EdRechRef = new QLineEdit(this);
    EdRechRef->setObjectName(QStringLiteral("EdRechRef"));
    EdRechRef->setMaxLength(60);
    EdRechRef->setToolTip(BulleNom);
    CbxHorsDebours = new QCheckBox(QStringLiteral("Hors débours"), this);
    CbxHorsDebours->setObjectName(QStringLiteral("CbxHorsDebours"));
    CbxHorsDebours->setChecked(true);
    BtnRechercher = BoutonVerre(this, QStringLiteral("BtnRechercher"), QStringLiteral("Rechercher"), BleuRepos, BleuSurvol,
        QStringLiteral("Lancer la recherche sur la période et les critères saisis"));
    connect(BtnRechercher, &QPushButton::clicked, this, &TFrmLivrePeriode::BtnRechercherClick);

    LblMontantHT = LabelMontant(this, QStringLiteral("LblMontantHT"));
    LblMontantTVA = LabelMontant(this, QStringLiteral("LblMontantTVA"));
    LblMontantTTC = LabelMontant(this, QStringLiteral("LblMontantTTC"));
    LblMontantInit = new QLabel(QStringLiteral("Montant initial sur la période"), this);
    LblMontantInit->setObjectName(NomInit);
    LblMntInitHT = LabelMontant(this, QStringLiteral("LblMntInitHT"));
    LblMntInitTVA = LabelMontant(this, QStringLiteral("LblMntInitTVA"));
    LblMntInitTTC = LabelMontant(this, QStringLiteral("LblMntInitTTC"));
}

void TFrmLivrePeriode::DefinirGrille(TGrille* Grille, const QList<int>& Largeurs)
{
    grille_ = Grille;
    largeurs_ = Largeurs;
}

void TFrmLivrePeriode::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (charge_)
        return;
    charge_ = true;
    EdDateDebut->setText(TexteDate(DateDebut));
    EdDateFin->setText(TexteDate(DateFin));
    Charger();
    if (ParamGeneraux)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
    if (grille_ != nullptr)
        grille_->DimensionnerColonnes(largeurs_);
}

TFiltresLivre TFrmLivrePeriode::Filtres() const
{
    TFiltresLivre filtres;
    filtres.Debut = LireDateSaisie(EdDateDebut->text());
    filtres.Fin = LireDateSaisie(EdDateFin->text());
    filtres.Entite = EdEntite->currentText();
    filtres.Nom = EdRechRef->text();
    filtres.HorsDebours = CbxHorsDebours->isChecked();
    return filtres;
}

void TFrmLivrePeriode::AfficherTotaux(const TTotauxLivre& Totaux, bool AvecInit)
{
    AfficherMontant(LblMontantHT, Totaux.HT);
    AfficherMontant(LblMontantTVA, Totaux.TVA);
    AfficherMontant(LblMontantTTC, Totaux.TTC);
    AfficherMontant(LblMntInitHT, Totaux.InitHT);
    AfficherMontant(LblMntInitTVA, Totaux.InitTVA);
    AfficherMontant(LblMntInitTTC, Totaux.InitTTC);
    for (QLabel* label : {LblMontantInit, LblMntInitHT, LblMntInitTVA, LblMntInitTTC})
        label->setVisible(AvecInit);
}

void TFrmLivrePeriode::MajBoutons()
{
    MajBoutonsNavigation();
    ActiverBoutons();
}

void TFrmLivrePeriode::MajBoutonsNavigation()
{
    Navigation->MajNavigation();
}

void TFrmLivrePeriode::BtnRechercherClick()
{
    QDate debut, fin;
    if (LirePeriodeSaisie(EdDateDebut, EdDateFin, debut, fin))
        Charger();
}
