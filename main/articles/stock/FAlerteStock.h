#pragma once
// The articles to order again: the active articles asking for an alert whose latest balance is
// at or below their limit, read from the base data module's QrAlerteStock.

#include <QDialog>

class QPushButton;
class TGrille;
class TNavigation;

class TFrmAlerteStock : public QDialog {
    Q_OBJECT
public:
    explicit TFrmAlerteStock(QWidget* parent = nullptr);
    ~TFrmAlerteStock() override;

    TGrille* DbgFactures;
    TNavigation* Navigation;
    QPushButton* BtnImprimer;
    QPushButton* BtnGenererBdC;
    QPushButton* BtnFermer;
};

inline TFrmAlerteStock* FrmAlerteStock = nullptr;

// QrAlerteStock read again; only when it has rows the window opens, and the answer is true.
bool AlerteStock();
