/*
 * Asks for the date and amount of a refund request and returns them without writing anything to
 * the database. SelectDateDdeRbt builds the window, runs it modally and reads the two values after
 * acceptance. The button and the Enter key both lead to BtnValiderClick, which alone accepts, once
 * the date, the amount and the cap on the return's balance have passed.
 */
#include "FSelDateDdeRbt.h"

#include "BoutonVerre.h"
#include "FSelection.h"
#include "FormatNombre.h"
#include "MDeclaTVA.h"
#include "Messages.h"
#include "MouvementsDeclaTVA.h"
#include "OutilsDonnees.h"
#include "TailleEcran.h"
#include "UClassesDates.h"
#include "UStdCom1Fiche.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

using namespace donnees;

TFrmSelDateDdeRbt::TFrmSelDateDdeRbt(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmSelDateDdeRbt"));
    setWindowTitle(QStringLiteral("Confirmation"));
    LblEntete = new QLabel(S("Sélection de la date <B>de demande de remboursement de la TVA et le montant du remboursement demandé</B>"
                             "<p align=\"center\"></p>"),
        this);
    LblEntete->setObjectName(QStringLiteral("LblEntete"));
    LblEntete->setWordWrap(true);
    LblDate = new QLabel(QStringLiteral("Date de la demande de remboursement de la TVA *"), this);
    LblDate->setObjectName(QStringLiteral("LblDate"));
    EdDateDebut = new TDateSaisie(ControleDate, this);
    EdDateDebut->setObjectName(QStringLiteral("EdDateDebut"));
    EdDateDebut->setMaxLength(10);
    EdDateDebut->setToolTip(S("Sélectionner ou saisir la date de demande du remboursement"));
    EdMntDemande = new QLineEdit(QStringLiteral("0"), this);
    EdMntDemande->setObjectName(QStringLiteral("EdMntDemande"));
    EdMntDemande->setAlignment(Qt::AlignRight);
    EdMntDemande->setToolTip(S("Saisir le montant du remboursement demandé"));
    BtnValider = BoutonVerre(this, QStringLiteral("BtnValider"), QStringLiteral("Valider"), RougeRepos, RougeSurvol,
        QStringLiteral("Valider la demande de remboursement"));
    BtnAnnuler = BoutonVerre(
        this, QStringLiteral("BtnAnnuler"), QStringLiteral("Annuler"), GrisRepos, GrisSurvol, QStringLiteral("Annuler la demande de remboursement"));
    // Without this, Enter could press a button through QDialog; keyPressEvent handles that key
    // instead.
    for (QPushButton* bouton : {BtnValider, BtnAnnuler})
        bouton->setAutoDefault(false);
    connect(BtnValider, &QPushButton::clicked, this, [this] { ExecuterCommande([this] { BtnValiderClick(); }); });
    connect(BtnAnnuler, &QPushButton::clicked, this, &QDialog::reject);

    auto* saisie = new QGridLayout;
    saisie->addWidget(LblDate, 0, 0);
    saisie->addWidget(EdDateDebut, 0, 1);
    saisie->addWidget(new QLabel(S("Montant du remboursement demandé *"), this), 1, 0);
    saisie->addWidget(EdMntDemande, 1, 1);
    auto* bas = new QHBoxLayout;
    bas->addStretch();
    bas->addWidget(BtnValider);
    bas->addWidget(BtnAnnuler);
    auto* page = new QVBoxLayout(this);
    page->addWidget(LblEntete);
    page->addLayout(saisie);
    page->addLayout(bas);
    TaillerFenetre(*this, {480, 200});
}

void TFrmSelDateDdeRbt::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    EdDateDebut->setFocus();
}

void TFrmSelDateDdeRbt::keyPressEvent(QKeyEvent* event)
{
    // Both Enter keys validate and stop here; the others, Escape among them, keep QDialog's
    // handling.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        ExecuterCommande([this] { BtnValiderClick(); });
        return;
    }
    QDialog::keyPressEvent(event);
}

// Blank or unreadable text gives an invalid date, which BtnValiderClick refuses.
QDate TFrmSelDateDdeRbt::DateDemande() const
{
    return QDate::fromString(EdDateDebut->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
}

// Unreadable text reads as 0, a fallback an accepted window does not need, as validation has
// refused such text.
double TFrmSelDateDdeRbt::Montant() const
{
    return LireMontant(EdMntDemande->text()).value_or(0);
}

void TFrmSelDateDdeRbt::BtnValiderClick()
{
    // A date typed must pass the control's own check; a blank one goes on to the message for a
    // required date.
    if (!EdDateDebut->text().trimmed().isEmpty() && !EdDateDebut->Controler())
        return;
    const auto refuser = [](const QString& Texte, QWidget* Controle) {
        MessageDlgErreur(Texte);
        FocusControle(Controle);
    };
    if (!DateDemande().isValid()) {
        refuser(S("La date de demande de remboursement de votre crédit de TVA est obligatoire, veuillez vérifier votre saisie"), EdDateDebut);
        return;
    }
    // Read again as an optional rather than through Montant, which would turn unreadable text into
    // a 0.
    const auto montant = LireMontant(EdMntDemande->text());
    if (!montant) {
        refuser(S("La saisie du montant demandé pour le remboursement est incorrect"), EdMntDemande);
        return;
    }
    if (*montant < 0) {
        refuser(S("Vous ne pouvez pas saisir de montant négatif pour le montant de remboursement demandé"), EdMntDemande);
        return;
    }
    // Amounts are compared in whole euros with the absolute balance: under a capped regime, a
    // credit of -1500 lets 1500 through and refuses 1501. Without the module no cap applies.
    if (MdDeclaTVA && DepasseSoldeDeclaration(*MdDeclaTVA, *montant)) {
        refuser(TexteDepasseSolde(), EdMntDemande);
        return;
    }
    accept();
}

// The values are read while the window still exists; the unique_ptr then deletes it, on cancel
// too, rather than leaving it to its parent, the active window.
bool SelectDateDdeRbt(QDate& DateDemande, double& Montant)
{
    const auto dialogue = std::make_unique<TFrmSelDateDdeRbt>(QApplication::activeWindow());
    if (dialogue->exec() != QDialog::Accepted)
        return false;
    DateDemande = dialogue->DateDemande();
    Montant = dialogue->Montant();
    return true;
}
