#pragma once
// The header panel of the VAT report windows: the title, the preset of the period, the two days
// it gives (either may then be typed) and "Exécuter le rapport", on the report's header record.

#include <QDate>
#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class TDateSaisie;
class TMdRapportPeriode;

class TEntetePeriode : public QWidget {
    Q_OBJECT
public:
    TEntetePeriode(const QString& Titre, TMdRapportPeriode& Module, QWidget* parent);

    QLabel* LblTitre;
    QComboBox* EdPeriodeTVA;
    TDateSaisie* EdAcDate;
    TDateSaisie* DBPlannerDatePicker1;
    QPushButton* BtnNouveau;

    // The header record created with its default preset, shown.
    void Ouvrir();
    // The first show of its window: the hints as the parameters say, the header opened, then
    // Rapport; a failure shows its message. A later show does nothing.
    void PremiereOuverture(const std::function<void()>& Rapport);
    // The two days typed into the header record; false after the error box when one is missing,
    // is no date or the end comes first.
    bool LireDates();

private:
    void PeriodeChoisie(const QString& Periode);
    void AfficherDates();

    TMdRapportPeriode& module_;
    bool ouvert_ = false;
};
