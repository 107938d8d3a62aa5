/*
 * Provides the common dialog for reports over a period. The module holds the period: choosing a
 * preset updates it and rewrites both date fields, while dates typed by hand reach it only when
 * the report is run. The first display opens the module's header data and fills the fields from
 * it. BtnOuiClick checks the dates, passes them to the module and calls the Executer of the
 * derived class, then closes the dialog.
 */
#include "FSelRapport.h"

#include "BoutonVerre.h"
#include "EnteteRapport.h"
#include "UClassesDates.h"
#include "UClassesParam.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1Fiche.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// The end date of the ledger and the general balance is only filtered as typed.
QString TexteTelQuel(const QString& Texte, const std::function<void()>&)
{
    return Texte;
}

} // namespace

TFrmSelRapport::TFrmSelRapport(const TTextesSelRapport& Textes, TMdRapportPeriode* Module, TDateSaisie::TControle ControleFin, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint)
    , module_(Module)
{
    // Taking the module as a child makes the dialog its owner: the caller passes a new object and
    // must not delete it.
    module_->setParent(this);
    setObjectName(QString::fromLatin1(Textes.Nom));
    setWindowTitle(QString::fromUtf8(Textes.Titre));
    setAttribute(Qt::WA_DeleteOnClose);

    LblTitre = new QLabel(QString::fromUtf8(Textes.EnTete), this);
    LblTitre->setObjectName(QStringLiteral("LblTitre"));
    LblTitre->setAlignment(Qt::AlignCenter);
    QFont gras = LblTitre->font();
    gras.setBold(true);
    gras.setPointSize(gras.pointSize() + 2);
    LblTitre->setFont(gras);

    EdPeriodeTVA = new QComboBox(this);
    EdPeriodeTVA->setObjectName(QStringLiteral("EdPeriodeTVA"));
    EdPeriodeTVA->setToolTip(QString::fromUtf8(Textes.BullePeriode));
    EdDateDebut = new TDateSaisie(ControleDate, this);
    EdDateDebut->setObjectName(QStringLiteral("EdDateDebut"));
    EdDateDebut->setToolTip(QStringLiteral("Date de début du rapport"));
    // A null ControleFin is replaced by a function that returns the text unchanged, so TDateSaisie
    // is given a callable control in both cases.
    EdDateFin = new TDateSaisie(ControleFin ? std::move(ControleFin) : TDateSaisie::TControle(TexteTelQuel), this);
    EdDateFin->setObjectName(QStringLiteral("EdDateFin"));
    EdDateFin->setToolTip(QStringLiteral("Date de fin du rapport"));

    BtnOui = BoutonVerre(this, QStringLiteral("BtnOui"), QStringLiteral("Exécuter le rapport"), RougeRepos, RougeSurvol);
    BtnNon = BoutonVerre(this, QStringLiteral("BtnNon"), QStringLiteral("Annuler"), GrisRepos, GrisSurvol);
    // Enter is the dialog's own key: no default button may answer it as well.
    for (QPushButton* bouton : {BtnOui, BtnNon}) {
        bouton->setAutoDefault(false);
        bouton->setDefault(false);
        bouton->setMinimumSize(140, 32);
    }

    auto* champs = new QGridLayout;
    const std::pair<const char*, QWidget*> lignes[]
        = {{"Période du rapport", EdPeriodeTVA}, {"Date de début", EdDateDebut}, {"Date de fin", EdDateFin}};
    for (int i = 0; i < int(std::size(lignes)); ++i) {
        auto* legende = new QLabel(QString::fromUtf8(lignes[i].first), this);
        // The buddy ties each caption to its field for keyboard shortcuts and accessibility.
        legende->setBuddy(lignes[i].second);
        champs->addWidget(legende, i, 0);
        champs->addWidget(lignes[i].second, i, 1);
    }
    // Empty at this point; a derived constructor runs later and can add its widgets here.
    Options = new QVBoxLayout;
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(BtnOui);
    boutons->addWidget(BtnNon);
    auto* colonne = new QVBoxLayout(this);
    colonne->addWidget(LblTitre);
    colonne->addLayout(champs);
    colonne->addLayout(Options);
    colonne->addStretch();
    colonne->addLayout(boutons);
    resize(520, 260);

    connect(EdPeriodeTVA, &QComboBox::currentTextChanged, this, &TFrmSelRapport::PeriodeChoisie);
    connect(BtnOui, &QPushButton::clicked, this, &TFrmSelRapport::BtnOuiClick);
    connect(BtnNon, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmSelRapport::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Show events can come again after the first; filling the fields then would wipe dates the
    // user has typed.
    if (ouvert_)
        return;
    ouvert_ = true;
    // Once shown, the choices a report adds to the dialog have their hints too.
    if (ParamGeneraux != nullptr)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
    // The header is opened before Periodes, Periode and the dates are asked of the module.
    module_->OuvrirEntete();
    // Filling an empty box selects its first item and emits currentTextChanged. Unblocked, that
    // would reach PeriodeChoisie and set the first preset in the module before its own period is
    // read two lines further on.
    const QSignalBlocker bloque(EdPeriodeTVA);
    EdPeriodeTVA->clear();
    EdPeriodeTVA->addItems(module_->Periodes());
    EdPeriodeTVA->setCurrentIndex(EdPeriodeTVA->findText(module_->Periode()));
    // Called directly, since the blocked signal does not lead to it.
    AfficherDates();
}

void TFrmSelRapport::PeriodeChoisie(const QString& Periode)
{
    // The module derives the dates from the preset, so it is updated before they are shown. Both
    // fields are overwritten, typed dates included.
    module_->DefinirPeriode(Periode);
    AfficherDates();
}

void TFrmSelRapport::AfficherDates()
{
    EdDateDebut->setText(TexteDate(module_->DateDebut()));
    EdDateFin->setText(TexteDate(module_->DateFin()));
}

void TFrmSelRapport::keyPressEvent(QKeyEvent* event)
{
    // Keys that TouchePeriode does not take go on to QDialog.
    if (!TouchePeriode(*this, *event, [this] { BtnOuiClick(); }))
        QDialog::keyPressEvent(event);
}

void TFrmSelRapport::BtnOuiClick()
{
    QDate debut, fin;
    // A refusal leaves the dialog open, with neither the module's dates changed nor the report
    // started.
    if (!LirePeriodeSaisie(EdDateDebut, EdDateFin, debut, fin))
        return;
    module_->DefinirDates(debut, fin);
    setResult(QDialog::Accepted);
    // The result of the command is not looked at: accept() follows even when Executer found no
    // data, so another try means opening the dialog again.
    ExecuterCommande([&] { Executer(debut, fin); });
    accept();
}
