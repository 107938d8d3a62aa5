/*
 * Asks for the period to validate: its start is fixed on the first day of the current fiscal year,
 * and its end, proposed as the year's last day, can be changed. Suivant, reached by the button or
 * by Enter, checks the end date, keeps it in fin_ and accepts the page. DateDebut and DateFin then
 * give the period to the next page; until Suivant has succeeded they hold the whole year.
 */
#include "FMessageValider.h"

#include "FSelection.h"
#include "Globales.h"
#include "HtmlLabel.h"
#include "Messages.h"
#include "UClassesDates.h"
#include "UClassesParam.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1Fiche.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QPushButton>

TFrmMessageValider::TFrmMessageValider(QWidget* parent)
    : TPageAssistant(QStringLiteral("FrmMessageValider"), QStringLiteral("Valider la période"),
        QStringLiteral("<FONT size=\"13\"><B>Indiquez la période pour laquelle vous souhaitez valider vos opérations</B></FONT>"), false, parent)
    , debut_(DebutExerciceCourant)
    , fin_(FinExerciceCourant)
{
    LblExercice = Texte(QStringLiteral("LblExercice"), QStringLiteral("Exercice fiscal : ") + TextePeriode(debut_, fin_));
    Texte(QStringLiteral("LblPeriode"), QStringLiteral("Début et fin de la période à valider :"));
    EdDateDebut = new TDateSaisie(ControleDate, this);
    EdDateDebut->setObjectName(QStringLiteral("EdDateDebut"));
    EdDateDebut->setText(TexteDate(debut_));
    EdDateDebut->setEnabled(false);
    EdDateFin = new TDateSaisie(ControleDateFin, this);
    EdDateFin->setObjectName(QStringLiteral("EdDateFin"));
    EdDateFin->setText(TexteDate(fin_));
    EdDateFin->setToolTip(QStringLiteral("Sélectionner la date de fin de la période à valider"));
    auto* dates = new QFormLayout;
    dates->addRow(QStringLiteral("Commence *"), EdDateDebut);
    dates->addRow(QStringLiteral("Se termine *"), EdDateFin);
    Corps->addLayout(dates);
    if (ParamGeneraux)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
}

void TFrmMessageValider::keyPressEvent(QKeyEvent* event)
{
    // The base page turns autoDefault off on its buttons, so Enter would do nothing without this
    // call.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Suivant();
        return;
    }
    TPageAssistant::keyPressEvent(event);
}

void TFrmMessageValider::Suivant()
{
    // Enter does not leave the field: it is checked as if it were.
    if (!EdDateFin->Controler())
        return;
    ExecuterCommande([this] {
        // Tested before the date is read, so LireDateSaisie is not given an empty text.
        if (EdDateFin->text().trimmed().isEmpty()) {
            MessageDlgErreur(QStringLiteral("Le champ \"<B>Se termine</B>\" est obligatoire"));
            FocusControle(EdDateFin);
            return;
        }
        const QDate fin = LireDateSaisie(EdDateFin->text());
        // The year's last day itself is accepted: for a year ending 31/12/2025, that date passes
        // and 01/01/2026 is refused.
        if (fin > FinExerciceCourant) {
            MessageDlgErreur(QStringLiteral(
                "Impossible de sélectionner une date de fin postérieure à la date de fin de votre exercice, veuillez vérifier votre saisie"));
            FocusControle(EdDateFin);
            return;
        }
        // Written only after the checks, so a refused date leaves the period as it was.
        fin_ = fin;
        accept();
    });
}

void TFrmMessageValider::reject()
{
    // QDialog brings both Escape and the close box here; not calling the base keeps the page open.
    if (MessageDlgInfoAsk(QStringLiteral("Etes-vous sur de vouloir quitter la validation de vos comptes ?")))
        TPageAssistant::reject();
}
