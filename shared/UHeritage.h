#pragma once
// The list/detail behaviour every list/detail screen of the add-on shares. The pager has two
// pages, the list (0) and the detail (1); the query is the screen's main dataset; HNouveau and
// HWModification are the screen's flags, true while a record is being created or modified.
// Refusals show in the error box, questions in the yes/no box.

#include <QString>

#include <functional>

class QAbstractButton;
class QObject;
class QStackedWidget;
class QWidget;
class TDataSet;
class TQuery;

namespace Heritage {
inline constexpr int PageListe = 0;
inline constexpr int PageDetail = 1;
} // namespace Heritage

// What a screen whose detail holds more than the query's record reads before the detail opens:
// false, after its own message, opens nothing.
using PreparationDetail = std::function<bool()>;
// Refused with the text Refus while the detail shows; else, once Preparer agrees, appends a
// record, shows the detail and returns true.
bool ActionCreation(QWidget& Form, QStackedWidget& Pager, bool& HNouveau, bool& HWModification, TDataSet& Query, const QString& Refus,
    const PreparationDetail& Preparer = {});
// Refused with Refus while the detail shows; on an empty list shows "Aucun enregistrement ne peut
// être modifié" and returns false, so the caller opens nothing; else, once Preparer agrees, puts
// the record in edit, shows the detail and returns true.
bool ActionModification(QWidget& Form, QStackedWidget& Pager, bool& HNouveau, bool& HWModification, TDataSet& Query, const QString& Refus,
    const PreparationDetail& Preparer = {});
// Cancels the record being edited or inserted when the user confirms.
void ActionAnnuler(TQuery& Query);
// ActionAnnuler, the error marks of the form removed, and back to the list whatever the answer.
void ActionBtnAnnuler(TQuery& Query, QStackedWidget& Pager, QWidget& Form);
// Back to the list; a creation or modification under way with the query in edit asks "Voulez-vous
// enregistrer votre saisie ?": yes clicks the save button, no cancels and removes the marks.
void ActionRetourListe(QWidget& Form, bool HNouveau, bool HWModification, TQuery& Query, QAbstractButton& BtnEnregistrer, QStackedWidget& Pager);
void ActionBtnFirst(TDataSet& Query);
void ActionBtnPrior(TDataSet& Query);
void ActionBtnNext(TDataSet& Query);
void ActionBtnLast(TDataSet& Query);
// All four off on an empty query; first and previous off at its beginning, next and last off at
// its end; all on otherwise.
void ActionMajBoutons(TDataSet& Query, QWidget& BtnFirst, QWidget& BtnPrior, QWidget& BtnLast, QWidget& BtnNext);

// The error mark a control carries after a failed check: its text as tooltip, a red border.
void AfficherErreurValidation(QWidget& Controle, const QString& Texte);
bool ErreurValidationAffichee(const QWidget& Controle);
// Removes the marks of every lookup list, data-aware edit and date picker of the form.
void HideValidatorForm(QWidget& Form);
// Removes the control's mark and its border colour; a screen calls them when the user clicks a
// control flagged in error.
void OnClickPlannerDatePicker(QWidget& DatePicker);
void OnClickDBComboBox(QWidget& ComboBox);
