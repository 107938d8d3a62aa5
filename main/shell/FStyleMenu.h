#pragma once
// The choice of the main menu's look: applied at once and stored in the general parameters.

#include "QrSigma.h"

#include <QDialog>

class QListWidget;
class QPushButton;

class TFrmStyleMenu : public QDialog {
    Q_OBJECT
public:
    explicit TFrmStyleMenu(QWidget* parent = nullptr);

    QListWidget* ListeStyle;
    QPushButton* BtnValider;
    QPushButton* BtnAnnuler;
    TSQuery QrParamGene;
    TSUpdateSQL UpdParamGene;

    void BtnValiderClick();

protected:
    void showEvent(QShowEvent* event) override;
};

inline TFrmStyleMenu* FrmStyleMenu = nullptr;
