#pragma once
// The date entry of every card: the date-key filter as typed and the date check on leaving. A
// refused date keeps the focus and is never written into its column.

class QEvent;
class QLineEdit;
class QWidget;
class TFieldBinder;

QLineEdit* SaisieDate(const char* Nom, QWidget* Parent, TFieldBinder& Liaison, const char* Colonne);

// A focus-out that leaves the field: a popup or another window taking the focus is none.
bool SortieDeChamp(const QEvent& Evenement);
