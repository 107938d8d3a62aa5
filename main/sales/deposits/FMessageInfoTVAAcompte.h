#pragma once
// The help of the deposit screens on the VAT split: VAT is due on the services part of a deposit
// only, never on its goods part. "OK" closes it, and it frees itself.

#include <QDialog>

class HtmlLabel;
class QPushButton;

class TFrmMessageInfoTVAAcompte : public QDialog {
    Q_OBJECT
public:
    explicit TFrmMessageInfoTVAAcompte(QWidget* parent = nullptr);

    HtmlLabel* LblMessage;
    QPushButton* BtnEnregistrer;
};

inline TFrmMessageInfoTVAAcompte* FrmMessageInfoTVAAcompte = nullptr;
