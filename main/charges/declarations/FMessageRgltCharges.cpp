/*
 * Decides at start-up whether one monthly contribution period should be asked about, shows the
 * question and acts on the reply. RappelDeclarationCotisations works out the period and its limit
 * date, and leaves early when there is nothing to ask. DemanderRgltCharges then runs the box,
 * whose buttons store a number in Reponse and close it. That number is the link between the box
 * and the caller, so the values given to the buttons and the cases of the switch must change
 * together.
 */
#include "FMessageRgltCharges.h"

#include "BoutonVerre.h"
#include "DeclarationCotisations.h"
#include "DeclarationModule.h"
#include "FPaiementMensuel.h"
#include "Globales.h"
#include "Horloge.h"
#include "MBaseFactDev.h"
#include "OutilsDonnees.h"
#include "TailleEcran.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace donnees;

namespace {

QString Message(const QDate& Du, const QDate& Au)
{
    const QString periode = QStringLiteral("(période du ") + Du.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" au ")
        + Au.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(')');
    return QStringLiteral("<div style=\"font-family: Arial; font-size: 10pt;\"><span style=\"color: red;\">ATTENTION</span>, il vous reste moins "
                          "de 10 jours pour régler vos cotisations %1, vous pouvez soit&nbsp; :<ul>"
                          "<li>Valider que le réglement a déjà été effectué en cliquant sur le bouton <span style=\"color: blue;\">[Réglement "
                          "effectué]</span>,</li>"
                          "<li>Déclarer que vous n'avez pas de cotisations à régler sur la période en cliquant sur le bouton <span "
                          "style=\"color: blue;\">[Rien à déclarer]</span></li>"
                          "<li>Différer le réglement en cliquant sur le bouton <span style=\"color: blue;\">[Me le rappeler],</span></li></ul>"
                          "<br><p align=\"center\"><i><u>Vous pouvez dans l'application marquer le réglement comme effectué via le menu "
                          "'Comptabilité'</u></i></p></div>")
        .arg(periode);
}

QDate FinMois(const QDate& Jour)
{
    // daysInMonth() takes leap years into account: 10/02/2024 gives 29/02/2024.
    return QDate(Jour.year(), Jour.month(), Jour.daysInMonth());
}

} // namespace

// The window hints leave a title bar without a close button, but Escape still works and goes
// through reject().
TFrmMessageRgltCharges::TFrmMessageRgltCharges(const QDate& Du, const QDate& Au, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FrmMessageRgltCharges"));
    setWindowTitle(QStringLiteral("Information"));
    LblMessage = new QLabel(Message(Du, Au), this);
    LblMessage->setObjectName(QStringLiteral("LblMessage"));
    LblMessage->setTextFormat(Qt::RichText);
    LblMessage->setWordWrap(true);
    const auto bouton = [this](const char* Nom, const QString& Libelle, const QString& Bulle, int Valeur) {
        QPushButton* b = BoutonVerre(this, QLatin1String(Nom), Libelle, GrisRepos, GrisSurvol, Bulle);
        // Valeur is captured by copy because the click comes after this helper has returned.
        connect(b, &QPushButton::clicked, this, [this, Valeur] { Repondre(Valeur); });
        return b;
    };
    BtnRgltEff
        = bouton("BtnRgltEff", S("Règlement effectué"), S("Cliquer sur ce bouton si le réglement de vos cotisations a été déjà été effectué"), 0);
    BtnPasDeCharges = bouton("BtnPasDeCharges", S("Rien à déclarer"), S("Cliquer sur ce bouton si vous n'avez rien à déclarer sur la période"), 1);
    BtnMeRappeler = bouton("BtnMeRappeler", S("Me le rappeler"),
        S("Cliquer sur ce bouton pour effectuer un rappel - Attention cependant à ne pas dépasser la date de déclaration !!"), 2);
    auto* boutons = new QHBoxLayout;
    for (QPushButton* b : {BtnRgltEff, BtnPasDeCharges, BtnMeRappeler})
        boutons->addWidget(b);
    auto* page = new QVBoxLayout(this);
    page->addWidget(LblMessage, 1);
    page->addLayout(boutons);
    TaillerFenetre(*this, {560, 260});
}

void TFrmMessageRgltCharges::Repondre(int Valeur)
{
    Reponse = Valeur;
    accept();
}

void TFrmMessageRgltCharges::reject()
{
    // Escape counts as "Me le rappeler" and closes the box with Accepted. With the inherited
    // reject(), DemanderRgltCharges would return 0, which the caller takes as "Règlement effectué"
    // and answers with the payment window.
    Repondre(2);
}

int DemanderRgltCharges(const QDate& Du, const QDate& Au)
{
    TFrmMessageRgltCharges boite(Du, Au);
    return boite.exec() == QDialog::Accepted ? boite.Reponse : 0;
}

void RappelDeclarationCotisations(QWidget* Principale)
{
    if (IdExerciceCourant == 0 || !ExerciceMensuel())
        return;
    TMdBaseFactDev& base = *MdBaseFactDev;
    const QDate echeance
        = ExecuterProcedure(base.SpDatePremRglt, {{"EXERCICE", IdExerciceCourant}}).ParamByName(QStringLiteral("DATE_RGLT")).AsDateTime().date();
    // Without this test an invalid date would compare as earlier than today and the previous month
    // would be asked about.
    if (!echeance.isValid())
        return;
    // One reading of the clock serves both the date and the countdown, so they cannot fall on two
    // sides of midnight.
    const QDateTime maintenant = Maintenant();
    const QDate aujourdhui = maintenant.date();
    QDate du, au, limite;
    // Once the first payment date has gone by, the month to declare is the one before today, with
    // the end of the current month as its limit: on 21/05/2024 that is 01/04 to 30/04, limit
    // 31/05. addMonths(-1) shortens the day where needed, so 31/03 still lands in February.
    if (aujourdhui > echeance) {
        const QDate moisPrecedent = aujourdhui.addMonths(-1);
        du = QDate(moisPrecedent.year(), moisPrecedent.month(), 1);
        au = FinMois(moisPrecedent);
        limite = FinMois(aujourdhui);
    } else {
        // Up to that date, the first period runs from the start of the fiscal year to the eve of
        // the payment month: a first payment on 30/04/2024 ends the period on 31/03/2024.
        du = DebutExerciceCourant;
        au = QDate(echeance.year(), echeance.month(), 1).addDays(-1);
        limite = FinMois(echeance);
    }
    // The countdown stops at 00:00 on the limit day: for 31/05 the question starts on 21/05 at
    // 00:00, when exactly ten days are left.
    if (PeriodeDeclaree(base, du, au) || maintenant.secsTo(limite.startOfDay()) > 10 * 86400)
        return;
    switch (DemanderRgltCharges(du, au)) {
    case 0: {
        // The dialog sets WA_DeleteOnClose, so it has to be on the heap, and the pointer must not
        // be used once exec() has returned.
        auto* paiement = new TFrmPaiementMensuel(Principale, du, au);
        paiement->exec();
        break;
    }
    case 1:
        // Zero amounts and no account: this only marks the period as declared, so that
        // PeriodeDeclaree stops the next reminder.
        EnregistrerDeclaration(base, {aujourdhui, du, au, 0, 0, 0, {}}, false);
        break;
    default:
        break;
    }
}
