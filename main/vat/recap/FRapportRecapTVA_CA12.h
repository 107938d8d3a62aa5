#pragma once
// The recapitulative CA12 report on screen: a period, "Exécuter le rapport", the lines of the
// annual return as the books give them, the amounts the user types with the totals they set
// going, and the lines behind an amount on a click.

#include <QDialog>
#include <QHash>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class TDataSource;
class TEntetePeriode;
class TFieldBinder;
class TMdRapportRecapTVACA12;
template <class T> class TModuleFenetre;

class TFrmRapportRecapTVA_CA12 : public QDialog {
    Q_OBJECT
public:
    explicit TFrmRapportRecapTVA_CA12(QWidget* parent = nullptr);
    ~TFrmRapportRecapTVA_CA12() override;

    TEntetePeriode* Entete;
    QPushButton* BtnFermer;
    // The computed amounts and the typed boxes by their fields (CASE_5A …).
    QHash<QString, QLabel*> Montants;
    QHash<QString, QLineEdit*> Saisies;

    TMdRapportRecapTVACA12& Module() const;

    // A fresh record for the header's dates, computed.
    void CalculRapport();
    // The drill-down of an amount.
    void DetailRubrique(const QString& Champ);

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<TModuleFenetre<TMdRapportRecapTVACA12>> module_;
    TDataSource* source_;
    TFieldBinder* liens_;
};

inline TFrmRapportRecapTVA_CA12* FrmRapportRecapTVA_CA12 = nullptr;
