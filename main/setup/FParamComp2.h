#pragma once
// The kind of products the company sells, which classifies its goods articles for the accounts.

#include <QDialog>

class QButtonGroup;
class QPushButton;

class TFrmParamComp2 : public QDialog {
    Q_OBJECT
public:
    explicit TFrmParamComp2(QWidget* parent = nullptr);

    QButtonGroup* RGTypeProduit;
    QPushButton* BtnSuivant;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Terminer();
};

inline TFrmParamComp2* FrmParamComp2 = nullptr;
