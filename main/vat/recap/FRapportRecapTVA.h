#pragma once
// The recapitulative CA3 report on screen: a period, "Exécuter le rapport", the 43 lines of the
// return as the books give them, and the lines behind an amount on a click.

#include <QDialog>
#include <QHash>

#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class TDateSaisie;
class TMdRapportRecapTVA;
template <class T> class TModuleFenetre;

class TFrmRapportRecapTVA : public QDialog {
    Q_OBJECT
public:
    explicit TFrmRapportRecapTVA(QWidget* parent = nullptr);
    ~TFrmRapportRecapTVA() override;

    QComboBox* EdPeriodeTVA;
    TDateSaisie* EdAcDate;
    TDateSaisie* DBPlannerDatePicker1;
    QPushButton* BtnNouveau;
    QPushButton* BtnFermer;
    // The amount of each line by its field (CASE_01 …).
    QHash<QString, QLabel*> Montants;

    TMdRapportRecapTVA& Module() const;

    void BtnNouveauClick();
    // The report of the header's period into a fresh record, shown.
    void CalculRapport();
    // The drill-down of a line.
    void DetailRubrique(const QString& Champ);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void PeriodeChoisie(const QString& Periode);
    // The dates typed into the header; false, after its message, when one is no date.
    bool LireDates();
    void AfficherRapport();

    std::unique_ptr<TModuleFenetre<TMdRapportRecapTVA>> module_;
    bool montree_ = false;
};

inline TFrmRapportRecapTVA* FrmRapportRecapTVA = nullptr;
