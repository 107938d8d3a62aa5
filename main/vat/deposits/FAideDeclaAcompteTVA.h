#pragma once
// "Notice déclaration acompte de TVA": the notice of the deposit form in its five cases, closed
// by "OK".

#include <QDialog>

class QPushButton;

class TFrmAideDeclaAcompteTVA : public QDialog {
    Q_OBJECT
public:
    explicit TFrmAideDeclaAcompteTVA(QWidget* parent = nullptr);

    QPushButton* BtnOK;
};
