/*
 * Lays out the period header of a report window and keeps its fields in step with the module,
 * which holds the period and its two dates. Choosing a preset sends it to the module, and the
 * dates are then read back into the fields. Typed dates go the other way, only when LireDates is
 * called, so a window must call it before each run.
 */
#include "FEntetePeriode.h"

#include "BoutonVerre.h"
#include "EnteteRapport.h"
#include "FSelection.h"
#include "UClassesDates.h"
#include "UClassesParam.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1Fiche.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

TEntetePeriode::TEntetePeriode(const QString& Titre, TMdRapportPeriode& Module, QWidget* parent)
    : QWidget(parent)
    , module_(Module)
{
    LblTitre = new QLabel(Titre, this);
    LblTitre->setObjectName(QStringLiteral("LblTitre"));
    QFont gras = LblTitre->font();
    gras.setBold(true);
    LblTitre->setFont(gras);
    EdPeriodeTVA = new QComboBox(this);
    EdPeriodeTVA->setObjectName(QStringLiteral("EdPeriodeTVA"));
    EdPeriodeTVA->setToolTip(QStringLiteral("Sélectionner la période pour le rapport de TVA par taux"));
    EdAcDate = new TDateSaisie(ControleDate, this);
    EdAcDate->setObjectName(QStringLiteral("EdAcDate"));
    EdAcDate->setToolTip(QStringLiteral("Date de début de l'échéance"));
    DBPlannerDatePicker1 = new TDateSaisie(ControleDateFin, this);
    DBPlannerDatePicker1->setObjectName(QStringLiteral("DBPlannerDatePicker1"));
    DBPlannerDatePicker1->setToolTip(QStringLiteral("Date de fin de l'échéance"));
    BtnNouveau = BoutonVerre(this, QStringLiteral("BtnNouveau"), QStringLiteral("Exécuter le rapport"), RougeRepos, RougeSurvol);
    BtnNouveau->setAutoDefault(false);

    auto* grille = new QGridLayout(this);
    grille->addWidget(LblTitre, 0, 0, 1, 7);
    const std::pair<const char*, QWidget*> champs[]
        = {{"Période du rapport", EdPeriodeTVA}, {"Date de début", EdAcDate}, {"Date de fin", DBPlannerDatePicker1}};
    // Each legend and its field take two columns of row 1: i = 1 puts the start date in columns 2
    // and 3, i = 2 the end date in 4 and 5. That leaves column 6 to the button, and the title
    // spans all 7.
    for (int i = 0; i < int(std::size(champs)); ++i) {
        auto* legende = new QLabel(QString::fromUtf8(champs[i].first), this);
        legende->setBuddy(champs[i].second);
        grille->addWidget(legende, 1, 2 * i);
        grille->addWidget(champs[i].second, 1, 2 * i + 1);
    }
    grille->addWidget(BtnNouveau, 1, 6);
    connect(EdPeriodeTVA, &QComboBox::currentTextChanged, this, &TEntetePeriode::PeriodeChoisie);
}

void TEntetePeriode::Ouvrir()
{
    module_.OuvrirEntete();
    // Clearing and refilling the list would emit currentTextChanged, and PeriodeChoisie would then
    // overwrite the module's period before it is read below to select its entry.
    const QSignalBlocker bloque(EdPeriodeTVA);
    EdPeriodeTVA->clear();
    EdPeriodeTVA->addItems(module_.Periodes());
    EdPeriodeTVA->setCurrentIndex(EdPeriodeTVA->findText(module_.Periode()));
    AfficherDates();
}

void TEntetePeriode::PremiereOuverture(const std::function<void()>& Rapport)
{
    if (ouvert_)
        return;
    // Set before the run, so a first opening that fails is not tried again at the next show.
    ouvert_ = true;
    if (ParamGeneraux != nullptr)
        AfficherHint(window(), ParamGeneraux->WAppBulleAide());
    ExecuterCommande([&] {
        Ouvrir();
        Rapport();
    });
}

bool TEntetePeriode::LireDates()
{
    QDate debut, fin;
    if (!LirePeriodeSaisie(EdAcDate, DBPlannerDatePicker1, debut, fin))
        return false;
    // Reached only with two valid dates; after a refused entry the module keeps those it had.
    module_.DefinirDates(debut, fin);
    return true;
}

void TEntetePeriode::PeriodeChoisie(const QString& Periode)
{
    // The module must take the preset first, since AfficherDates reads the dates from it.
    module_.DefinirPeriode(Periode);
    AfficherDates();
}

void TEntetePeriode::AfficherDates()
{
    EdAcDate->setText(TexteDate(module_.DateDebut()));
    DBPlannerDatePicker1->setText(TexteDate(module_.DateFin()));
}
