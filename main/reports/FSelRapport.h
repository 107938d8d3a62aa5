#pragma once
// The dialog of a report over a period: the preset, the two days it gives (either may then be
// typed), "Exécuter le rapport" and "Annuler"; Enter runs, Escape cancels. Each report gives its
// texts and its run; the run starts once the three period checks passed, and the dialog closes
// when it ends.

#include "FSelection.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QVBoxLayout;
class TMdRapportPeriode;

// The texts of a report's dialog.
struct TTextesSelRapport {
    const char* Nom; // object name
    const char* Titre; // caption
    const char* EnTete; // heading
    const char* BullePeriode; // hint of the preset
};

class TFrmSelRapport : public QDialog {
    Q_OBJECT
public:
    QLabel* LblTitre;
    QComboBox* EdPeriodeTVA;
    TDateSaisie* EdDateDebut;
    TDateSaisie* EdDateFin;
    QPushButton* BtnOui;
    QPushButton* BtnNon;

    // "Exécuter le rapport" and Enter: the period checks, then the run, then the dialog closes.
    void BtnOuiClick();

protected:
    // The dialog owns Module. ControleFin checks the end date on exit; null leaves it to the key
    // filter alone.
    TFrmSelRapport(const TTextesSelRapport& Textes, TMdRapportPeriode* Module, TDateSaisie::TControle ControleFin, QWidget* parent);
    TMdRapportPeriode* ModuleRapport() const { return module_; }

    // The report over the period checked.
    virtual void Executer(const QDate& Debut, const QDate& Fin) = 0;
    // Where a report adds its own choices, under the dates.
    QVBoxLayout* Options;

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void PeriodeChoisie(const QString& Periode);
    void AfficherDates();

    TMdRapportPeriode* module_;
    bool ouvert_ = false;
};
