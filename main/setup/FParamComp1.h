#pragma once
// The VAT settings that the accounting computation asks for once: the VAT basis on sales and the
// VAT regime with its return periodicity.

#include <QDialog>

class QButtonGroup;
class QPushButton;

class TFrmParamComp1 : public QDialog {
    Q_OBJECT
public:
    explicit TFrmParamComp1(QWidget* parent = nullptr);

    QButtonGroup *RGApplicTVA, *RGRegimeTVA;
    QPushButton* BtnSuivant;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Terminer();
};

// Shows the VAT settings; true when they were saved with "Terminer".
bool SaisieParamComp();
