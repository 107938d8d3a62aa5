/*
 * Moves a screen between its list page and its detail page while keeping the dataset's state in
 * step. Opening the detail goes through the shared refusals, then the caller's preparation, the
 * flags, the dataset and finally the page. Going back asks about a pending entry before the list
 * returns, and the dataset's own state decides whether there is one. Error marks live as settings
 * on the controls themselves, so no list of flagged controls is kept here.
 */
#include "UHeritage.h"

#include "AdvEdit.h"
#include "AnnulationComplement.h"
#include "ComposantsComplement.h"
#include "CouleursComplement.h"
#include "Messages.h"
#include "Query.h"

#include <QAbstractButton>
#include <QStackedWidget>

namespace {

bool DetailAffiche(const QStackedWidget& Pager)
{
    return Pager.currentIndex() == Heritage::PageDetail;
}

bool EnSaisie(const TDataSet& Query)
{
    return Query.State() == dsEdit || Query.State() == dsInsert;
}

// False, after the error box Refus, while the detail shows: a creation or modification waits for
// the one under way to be saved or cancelled.
bool DetailDisponible(const QStackedWidget& Pager, const QString& Refus)
{
    if (!DetailAffiche(Pager))
        return true;
    MessageDlgErreur(Refus);
    return false;
}

// False, after its message, on an empty list.
bool ListeModifiable(const TDataSet& Query)
{
    if (!Query.IsEmpty())
        return true;
    MessageDlgErreur(QStringLiteral("Aucun enregistrement ne peut être modifié"));
    return false;
}

// The invalid QVariant is what makes ErreurValidationAffichee answer false again; the tooltip goes
// too because AfficherErreurValidation put the error text there.
void RetirerErreur(QWidget& Controle)
{
    Regler(Controle, "ErreurValidation", QVariant());
    Controle.setToolTip(QString());
    Controle.update();
}

} // namespace

bool ActionCreation(
    QWidget&, QStackedWidget& Pager, bool& HNouveau, bool& HWModification, TDataSet& Query, const QString& Refus, const PreparationDetail& Preparer)
{
    // An empty Preparer counts as agreement. It runs before the flags and the dataset change, so
    // its refusal leaves both as they were.
    if (!DetailDisponible(Pager, Refus) || (Preparer && !Preparer()))
        return false;
    // The flags are settled before Append, so code run by the dataset during that call already
    // reads the creation mode.
    HWModification = false;
    HNouveau = true;
    Query.Append();
    Pager.setCurrentIndex(Heritage::PageDetail);
    return true;
}

bool ActionModification(
    QWidget&, QStackedWidget& Pager, bool& HNouveau, bool& HWModification, TDataSet& Query, const QString& Refus, const PreparationDetail& Preparer)
{
    // The tests stop at the first refusal: Preparer reads nothing while the detail is open or when
    // the list is empty.
    if (!DetailDisponible(Pager, Refus) || !ListeModifiable(Query) || (Preparer && !Preparer()))
        return false;
    HWModification = true;
    HNouveau = false;
    Query.Edit();
    Pager.setCurrentIndex(Heritage::PageDetail);
    return true;
}

void ActionAnnuler(TQuery& Query)
{
    // The state is tested first, so no question appears when nothing is being entered.
    if (EnSaisie(Query) && MessageDlgInfoAsk(QStringLiteral("Etes-vous certain de vouloir annuler cette saisie ?"), QString(), QString(), QString()))
        Complement::Annuler({&Query});
}

void ActionBtnAnnuler(TQuery& Query, QStackedWidget& Pager, QWidget& Form)
{
    ActionAnnuler(Query);
    HideValidatorForm(Form);
    Pager.setCurrentIndex(Heritage::PageListe);
}

void ActionRetourListe(QWidget& Form, bool HNouveau, bool HWModification, TQuery& Query, QAbstractButton& BtnEnregistrer, QStackedWidget& Pager)
{
    if ((HNouveau || HWModification) && EnSaisie(Query)) {
        if (MessageDlgInfoAsk(QStringLiteral("Voulez-vous enregistrer votre saisie ?"), QString(), QString(), QString())) {
            // Slots connected directly to the button run inside click(), ahead of the page change
            // below; a disabled button ignores the call.
            BtnEnregistrer.click();
        } else {
            Complement::Annuler({&Query});
            for (TDBAdvEdit* edit : Form.findChildren<TDBAdvEdit*>())
                RetirerErreur(*edit);
        }
    }
    Pager.setCurrentIndex(Heritage::PageListe);
}

void ActionBtnFirst(TDataSet& Query)
{
    Query.First();
}

void ActionBtnPrior(TDataSet& Query)
{
    Query.Prior();
}

void ActionBtnNext(TDataSet& Query)
{
    Query.Next();
}

void ActionBtnLast(TDataSet& Query)
{
    Query.Last();
}

void ActionMajBoutons(TDataSet& Query, QWidget& BtnFirst, QWidget& BtnPrior, QWidget& BtnLast, QWidget& BtnNext)
{
    const bool vide = !Query.Active() || Query.IsEmpty();
    // RecNo covers standing on the first record without Bof being set. A single record, fully
    // read, is both debut and fin, so all four buttons go off. With 50 records fetched and more to
    // come, record 50 is not fin while Eof is false, and next stays on.
    const bool debut = !vide && (Query.Bof() || Query.RecNo() == 1);
    // A list read by packets is at its end only once the last packet is in: counting its records
    // would read them all at every move.
    const bool fin = !vide && (Query.Eof() || (!Query.CanFetchMore() && Query.RecNo() == Query.FetchedCount()));
    BtnFirst.setEnabled(!vide && !debut);
    BtnPrior.setEnabled(!vide && !debut);
    BtnNext.setEnabled(!vide && !fin);
    BtnLast.setEnabled(!vide && !fin);
}

void AfficherErreurValidation(QWidget& Controle, const QString& Texte)
{
    Regler(Controle, "ErreurValidation", Texte);
    Regler(Controle, "BorderColor", Couleurs::Rouge());
    Controle.setToolTip(Texte);
    Controle.update();
}

bool ErreurValidationAffichee(const QWidget& Controle)
{
    return LireReglage(Controle, "ErreurValidation").isValid();
}

void HideValidatorForm(QWidget& Form)
{
    for (QWidget* controle : Form.findChildren<QWidget*>())
        if (qobject_cast<TAdvDBLookupComboBox*>(controle) || qobject_cast<TDBAdvEdit*>(controle) || qobject_cast<TDBPlannerDatePicker*>(controle))
            RetirerErreur(*controle);
}

void OnClickPlannerDatePicker(QWidget& DatePicker)
{
    RetirerErreur(DatePicker);
    Regler(DatePicker, "BorderColor", QVariant::fromValue(Couleurs::Aucune()));
}

void OnClickDBComboBox(QWidget& ComboBox)
{
    OnClickPlannerDatePicker(ComboBox);
}
