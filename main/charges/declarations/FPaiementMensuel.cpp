/*
 * Shows the three contribution amounts calculated for a period beside editable copies, and records
 * what the user confirms. The constructor only builds the widgets and keeps the period; showEvent
 * calculates the amounts and fills both columns; Confirmer checks the date and the account, reads
 * the edits back and saves. Amounts live as text between those two steps, so the display pattern
 * and the parsing in MontantSaisi have to stay compatible.
 */
#include "FPaiementMensuel.h"

#include "BoutonVerre.h"
#include "DeclarationCotisations.h"
#include "FSelection.h"
#include "FormatNombre.h"
#include "Horloge.h"
#include "MBaseFactDev.h"
#include "MontantsCotisations.h"
#include "OutilsDonnees.h"
#include "TailleEcran.h"
#include "UClassesDates.h"
#include "UClassesParam.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1Fiche.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace donnees;

namespace {

// The pattern puts blanks between groups of digits. showEvent trims the outer ones and
// MontantSaisi removes those inside.
const QString FormatAffiche = QStringLiteral("### ### ##0.00");

// An amount as typed or preset: "1 234,50", "1234.5".
double MontantSaisi(const QLineEdit* Edit)
{
    QString texte = Edit->text();
    texte.remove(QLatin1Char(' ')).remove(QChar(0x00A0)).replace(QLatin1Char(','), QLatin1Char('.'));
    // Empty or unreadable text gives 0 here, with no error raised.
    return texte.toDouble();
}

} // namespace

TFrmPaiementMensuel::TFrmPaiementMensuel(QWidget* owner, const QDate& Du, const QDate& Au)
    : QDialog(owner)
    , du_(Du)
    , au_(Au)
{
    setObjectName(QStringLiteral("FrmPaiementMensuel"));
    setWindowTitle(S("Réglement mensuel des cotisations"));
    // The window deletes itself after closing, so callers must create it with new and not touch it
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    const auto label = [this](const char* Nom) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(Nom));
        return l;
    };
    const auto edit = [this](const char* Nom) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(Nom));
        e->setAlignment(Qt::AlignRight);
        return e;
    };
    LblPeriodeDu = label("LblPeriodeDu");
    LblPeriodeAu = label("LblPeriodeAu");
    LblMntChrgs = label("LblMntChrgs");
    LblMntCFP = label("LblMntCFP");
    LblMntFraisChambre = label("LblMntFraisChambre");
    LblChargesRglt = label("LblChargesRglt");
    EdMntChrg = edit("EdMntChrg");
    EdMntCfp = edit("EdMntCfp");
    EdMntFC = edit("EdMntFC");
    EdDateDebut = new TDateSaisie(ControleDate, this);
    EdDateDebut->setObjectName(QStringLiteral("EdDateDebut"));
    BtnNouveau = BoutonVerre(this, QStringLiteral("BtnNouveau"), QStringLiteral("Confirmer"), RougeRepos, RougeSurvol);
    BtnFermer = BoutonVerre(this, QStringLiteral("BtnFermer"), QStringLiteral("Fermer"), GrisRepos, GrisSurvol);
    connect(BtnNouveau, &QPushButton::clicked, this, [this] { ExecuterCommande([this] { Confirmer(); }); });
    connect(BtnFermer, &QPushButton::clicked, this, &QDialog::reject);

    auto* grille = new QGridLayout;
    grille->addWidget(new QLabel(QStringLiteral("Période du"), this), 0, 0);
    grille->addWidget(LblPeriodeDu, 0, 1);
    grille->addWidget(new QLabel(QStringLiteral("au"), this), 0, 2);
    grille->addWidget(LblPeriodeAu, 0, 3);
    grille->addWidget(new QLabel(QStringLiteral("Données de l'application"), this), 1, 1);
    grille->addWidget(new QLabel(QStringLiteral("Modifier les données"), this), 1, 3);
    // Each entry is one row of the grid: its caption, the calculated amount and the edit for the
    // amount paid. The edits go in column 3, under the "Modifier les données" heading.
    const struct {
        QLabel* Libelle;
        QLabel* Du;
        QLineEdit* Regle;
    } lignes[] = {{LblChargesRglt, LblMntChrgs, EdMntChrg}, {new QLabel(QStringLiteral("Cont. Formation Prof."), this), LblMntCFP, EdMntCfp},
        {new QLabel(QStringLiteral("Taxe Frais de Chambre"), this), LblMntFraisChambre, EdMntFC}};
    // Rows 0 and 1 hold the period and the column headings. The loop fills rows 2 to 4 and leaves
    // rang at 5 for the payment date.
    int rang = 2;
    for (const auto& l : lignes) {
        grille->addWidget(l.Libelle, rang, 0);
        grille->addWidget(l.Du, rang, 1);
        grille->addWidget(l.Regle, rang, 3);
        ++rang;
    }
    grille->addWidget(new QLabel(S("Date de réglement"), this), rang, 0);
    grille->addWidget(EdDateDebut, rang, 1);
    auto* bas = new QHBoxLayout;
    bas->addStretch();
    bas->addWidget(BtnNouveau);
    bas->addWidget(BtnFermer);
    auto* page = new QVBoxLayout(this);
    page->addLayout(grille);
    page->addStretch();
    page->addLayout(bas);
    TaillerFenetre(*this, {560, 280});
}

// The amounts are calculated when the window is shown, not when it is built, and showing it
// replaces whatever the edits contained.
void TFrmPaiementMensuel::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    LblChargesRglt->setText(
        Entreprise && Entreprise->WPrevLib() ? QStringLiteral("Cotis. sociales & fiscales") : QStringLiteral("Cotisations sociales"));
    LblPeriodeDu->setText(du_.toString(QStringLiteral("dd/MM/yyyy")));
    LblPeriodeAu->setText(au_.toString(QStringLiteral("dd/MM/yyyy")));
    // What the period list shows due, so that both windows record the same.
    const TMontantsCotisations montants = CalculerMontantsCotisations(*MdBaseFactDev, du_, au_, QStringLiteral("TOUTES"));
    // The widget pairs and the amounts in dus are matched by index: charges, training
    // contribution, chamber fee. A new amount needs an entry in both arrays and a higher loop
    // bound.
    const std::pair<QLabel*, QLineEdit*> lignes[] = {{LblMntChrgs, EdMntChrg}, {LblMntCFP, EdMntCfp}, {LblMntFraisChambre, EdMntFC}};
    const double dus[] = {montants.ChargesSoc(), montants.FormationArrondie(), montants.FraisChambre()};
    for (int i = 0; i < 3; ++i) {
        lignes[i].first->setText(FormatFloat(FormatAffiche, dus[i]).trimmed());
        // The edit starts with the same text as the label, so confirming without typing records
        // the amounts as displayed, to two decimals.
        lignes[i].second->setText(FormatFloat(FormatAffiche, dus[i]).trimmed());
    }
    EdDateDebut->setText(Aujourdhui().toString(QStringLiteral("dd/MM/yyyy")));
    EdDateDebut->setFocus();
    if (ParamGeneraux)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
}

// Each failed check returns before anything is saved and leaves the window open with the typed
// values. accept() is reached only once EnregistrerDeclaration has returned.
void TFrmPaiementMensuel::Confirmer()
{
    if (EdDateDebut->text().trimmed().isEmpty()) {
        EdDateDebut->setFocus();
        return;
    }
    // The typed text is turned into a date before the check, and that same date is the one
    // recorded.
    const QDate reglement = LireDateSaisie(EdDateDebut->text());
    if (!DateReglementValide(reglement)) {
        EdDateDebut->setFocus();
        return;
    }
    const QString compte = CompteCotisations(*MdBaseFactDev);
    // Without an account the payment is not recorded.
    if (compte.isEmpty())
        return;
    // The amounts come from the edits, not from a new calculation, so the user's corrections are
    // what is saved. The last argument is false for a first declaration;
    // RappelDeclarationCotisations has already checked that the period has none.
    EnregistrerDeclaration(
        *MdBaseFactDev, {reglement, du_, au_, MontantSaisi(EdMntChrg), MontantSaisi(EdMntCfp), MontantSaisi(EdMntFC), compte}, false);
    accept();
}
