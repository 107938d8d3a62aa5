#pragma once
// "Ajout/Modification d'une tâche": one task of the to-do list, on the list's current row.

#include "SaisieReference.h"

class QComboBox;
class QLabel;
class TDateSaisie;
class TSQuery;

class TFrmAjoutModTodoList : public TSaisieReference {
    Q_OBJECT
public:
    // Creation 1 for a new task, 0 for the current one.
    TFrmAjoutModTodoList(QWidget* AOwner, int Creation);

    QLineEdit *EdId, *EdDateCreation, *EdSujet, *EdLibNote;
    TDateSaisie *EdDateEcheance, *EdDateFin;
    QComboBox *CbxPriorite, *CbxStatut;
    QCheckBox* CbxTermine;

protected:
    void showEvent(QShowEvent* event) override;
    void Enregistrer() override;

private:
    void Remplir(QComboBox* Liste, TSQuery& Requete, const QString& Libelle);
    // The end date follows the finished state the row now has.
    void SuivreTerminee();
};
