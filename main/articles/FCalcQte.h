#pragma once
// The margin calculator "Calculer votre marge selon différentes quantités", opened from the tariff
// window: what the tariff being edited would earn over a range of quantities, gross prices, net
// prices or gross margins, and its export. It never changes the tariff.

#include <QDialog>

class QButtonGroup;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TGrille;

class TFrmCalcQte : public QDialog {
    Q_OBJECT
public:
    explicit TFrmCalcQte(QWidget* parent = nullptr);
    ~TFrmCalcQte() override;

    QButtonGroup* RgChoix;
    QLineEdit* EdPVBrut;
    QLineEdit* EdPrixAchat;
    QLabel* LblDe;
    QLineEdit* EdDe;
    QLabel* LblA;
    QLineEdit* EdA;
    QLabel* LblIncrement;
    QDoubleSpinBox* SEIncrement;
    TGrille* FrmArticles;
    QPushButton* BtnLancer;
    QPushButton* BtnExport;
    QPushButton* BtnFermer;

private:
    void ChoisirMode(int Mode);
    void BtnLancerClick();
    void BtnExportClick();
};

inline TFrmCalcQte* FrmCalcQte = nullptr;
