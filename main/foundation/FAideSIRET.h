#pragma once
// The help box that explains the SIRET number, from the customer card and the company settings.

#include <QDialog>

class HtmlLabel;
class QPushButton;

class TFrmAideSIRET : public QDialog {
    Q_OBJECT
public:
    explicit TFrmAideSIRET(QWidget* parent = nullptr);
    ~TFrmAideSIRET() override;

    HtmlLabel* LblAide;
    QPushButton* BtnOK;
};

inline TFrmAideSIRET* FrmAideSIRET = nullptr;
