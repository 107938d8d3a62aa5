#pragma once
// Last window of the first-run wizard: the acknowledgement of the terms of use, then "Terminer".

#include "FenetreAssistant.h"

class TFrmParamEcran6 : public TFenetreAssistant {
    Q_OBJECT
public:
    explicit TFrmParamEcran6(QWidget* parent = nullptr);

    QCheckBox* CbxCGU;
    QLabel* LblCGU;
    QPushButton* BtnTerminer;

protected:
    void showEvent(QShowEvent* event) override;
    void DemandeFermeture() override;
    bool eventFilter(QObject* Objet, QEvent* Event) override;

private:
    void Terminer();
};

// The terms of use, read only.
class TFrmCGU : public QDialog {
    Q_OBJECT
public:
    explicit TFrmCGU(QWidget* parent = nullptr);
};

inline TFrmCGU* FrmCGU = nullptr;
