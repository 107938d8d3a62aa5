/*
 * Lets the user print the treasury book of a period or draw its chart, for one account or for all.
 * The constructor reshapes the inherited window, turning its second button into the chart button
 * and adding a separate one to close. Printing and drawing both start with PeriodeSaisie and read
 * the same controls and the same treasury module. The account list is filled from the database
 * when the window is shown, and its first entry, "Tous", is the marker that both paths rely on.
 */
#include "FSelectionTreso.h"

#include "BoutonVerre.h"
#include "FEditionOther.h"
#include "FETreso.h"
#include "FSelectionLivre.h"
#include "FTreso_Graph.h"
#include "Messages.h"
#include "MTreso.h"
#include "OutilsDonnees.h"
#include "UClasses.h"
#include "UStdCom1Fiche.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

using namespace donnees;

TFrmSelectionTreso::TFrmSelectionTreso(QWidget* parent)
    : TFrmSelection(parent)
    , treso_(std::make_unique<TMdTreso>())
{
    setObjectName(QStringLiteral("FrmSelectionTreso"));
    setWindowTitle(QStringLiteral("Livre de trésorerie"));
    LblTitre->setText(QStringLiteral("Sélection de la période de visualisation <B>du livre de trésorerie</B>"));
    CbPosteTreso = new QComboBox(this);
    CbPosteTreso->setObjectName(QStringLiteral("CbPosteTreso"));
    CbssTot = new QCheckBox(QStringLiteral("Sous-Totaux mensuels"), this);
    CbssTot->setObjectName(QStringLiteral("CbssTot"));
    BtnNon->setText(QStringLiteral("Graphique"));
    // Drops the connections already made from this button to the window. Without this, a click
    // would run the earlier handler as well as the chart.
    disconnect(BtnNon, nullptr, this, nullptr);
    connect(BtnNon, &QPushButton::clicked, this, [this] { BtnNonClick(); });
    BtnFermer = BoutonVerre(this, QStringLiteral("BtnFermer"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol);
    connect(BtnFermer, &QPushButton::clicked, this, &QDialog::reject);
    // The cast is unchecked: the inherited window must have a box layout at its top level.
    auto* colonne = static_cast<QBoxLayout*>(layout());
    auto* poste = new QFormLayout;
    poste->addRow(QStringLiteral("Poste de trésorerie"), CbPosteTreso);
    // The account row goes in at position 2 and the check box at 3, so the box sits directly below
    // the account.
    colonne->insertLayout(2, poste);
    colonne->insertWidget(3, CbssTot);
    // The last item must itself be a box layout, which receives the closing button. It is looked
    // up from the end because the two insertions have shifted the positions.
    static_cast<QBoxLayout*>(colonne->itemAt(colonne->count() - 1)->layout())->addWidget(BtnFermer);
    setFixedSize(480, 280);
}

TFrmSelectionTreso::~TFrmSelectionTreso() = default;

void TFrmSelectionTreso::showEvent(QShowEvent* event)
{
    TFrmSelection::showEvent(event);
    // Emptied at each show, since the window may be shown again and the names would otherwise be
    // listed twice.
    CbPosteTreso->clear();
    CbPosteTreso->addItem(QStringLiteral("Tous"));
    Rouvrir(treso_->QrBanque);
    for (treso_->QrBanque.First(); !treso_->QrBanque.Eof(); treso_->QrBanque.Next())
        CbPosteTreso->addItem(Champ(treso_->QrBanque, "RBA_NOM").AsString());
    CbPosteTreso->setCurrentIndex(0);
}

bool TFrmSelectionTreso::PeriodeSaisie()
{
    const auto refuser = [](const QString& Message, QWidget* Champ) {
        MessageDlgErreur(Message);
        Champ->setFocus(Qt::OtherFocusReason);
        return false;
    };
    if (EdDateDebut->text().trimmed().isEmpty())
        return refuser(QStringLiteral("<B>La date de début de période</B> est obligatoire, veuillez vérifier votre saisie"), EdDateDebut);
    if (EdDateFin->text().trimmed().isEmpty())
        return refuser(QStringLiteral("<B>La date de fin de période</B> est obligatoire, veuillez vérifier votre saisie"), EdDateFin);
    // Compared only once both texts are known to be filled. Equal dates pass, giving a period of
    // one day.
    if (DateFin() < DateDebut())
        return refuser(QStringLiteral("La date de fin est antérieure à la date de début, veuillez vérifier votre saisie"), EdDateDebut);
    return true;
}

void TFrmSelectionTreso::BtnOuiClick()
{
    ExecuterCommande([this] {
        if (!PeriodeSaisie())
            return;
        const QDate debut = DateDebut(), fin = DateFin();
        const QString poste = CbPosteTreso->currentText();
        // Must stay the same text as the first entry added in showEvent, as the choice is
        // recognised by its wording and not by its index.
        const bool tous = poste == QLatin1String("Tous");
        // Called on the spot, so that the TSablier object lasts only while the book is filled and
        // is gone before the print choice.
        const TTotauxTresorerie totaux = [&] {
            const TSablier sablier;
            // An empty account name asks for all accounts.
            return treso_->RemplirLivre(debut, fin, tous ? QString() : poste);
        }();
        // Two choices give four layouts: with sub-totals ticked, "Tous" takes
        // ModeleTresoComptesMois and one account ModeleTresoMois; unticked, they take
        // ModeleTresoComptes and ModeleTresoSimple.
        const TModeleTreso& modele
            = CbssTot->isChecked() ? (tous ? ModeleTresoComptesMois : ModeleTresoMois) : (tous ? ModeleTresoComptes : ModeleTresoSimple);
        const QString libelle = tous ? QString() : Champ(treso_->QrRechBanque, "RBA_LIB").AsString();
        ImprimerAuChoix(
            [&](bool NoirEtBlanc, const auto& Sortir) {
                TFrmETreso livre(modele, treso_->CdsTreso, tous ? QString() : poste, libelle, debut, fin, totaux.Recettes, totaux.Depenses,
                    totaux.DernierSolde, NoirEtBlanc);
                Sortir(livre.QrTreso);
            },
            [&](TQuickRep& Rapport) {
                TValeursEdition v = ValeursPeriode(QString::fromLatin1(modele.Code), tous ? QString() : poste, debut, fin);
                // The same totals go to the report and to the preview, so neither has to compute
                // them again.
                v.TotalRecettes = totaux.Recettes;
                v.TotalDepenses = totaux.Depenses;
                v.SoldeFinal = totaux.DernierSolde;
                v.Module = treso_.get();
                ApercuEditionValeurs(Rapport, v);
            });
    });
}

void TFrmSelectionTreso::BtnNonClick()
{
    ExecuterCommande([this] {
        if (!PeriodeSaisie())
            return;
        // The chart receives the entry as displayed, "Tous" included, whereas RemplirLivre
        // receives an empty name for all accounts.
        TFrmTreso_Graph graphe(*treso_, CbPosteTreso->currentText(), DateDebut(), DateFin(), this);
        graphe.exec();
    });
}

void AfficherSelectionTreso(QWidget* parent)
{
    (new TFrmSelectionTreso(parent))->exec();
}
