#pragma once
// The choice of the separator of the customer file.

#include <QDialog>

class QPushButton;

class TFrmChoixExport : public QDialog {
    Q_OBJECT
public:
    explicit TFrmChoixExport(QWidget* parent = nullptr);

    QPushButton* BtnVirgules;
    QPushButton* BtnPointsVirgules;
};

// 1 when "Virgules" was pressed; 0 for "Points virgules" or a window closed any other way.
int ChoixSeparateurExport();
