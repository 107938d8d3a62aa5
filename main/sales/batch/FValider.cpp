/*
 * Adds a validation date to the batch screen and gives it its list, run and texts.
 * OuvrirValidationFactures loads the main entity's invoices first and opens the screen only if
 * there are some. At a run, Preparer reads the date into dateValidation_ and Executer passes it to
 * the module, so Executer relies on Preparer having returned true. Once the count has been shown,
 * ApresCompte may go on to the accounting calculation.
 */
#include "FValider.h"
#include "CalculComptabilite.h"

#include "FSelection.h"
#include "Globales.h"
#include "Horloge.h"
#include "Messages.h"
#include "UClassesDates.h"
#include "UClassesParam.h"
#include "UClassesRegles.h"
#include "UStdCom1Fiche.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>

TFrmValider::TFrmValider(QWidget* parent)
    : TFrmValidationLot(
        QStringLiteral("FrmValider"), QStringLiteral("Validation de factures"), QStringLiteral("AdvPanelEntite"), {100, 97, 85}, parent)
{
    FrmValider = this;
    LblDate = new QLabel(QStringLiteral("Date de validation"), this);
    LblDate->setObjectName(QStringLiteral("LblDate"));
    EdDateDebut = new TDateSaisie(ControleDate, this);
    EdDateDebut->setObjectName(QStringLiteral("EdDateDebut"));
    EdDateDebut->setMaxLength(10);
    EdDateDebut->setFixedWidth(110);
    EdDateDebut->setToolTip(QStringLiteral("Sélectionner la date de validation de la facture"));
    // The base screen ignores Enter, so the key has to be caught on the field itself.
    EdDateDebut->installEventFilter(this);
    LblDate->setBuddy(EdDateDebut);
    LigneHaut->addWidget(LblDate);
    LigneHaut->addWidget(EdDateDebut);
}

TFrmValider::~TFrmValider()
{
    if (FrmValider == this)
        FrmValider = nullptr;
}

void TFrmValider::showEvent(QShowEvent* event)
{
    TFrmValidationLot::showEvent(event);
    // Each showing puts today's date back, whatever was typed before.
    EdDateDebut->setText(Aujourdhui().toString(QStringLiteral("dd/MM/yyyy")));
    EdDateDebut->setFocus(Qt::OtherFocusReason);
}

bool TFrmValider::eventFilter(QObject* Objet, QEvent* Event)
{
    if (Objet == EdDateDebut && Event->type() == QEvent::KeyPress) {
        const int touche = static_cast<QKeyEvent*>(Event)->key();
        if (touche == Qt::Key_Return || touche == Qt::Key_Enter) {
            // Goes through the action, as "Lancer" does: nothing happens while it is disabled, for
            // instance for an entity without invoices.
            ActCreer->trigger();
            return true;
        }
    }
    return TFrmValidationLot::eventFilter(Objet, Event);
}

bool TFrmValider::Charger(const QString& Entite)
{
    return ChargerFacturesAValider(Entite);
}

bool TFrmValider::Preparer()
{
    // A date still being typed is checked here, as Enter does not leave the field; one refused
    // already has told why.
    const QString texte = EdDateDebut->text().trimmed();
    // An empty field skips this check; it becomes an invalid QDate below, which is left to
    // DateValidationAcceptee to judge.
    if (!texte.isEmpty() && (EdDateDebut->Refuse() || !EdDateDebut->Controler()))
        return false;
    dateValidation_ = QDate::fromString(EdDateDebut->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (TMdValidationLot::DateValidationAcceptee(dateValidation_))
        return true;
    EdDateDebut->setFocus(Qt::OtherFocusReason);
    return false;
}

void TFrmValider::Executer(int& Faites)
{
    Module.Valider(dateValidation_, Faites);
}

QString TFrmValider::TexteCompte(int Faites) const
{
    if (Faites == 0)
        return QStringLiteral("Aucune facture validée");
    if (Faites == 1)
        return QStringLiteral("1 facture a été validée");
    return QString::number(Faites) + QStringLiteral(" factures ont été validées");
}

void TFrmValider::ApresCompte(int Faites)
{
    // One validated invoice is enough, even if the run then failed, since ApresCompte is called in
    // both cases. With none, or for a company not subject to VAT, the calculation is not started.
    if (Faites < 1 || !Entreprise->WAssujettiTVA())
        return;
    MessageDlgInfo(QStringLiteral("La validation des factures nécessite l'excution d' calcul comptable"));
    CalculComptabilite();
}

QString TFrmValider::TexteAucunePourEntite() const
{
    return QStringLiteral("Aucune facture à valider pour cette entité");
}

void OuvrirValidationFactures()
{
    bool trouvees = false;
    // A failed load ends here, so it is not taken for an empty list.
    if (!ExecuterCommande([&] { trouvees = ChargerFacturesAValider(EntitePrincipale); }))
        return;
    if (!trouvees) {
        MessageDlgInfo(QStringLiteral("Il n'existe aucune facture à valider"));
        return;
    }
    // The list is loaded by now, as neither the constructor nor showEvent calls Charger.
    CreerFicheSelect(FrmValider);
}
