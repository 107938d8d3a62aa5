#pragma once
// The interventions of one personal-services line: worker, date and duration rows of the current
// working line of MdFactures, edited here and written into CdsInterventions by "Valider" (rows
// changed in place, removed, or added with the line's keys). Whether they add up to the line's
// quantity is the line dialog's check.

#include <QDialog>

#include <vector>

class QPushButton;
class QTableWidget;

// The rows of CdsInterventions (1-based) that belong to the current working line, in order.
std::vector<int> InterventionsLigne();

class TFrmIntervention : public QDialog {
    Q_OBJECT
public:
    explicit TFrmIntervention(QWidget* parent = nullptr);

    QTableWidget* GrilleInterventions;
    QPushButton* BtnAjouter;
    QPushButton* BtnSupprimer;
    QPushButton* BtnValider;
    QPushButton* BtnFermer;

private:
    // One row of the grid: the intervention it shows (0 for a new one) and its values.
    void AjouterLigne(int Rang, const QString& Intervenant, const QString& Date, const QString& Duree);
    void Supprimer();
    void Valider();

    std::vector<int> rangs_; // by grid row
    std::vector<int> retires_;
};
