/*
 * Runs a detailed report by way of its file: the rows built by the report's module are written to
 * disk, read back and loaded into the grouped grid. The first show and the header button both
 * start AfficherRapport, which checks the dates, calls ConstruireRapport and then loads the
 * result. The derived class supplies only the module and the build callback, which receives a
 * function to call once per row.
 */
#include "FenetreRapportDetaille.h"

#include "BoutonVerre.h"
#include "EnteteRapport.h"
#include "FEntetePeriode.h"
#include "Messages.h"
#include "UClassesParam.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1Fiche.h"
#include "VueGroupee.h"

#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// This text is both the button's caption and the state BtnDeplierClick tests, so the two cannot be
// changed separately.
const QString Replier = QStringLiteral("Replier");
// The file's columns the grid groups on and sums.
constexpr int ColonneCase = 0;
// Counted from 0 in the file's header: Ligne is 0, Mnt HT 8, Montant 9 and Solde 10. A field added
// before Montant moves this index.
constexpr int ColonneMontant = 9;

} // namespace

TFenetreRapportDetaille::TFenetreRapportDetaille(QWidget* parent, TMdRapportPeriode* Module, const QString& TitreEntete, TConstruire Construire)
    : QDialog(parent)
    , construire_(std::move(Construire))
{
    // The module becomes a child of the window, so it lives as long as the callback that holds a
    // pointer to it.
    Module->setParent(this);
    setAttribute(Qt::WA_DeleteOnClose);
    Entete = new TEntetePeriode(TitreEntete, *Module, this);
    AdvStringGrid1 = new TVueGroupee(QStringLiteral("AdvStringGrid1"), this);
    BtnDeplier = BoutonVerre(this, QStringLiteral("BtnDeplier"), Replier, GrisRepos, GrisSurvol, QStringLiteral("Déplier / Replier "));
    BtnFermer = BoutonVerre(this, QStringLiteral("BtnFermer"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol, QStringLiteral("Fermer la fenêtre"));
    for (QPushButton* bouton : {BtnDeplier, BtnFermer})
        bouton->setAutoDefault(false);

    auto* boutons = new QHBoxLayout;
    boutons->addWidget(BtnDeplier);
    boutons->addStretch();
    boutons->addWidget(BtnFermer);
    auto* colonne = new QVBoxLayout(this);
    colonne->addWidget(Entete);
    colonne->addWidget(AdvStringGrid1, 1);
    colonne->addLayout(boutons);
    resize(994, 562);

    connect(Entete->BtnNouveau, &QPushButton::clicked, this, [this] { ExecuterCommande([this] { AfficherRapport(); }); });
    connect(BtnDeplier, &QPushButton::clicked, this, &TFenetreRapportDetaille::BtnDeplierClick);
    connect(BtnFermer, &QPushButton::clicked, this, &QDialog::close);
}

void TFenetreRapportDetaille::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Entete->PremiereOuverture([this] { AfficherRapport(); });
}

void TFenetreRapportDetaille::ConstruireRapport()
{
    // The local object closes the file when the method returns, so everything is on disk before
    // AfficherRapport reads it back.
    TFichierRapportDetaille fichier(FichierRapportDetaille());
    fichier.AjouterLigneFichier(EnteteRapportDetaille().split(QLatin1Char(';')));
    // The reference to fichier is valid only during this call; the build must not keep the
    // function for later.
    construire_([&fichier](const TLigneRapportDetaille& Ligne) { fichier.AjouterLigneFichier(ChampsRapportDetaille(Ligne)); });
}

void TFenetreRapportDetaille::AfficherRapport()
{
    if (!Entete->LireDates())
        return;
    QFile::remove(FichierRapportDetaille());
    // If the build raises, the loading below is skipped and the grid keeps its former content.
    ConstruireRapport();
    if (!QFile::exists(FichierRapportDetaille())) {
        MessageDlgInfo(QStringLiteral("Aucune données pour la période saisie"));
        return;
    }
    AdvStringGrid1->Charger(LireFichierRapportDetaille(FichierRapportDetaille()), ColonneCase, ColonneMontant);
    // The node column (the box's title runs over its node row), then Date, Type, N°, Description,
    // Client, Libellé TVA, Taux TVA, Mnt HT, Montant, Solde; a column whose values need more
    // room takes it.
    const int largeurs[] = {18, 62, 62, 28, 98, 169, 170, 77, 77, 100, 77};
    const QAbstractItemView& vue = *AdvStringGrid1;
    // The width is asked through the QAbstractItemView base, where sizeHintForColumn is public.
    // Column 0 keeps its fixed 18, since its long box titles would otherwise widen it.
    for (int c = 0; c < int(std::size(largeurs)); ++c)
        AdvStringGrid1->header()->resizeSection(c, c == 0 ? largeurs[c] : std::max(largeurs[c], vue.sizeHintForColumn(c)));
}

void TFenetreRapportDetaille::BtnDeplierClick()
{
    // The caption names the next action: anything but "Replier" means the nodes are closed, so
    // this click opens them.
    if (BtnDeplier->text() != Replier) {
        BtnDeplier->setText(Replier);
        AdvStringGrid1->DeplierTout();
    } else {
        BtnDeplier->setText(QStringLiteral("Déplier"));
        AdvStringGrid1->ReplierTout();
    }
}
