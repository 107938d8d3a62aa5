/*
 * A modal window that keeps the old code, takes the new one and has the procedure chosen by
 * Procedure replace it.
 */
#pragma once
// The change of an existing customer's code, written everywhere by the database.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TSQuery;
class TSStoredProc;

class TFrmModCodeCli : public QDialog {
    Q_OBJECT
public:
    TFrmModCodeCli(const QString& AncienCode, int Longueur, QWidget* parent = nullptr);

    QLabel* LblAncienCode;
    QLineEdit* EdCliCode;
    QPushButton* BtnValider;
    QPushButton* BtnAnnuler;
    TSQuery* QrRechCode;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BtnValiderClick();
    TSStoredProc& Procedure();

    QString ancienCode_;
    // Owned by the dialog through its parent; used only when MdClient is null.
    TSStoredProc* spModCodeCli_;
};
